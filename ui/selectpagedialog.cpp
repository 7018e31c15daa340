#include "ui/selectpagedialog.h"

#include "sdk/xmldocument.h"
#include "ui/dpi.h"
#include "ui/pagetree.h"
#include "ui/profile.h"
#include "ui_selectpagedialog.h"

#include <QPushButton>
#include <QTreeWidget>

namespace corvane::ui {
namespace {

const QString kProfileSection = QStringLiteral("Settings");
const QString kLastExpandedKey = QStringLiteral("LastExpanded");

} // namespace

const QString CSelectPageDialog::kNoPagePlaceholder = QStringLiteral("Click 'Select' to choose a page");

CSelectPageDialog::CSelectPageDialog(QWidget* parent)
    : CResizableDialog(parent), form_(std::make_unique<Ui::SelectPageDialog>())
{
    form_->setupUi(this);
    // Keep the selection visible while the buttons have the focus.
    QPalette colors = form_->pageTree->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        colors.setColor(QPalette::Inactive, role, colors.color(QPalette::Active, role));
    form_->pageTree->setPalette(colors);

    connect(form_->okButton, &QPushButton::clicked, this, &CSelectPageDialog::accept);
    connect(form_->cancelButton, &QPushButton::clicked, this, &CSelectPageDialog::reject);
    connect(form_->pageTree, &QTreeWidget::itemDoubleClicked, this, [this] { accept(); });
    connect(form_->pageTree, &QTreeWidget::itemSelectionChanged, this,
            &CSelectPageDialog::OnSelectionChanged);
}

// Defined here, where the form's header completes Ui::SelectPageDialog; the unique_ptr cannot
// delete a type that is only declared.
CSelectPageDialog::~CSelectPageDialog() = default;

QTreeWidget* CSelectPageDialog::Tree() const
{
    return form_->pageTree;
}

QPushButton* CSelectPageDialog::OkButton() const
{
    return form_->okButton;
}

std::vector<CResizableDialog::LayoutEntry> CSelectPageDialog::LayoutTable() const
{
    return {
        {"pageTree", kAnchorStretchRight | kAnchorStretchBottom},
        {"okButton", kAnchorMoveRight | kAnchorMoveDown},
        {"cancelButton", kAnchorMoveRight | kAnchorMoveDown},
    };
}

void CSelectPageDialog::showEvent(QShowEvent* event)
{
    if (!opened_) {
        opened_ = true;
        Open();
    }
    CResizableDialog::showEvent(event);
}

void CSelectPageDialog::Open()
{
    SetUpLayout(true, true);

    QTreeWidget* tree = form_->pageTree;
    const int side = TreePictureSize(ScreenDpiX());
    tree->setIconSize(QSize(side, side));
    const std::array<QIcon, 3> pictures = TreePictures();

    tree->clear();
    // clear() deletes the old entries, so root_ must be set anew after it. The tree owns the
    // entry; without a site structure it stays the only one.
    root_ = new QTreeWidgetItem(tree, QStringList{QStringLiteral("Web Site")});
    root_->setIcon(0, pictures[kPictureHouse]);
    if (siteStructure)
        FillPageTree(root_, *siteStructure, siteStructure->GetRoot(), pictures);
    root_->setExpanded(true);

    // A wanted name that no entry carries selects nothing; the remembered folder is looked up only
    // when no name was asked for.
    if (!preselectName.isEmpty() && preselectName != kNoPagePlaceholder) {
        if (QTreeWidgetItem* entry = FindEntryByText(preselectName)) {
            for (QTreeWidgetItem* above = entry->parent(); above; above = above->parent())
                above->setExpanded(true);
            // Making the entry current also selects it, which runs OnSelectionChanged for the OK
            // button.
            tree->setCurrentItem(entry);
            tree->scrollToItem(entry);
        }
    } else {
        const auto profile = OpenProfile();
        profile->beginGroup(kProfileSection);
        const QString last = profile->value(kLastExpandedKey).toString();
        profile->endGroup();
        if (QTreeWidgetItem* entry = FindEntryByText(last)) {
            // Scrolling also opens the entry's parents, so only the entry itself is left to
            // expand.
            tree->scrollToItem(entry);
            entry->setExpanded(true);
        }
    }

    // Only the user's own expanding is remembered, not the opening steps above.
    connect(tree, &QTreeWidget::itemExpanded, this, &CSelectPageDialog::OnExpanded, Qt::UniqueConnection);
}

QTreeWidgetItem* CSelectPageDialog::FindEntryByText(const QString& text) const
{
    // The qualifier is needed: inside the class the plain name finds this member, which hides the
    // free function.
    return ui::FindEntryByText(*form_->pageTree, text);
}

void CSelectPageDialog::OnSelectionChanged()
{
    const QList<QTreeWidgetItem*> selected = form_->pageTree->selectedItems();
    if (selected.isEmpty())
        return;
    if (const sdk::XmlNode* element = EntryNode(selected.first()))
        form_->okButton->setEnabled(!IsFolderElement(element));
}

void CSelectPageDialog::OnExpanded(QTreeWidgetItem* entry)
{
    // An entry expanded while selected (a double-click on a folder) is not recorded.
    if (entry == root_ || entry->isSelected())
        return;
    const auto profile = OpenProfile();
    profile->beginGroup(kProfileSection);
    // The label is stored, not a path, so among folders with the same label the next opening
    // expands the first one.
    profile->setValue(kLastExpandedKey, entry->text(0));
    profile->endGroup();
}

void CSelectPageDialog::accept()
{
    const QList<QTreeWidgetItem*> selected = form_->pageTree->selectedItems();
    if (selected.isEmpty() || selected.first() == root_)
        return;
    // This is set for a folder too, before the test that keeps the dialog open, so a value here
    // does not by itself mean that a page was chosen.
    chosenNode = EntryNode(selected.first());
    if (!IsFolderElement(chosenNode))
        CResizableDialog::accept();
}

} // namespace corvane::ui

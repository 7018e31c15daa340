/*
 * Lets the user edit the menu's items in a tree whose entries hold the working data. The first
 * showing of the page builds the tree from the items list; from then on the buttons change only
 * the entries, and ItemsFromTree rebuilds a nested list from them for Commit, CurrentItems and
 * copying. The root entry "Menu" is no item, so the button handlers pass the selection through
 * AsItemEntry, which turns the root into null. Walks over the tree use an explicit stack instead
 * of recursion.
 */
#include "ui/generalpage.h"

#include "sdk/archive.h"
#include "ui/dpi.h"
#include "ui/iconfontlibrary.h"
#include "ui/itemtreerules.h"
#include "ui/menuclipboard.h"
#include "ui/menuitemdialog.h"
#include "ui/pagetree.h"
#include "ui_generalpage.h"

#include <QMessageBox>
#include <QTreeWidget>

#include <vector>

namespace corvane::ui {

namespace {

using model::CMenuBarItem;
using model::CMenuItem;
using model::MenuBarItemList;
using model::MenuItemList;

// An item entry of the tree. It owns its item's fields; the item's place in the menu is the entry's
// place in the tree, so the record's own children list stays empty.
class ItemEntry final : public QTreeWidgetItem
{
public:
    // Marks the entries that carry a record. The root is made with the default type, which is how
    // AsItemEntry tells it apart before casting.
    static constexpr int kType = QTreeWidgetItem::UserType + 1;

    ItemEntry(const CMenuItem& item, const QIcon& picture) : QTreeWidgetItem(kType)
    {
        // Field by field: copying the item whole would copy its sub-tree only to drop it.
        record.text = item.text;
        record.url = item.url;
        record.target = item.target;
        record.icon = item.icon;
        record.textCopy = item.textCopy;
        record.color = item.color;
        setText(0, QString::fromStdU16String(item.text));
        setIcon(0, picture);
    }

    CMenuItem record;
};

// Null for no entry and for the root, so a caller handles "nothing selected" and "Menu selected"
// with one test.
ItemEntry* AsItemEntry(QTreeWidgetItem* entry)
{
    return entry && entry->type() == ItemEntry::kType ? static_cast<ItemEntry*>(entry) : nullptr;
}

// Appends an entry for item and, below it, entries for its whole tree of children, in order.
void AppendEntries(QTreeWidgetItem* parent, const CMenuItem& item, const QIcon& picture)
{
    struct Level
    {
        QTreeWidgetItem* parent;
        const CMenuItem* item;
    };
    // An explicit stack: the tree may be as deep as a project file allows.
    std::vector<Level> pending{{parent, &item}};
    while (!pending.empty()) {
        const Level level = pending.back();
        pending.pop_back();
        // The parent owns the entry from addChild on; clearing the tree or deleting a parent
        // deletes it too.
        auto* entry = new ItemEntry(*level.item, picture);
        level.parent->addChild(entry);
        // Pushed last to first because the stack hands back the newest: for children A, B the push
        // order is B, A, so A and its whole branch are added before B.
        for (std::size_t i = level.item->children.GetCount(); i-- > 0;)
            pending.push_back({entry, &level.item->children[i]});
    }
}

// Collapses the levels below as well; otherwise opening the entry again would show its sub-entries
// still expanded.
void CollapseBranch(QTreeWidgetItem* entry)
{
    std::vector<QTreeWidgetItem*> pending{entry};
    while (!pending.empty()) {
        QTreeWidgetItem* next = pending.back();
        pending.pop_back();
        next->setExpanded(false);
        for (int i = 0; i < next->childCount(); ++i)
            pending.push_back(next->child(i));
    }
}

// Labels of all entries below root, at any depth. They do not come in tree order: of two siblings
// the later one is taken first.
QStringList AllLabels(QTreeWidgetItem* root)
{
    QStringList labels;
    std::vector<QTreeWidgetItem*> pending{root};
    while (!pending.empty()) {
        QTreeWidgetItem* next = pending.back();
        pending.pop_back();
        // The root's own "Menu" is a heading, not an item's text.
        if (next != root)
            labels.append(next->text(0));
        for (int i = 0; i < next->childCount(); ++i)
            pending.push_back(next->child(i));
    }
    return labels;
}

QIcon PagePicture()
{
    return TreePictures()[kPicturePage];
}

} // namespace

CGeneralPage::CGeneralPage(QWidget* parent) : QWidget(parent), form_(std::make_unique<Ui::GeneralPage>())
{
    form_->setupUi(this);
    QTreeWidget* tree = form_->itemTree;
    // The selection stays visible while a button has the focus.
    QPalette colors = tree->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        colors.setColor(QPalette::Inactive, role, colors.color(QPalette::Active, role));
    tree->setPalette(colors);
    const int side = TreePictureSize(ScreenDpiX());
    tree->setIconSize(QSize(side, side));

    connect(form_->addButton, &QPushButton::clicked, this, &CGeneralPage::OnAdd);
    connect(form_->editButton, &QPushButton::clicked, this, &CGeneralPage::OnEdit);
    connect(form_->deleteButton, &QPushButton::clicked, this, &CGeneralPage::OnDelete);
    connect(form_->copyButton, &QPushButton::clicked, this, &CGeneralPage::OnCopy);
    connect(form_->pasteButton, &QPushButton::clicked, this, &CGeneralPage::OnPaste);
    connect(form_->upButton, &QPushButton::clicked, this, &CGeneralPage::OnMoveUp);
    connect(form_->downButton, &QPushButton::clicked, this, &CGeneralPage::OnMoveDown);
    connect(tree, &QTreeWidget::itemDoubleClicked, this, &CGeneralPage::OnEdit);
    connect(tree, &QTreeWidget::itemSelectionChanged, this, &CGeneralPage::UpdateButtons);
    // Keeps the top level in view: a collapsed root is opened again at once, while other entries
    // may stay collapsed.
    connect(tree, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* entry) {
        if (entry == root_)
            root_->setExpanded(true);
    });
    // The activated signal comes only from a choice by the user, so filling the list and setting
    // its index in Open do not overwrite iconFontName.
    connect(form_->iconFontCombo, &QComboBox::activated, this, &CGeneralPage::OnIconFontChanged);
}

CGeneralPage::~CGeneralPage() = default;

void CGeneralPage::showEvent(QShowEvent* event)
{
    // Only the first showing fills the controls. Filling them again when the user returns to the
    // page would throw away the edits held in the tree.
    if (!opened_) {
        opened_ = true;
        Open();
    }
    QWidget::showEvent(event);
}

void CGeneralPage::Open()
{
    const QString remembered = iconFontName;
    form_->inlineSvgCheck->setChecked(inlineSvgIcons != 0);
    form_->iconFontCombo->clear();
    form_->iconFontCombo->addItem(kFontAwesomeEntry);

    FillTree();
    UpdateButtons();
    form_->pasteButton->setEnabled(HasMenuData());

    QComboBox* fonts = form_->iconFontCombo;
    const bool hasLibrary = !fontLibraryFolder.isEmpty();
    // With no library folder the list holds the Font Awesome entry alone, so there is nothing to
    // choose.
    fonts->setEnabled(hasLibrary);
    if (hasLibrary)
        fonts->addItems(LibraryTitles(fontLibraryFolder));
    QStringList entries;
    for (int i = 0; i < fonts->count(); ++i)
        entries.append(fonts->itemText(i));
    // An index of -1 leaves the list without a selection, and Commit then keeps the stored
    // iconFontName.
    fonts->setCurrentIndex(IconFontSelection(entries, remembered, hasLibrary));
}

void CGeneralPage::FillTree()
{
    QTreeWidget* tree = form_->itemTree;
    // Deletes the old root with its entries, so root_ must be set anew before anything uses it.
    tree->clear();
    const std::array<QIcon, 3> pictures = TreePictures();
    root_ = new QTreeWidgetItem(tree, QStringList{QStringLiteral("Menu")});
    root_->setIcon(0, pictures[kPictureHouse]);
    for (const CMenuItem& item : items)
        AppendEntries(root_, item, pictures[kPicturePage]);
    root_->setExpanded(true);
}

// Builds the list level by level: a level's records are appended first, then each child entry is
// queued with the children list of its own record. For A with a child A1, and B, the outer list
// gets A and B, and A1 later goes into A's children.
MenuItemList CGeneralPage::ItemsFromTree() const
{
    MenuItemList list;
    // There is no root until the tree is first filled; the result is then an empty list.
    if (!root_)
        return list;
    struct Level
    {
        const QTreeWidgetItem* entry;
        MenuItemList* into;
    };
    // Each level's list is filled completely before any child list is, so the addresses handed to
    // the deeper levels stay valid.
    std::vector<Level> pending{{root_, &list}};
    while (!pending.empty()) {
        const Level level = pending.back();
        pending.pop_back();
        const int count = level.entry->childCount();
        // The cast rests on each entry below the root being an ItemEntry, so code that adds
        // another kind there must change this too.
        for (int i = 0; i < count; ++i)
            level.into->Append(static_cast<const ItemEntry*>(level.entry->child(i))->record);
        for (int i = 0; i < count; ++i)
            pending.push_back({level.entry->child(i), &(*level.into)[std::size_t(i)].children});
    }
    return list;
}

void CGeneralPage::Commit()
{
    // Before the first showing the tree is empty, and reading it back would wipe out the items the
    // sheet supplied.
    if (!opened_)
        return;
    items = ItemsFromTree();
    // Without a library folder only Font Awesome can be listed; another stored icon font stays as it is
    // rather than being lost by an OK that changed nothing.
    if (form_->iconFontCombo->currentIndex() >= 0)
        iconFontName = form_->iconFontCombo->currentText();
    inlineSvgIcons = form_->inlineSvgCheck->isChecked() ? 1 : 0;
}

MenuItemList CGeneralPage::CurrentItems() const
{
    return opened_ ? ItemsFromTree() : items;
}

// May return the root as well; callers that need an item must pass the result through AsItemEntry.
QTreeWidgetItem* CGeneralPage::SelectedEntry() const
{
    const QList<QTreeWidgetItem*> selected = form_->itemTree->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void CGeneralPage::UpdateButtons()
{
    QTreeWidgetItem* entry = SelectedEntry();
    // With no item selected the parent is null, which disables Edit and Delete and gives
    // MovedIndex the index -1 and a count of 0.
    QTreeWidgetItem* parent = AsItemEntry(entry) ? entry->parent() : nullptr;
    const int index = parent ? parent->indexOfChild(entry) : -1;
    const int count = parent ? parent->childCount() : 0;
    form_->editButton->setEnabled(parent != nullptr);
    form_->deleteButton->setEnabled(parent != nullptr);
    // The same test as in Move, so a button is enabled just when its move would be carried out.
    form_->upButton->setEnabled(MovedIndex(index, count, MoveDirection::Up) >= 0);
    form_->downButton->setEnabled(MovedIndex(index, count, MoveDirection::Down) >= 0);
}

void CGeneralPage::OnAdd()
{
    CMenuItemDialog dialog(this);
    dialog.addMode = true;
    dialog.siteStructure = siteStructure;
    dialog.iconFontName = iconFontName;
    dialog.fontLibraryFolder = fontLibraryFolder;
    dialog.fontAwesomeFolder = fontAwesomeFolder;
    dialog.textColor = textColor;
    dialog.textHoverColor = textHoverColor;
    // The labels in use are passed from the tree, not from items, which lacks what was added since
    // the page opened.
    dialog.text = DefaultItemText(AllLabels(root_));
    dialog.color = CMenuItem().color;
    if (dialog.exec() != QDialog::Accepted)
        return;
    CMenuItem item;
    item.text = dialog.text.toStdU16String();
    // textCopy is kept equal to text here and in OnEdit; a change to one place needs the other.
    item.textCopy = item.text;
    item.url = dialog.url.toStdU16String();
    item.target = dialog.targetValue.toStdU16String();
    item.icon = dialog.icon.toStdU16String();
    item.color = dialog.color;
    auto* entry = new ItemEntry(item, PagePicture());
    // A new item goes to the end of the top level, whichever entry is selected.
    root_->addChild(entry);
    root_->setExpanded(true);
    // The new item is what the user works on next.
    form_->itemTree->setCurrentItem(entry);
    UpdateButtons();
}

void CGeneralPage::OnEdit()
{
    ItemEntry* entry = AsItemEntry(SelectedEntry());
    if (!entry)
        return;
    // The dialog works on its own copies of the fields, so leaving it without accepting changes
    // nothing in the entry.
    CMenuItemDialog dialog(this);
    dialog.addMode = false;
    dialog.siteStructure = siteStructure;
    dialog.iconFontName = iconFontName;
    dialog.fontLibraryFolder = fontLibraryFolder;
    dialog.fontAwesomeFolder = fontAwesomeFolder;
    dialog.textColor = textColor;
    dialog.textHoverColor = textHoverColor;
    dialog.text = QString::fromStdU16String(entry->record.text);
    dialog.url = QString::fromStdU16String(entry->record.url);
    dialog.targetValue = QString::fromStdU16String(entry->record.target);
    dialog.icon = QString::fromStdU16String(entry->record.icon);
    dialog.color = entry->record.color;
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The label and the record are separate: the tree shows the one, ItemsFromTree reads the
    // other, so both are set. Child entries are left alone.
    entry->setText(0, dialog.text);
    entry->record.text = dialog.text.toStdU16String();
    entry->record.textCopy = entry->record.text;
    entry->record.url = dialog.url.toStdU16String();
    entry->record.target = dialog.targetValue.toStdU16String();
    entry->record.icon = dialog.icon.toStdU16String();
    entry->record.color = dialog.color;
}

void CGeneralPage::OnDelete()
{
    if (QTreeWidgetItem* entry = AsItemEntry(SelectedEntry())) {
        // The destructor takes the entry out of its parent and deletes everything below it.
        delete entry;
        UpdateButtons();
    }
}

void CGeneralPage::OnMoveUp()
{
    Move(int(MoveDirection::Up));
}

void CGeneralPage::OnMoveDown()
{
    Move(int(MoveDirection::Down));
}

// Moves the selected entry among its siblings only; it never changes its parent.
void CGeneralPage::Move(int direction)
{
    QTreeWidgetItem* entry = AsItemEntry(SelectedEntry());
    QTreeWidgetItem* parent = entry ? entry->parent() : nullptr;
    if (!parent)
        return;
    const int index = parent->indexOfChild(entry);
    const int to = MovedIndex(index, parent->childCount(), MoveDirection(direction));
    if (to < 0)
        return;
    // The entry goes to its new place with everything below it, shown collapsed.
    parent->takeChild(index);
    // The position counts in the list without the entry: from A, B, C, taking B at 1 leaves A, C,
    // and inserting at 2 gives A, C, B.
    parent->insertChild(to, entry);
    CollapseBranch(entry);
    // Taking the entry out ended its selection; restoring it lets the user press the same button
    // repeatedly.
    form_->itemTree->setCurrentItem(entry);
    UpdateButtons();
}

// Copies the top-level items whatever is selected, read from the tree so that edits not yet
// committed are included.
void CGeneralPage::OnCopy()
{
    const MenuItemList list = ItemsFromTree();
    MenuBarItemList records;
    for (const CMenuItem& item : list)
        records.Append(model::ToMenuBarItem(item));
    PutMenuData(records);
    form_->pasteButton->setEnabled(HasMenuData());
}

// Replaces the whole tree instead of adding to it. The records are read into a local list first,
// so a failed read leaves the old entries in place.
void CGeneralPage::OnPaste()
{
    MenuBarItemList records;
    try {
        if (!GetMenuData(records))
            return;
    } catch (const sdk::ArchiveException& error) {
        // Reported like any failed command; the tree has not been touched.
        QMessageBox::warning(this, QStringLiteral("Corvane Menu"),
                             QStringLiteral("The menu items on the clipboard are damaged or incomplete, so "
                                            "nothing was pasted.\n\n%1")
                                 .arg(QString::fromLocal8Bit(error.what())));
        return;
    }
    QTreeWidget* tree = form_->itemTree;
    tree->clear();
    const std::array<QIcon, 3> pictures = TreePictures();
    root_ = new QTreeWidgetItem(tree, QStringList{QStringLiteral("Menu")});
    root_->setIcon(0, pictures[kPictureHouse]);
    // Each record becomes one entry directly under the root, since ItemEntry takes over an item's
    // own fields and no children.
    for (const CMenuBarItem& record : records)
        root_->addChild(new ItemEntry(model::FromMenuBarItem(record), pictures[kPicturePage]));
    root_->setExpanded(true);
    UpdateButtons();
}

// Stored at once rather than at Commit, because OnAdd and OnEdit hand iconFontName to the item
// dialog while the page is still open.
void CGeneralPage::OnIconFontChanged()
{
    iconFontName = form_->iconFontCombo->currentText();
    inlineSvgIcons = form_->inlineSvgCheck->isChecked() ? 1 : 0;
}

} // namespace corvane::ui

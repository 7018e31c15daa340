#include "ui/menuitemdialog.h"

#include "iconfont/iconfontnames.h"
#include "iconfont/iconmap.h"
#include "iconfont/icontables.h"
#include "sdk/sitestructure.h"
#include "sdk/xmldocument.h"
#include "ui/colorpicker.h"
#include "ui/colorpopup.h"
#include "ui/contrastnote.h"
#include "ui/dialogbuttons.h"
#include "ui/linkparts.h"
#include "ui/pagelookups.h"
#include "ui/selectpagedialog.h"
#include "ui_menuitemdialog.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace corvane::ui {

namespace {

const QString kNoIcon = QStringLiteral("(none)");
const QString kWebLabel = QStringLiteral("&URL:");
const QString kPageLabel = QStringLiteral("&Page:");
// Besides being shown, this label tells ShowLinkField that the address list should offer mail
// addresses.
const QString kEmailLabel = QStringLiteral("T&o:");
const QString kFileLabel = QStringLiteral("&Filename:");
const QString kUrlHistorySection = QStringLiteral("URL_History");

// The names the icon list offers for an icon font, in the order the font's table or map gives them.
template <std::size_t N> QStringList TableNames(const std::array<iconfont::IconTableRow, N>& table)
{
    QStringList names;
    names.reserve(qsizetype(N));
    // fromRawData does not copy the characters, so the table must outlive the returned strings;
    // the callers pass namespace-level tables.
    for (const iconfont::IconTableRow& row : table)
        names.append(QString::fromRawData(reinterpret_cast<const QChar*>(row.name.data()),
                                          qsizetype(row.name.size())));
    return names;
}

QStringList IconNames(const QString& iconFontName, const QString& libraryFolder)
{
    const sdk::String font = iconFontName.toStdU16String();
    switch (iconfont::KindOfIconFont(font)) {
    case iconfont::IconFontKind::FontAwesome:
        return TableNames(iconfont::FontAwesomeIcons);
    case iconfont::IconFontKind::MaterialIcons:
        return TableNames(iconfont::MaterialIcons);
    case iconfont::IconFontKind::Library:
        break;
    }
    // Any other font has its names read from its icon map. The cache and file set passed along are
    // local and end with this call.
    const sdk::String folder = libraryFolder.toStdU16String();
    const sdk::String noFolder;
    sdk::StringMap noCache;
    iconfont::IconFontFiles noFiles;
    sdk::StringList entries;
    iconfont::GetIconFontMap({folder, noFolder, noCache, noFiles}, font, entries);
    QStringList names;
    names.reserve(qsizetype(entries.size()));
    // An entry's name is the part before the first "|"; an entry without one is kept whole, since
    // find then returns npos.
    for (const sdk::String& entry : entries)
        names.append(QString::fromStdU16String(entry.substr(0, entry.find(u'|'))));
    return names;
}

} // namespace

CMenuItemDialog::CMenuItemDialog(QWidget* parent)
    : QDialog(parent), form_(std::make_unique<Ui::MenuItemDialog>())
{
    form_->setupUi(this);
    form_->smartLinkCombo->addItems(SmartLinkTexts());
    // The smart link list only shows what a stored "smartlink://" link does; no step composes one.
    form_->smartLinkCombo->setEnabled(false);
    // ShowLinkField later shows the one field and button that suit the link.
    for (QWidget* hidden :
         {static_cast<QWidget*>(form_->pageEdit), static_cast<QWidget*>(form_->smartLinkCombo),
          static_cast<QWidget*>(form_->selectButton), static_cast<QWidget*>(form_->browseButton)})
        hidden->setVisible(false);

    UsePlainButtonTexts(*form_->buttonBox);
    connect(form_->buttonBox, &QDialogButtonBox::accepted, this, &CMenuItemDialog::accept);
    connect(form_->buttonBox, &QDialogButtonBox::rejected, this, &CMenuItemDialog::reject);
    // activated and textEdited report the user's actions, not setCurrentIndex or setText, so
    // ShowFields and ReadLink can fill the widgets without setting off these handlers.
    connect(form_->linkKindCombo, &QComboBox::activated, this, &CMenuItemDialog::OnLinkKindChanged);
    // The list that drops down is a widget of its own, so it needs the filter too for its opening
    // to be noticed.
    form_->linkKindCombo->installEventFilter(this);
    form_->linkKindCombo->view()->installEventFilter(this);
    connect(form_->targetCombo, &QComboBox::activated, this, &CMenuItemDialog::OnTargetKindChanged);
    connect(form_->bookmarkCombo, &QComboBox::activated, this, &CMenuItemDialog::OnBookmarkChanged);
    connect(form_->iconCombo, &QComboBox::activated, this, &CMenuItemDialog::OnIconChanged);
    connect(form_->textEdit, &QLineEdit::textEdited, this, &CMenuItemDialog::OnTextEdited);
    connect(form_->selectButton, &QPushButton::clicked, this, &CMenuItemDialog::OnSelect);
    connect(form_->browseButton, &QPushButton::clicked, this, &CMenuItemDialog::OnBrowse);
    ReserveContrastNote(*form_->contrastValue, 2);
    connect(form_->colorPicker, &CColorPicker::ColorChosen, this, &CMenuItemDialog::ShowContrast);
    connect(form_->colorPicker, &CColorPicker::ColorCancelled, this, &CMenuItemDialog::ShowContrast);
}

// Defined here because form_ can be deleted only where Ui::MenuItemDialog is a complete type.
CMenuItemDialog::~CMenuItemDialog() = default;

// Notes whether the link kind is being changed step by step, with a key or the wheel on the closed
// list. OnLinkKindChanged then leaves the focus where it is, so that the next key still reaches
// the list. Events are watched here, not consumed.
bool CMenuItemDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == form_->linkKindCombo) {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::Wheel)
            linkKindStepped_ = true;
        else if (event->type() == QEvent::MouseButtonPress)
            linkKindStepped_ = false;
    } else if (watched == form_->linkKindCombo->view() && event->type() == QEvent::Show) {
        // A key that opens the list has set the flag just before; clearing it here makes a choice
        // from the open list move the focus on.
        linkKindStepped_ = false;
    }
    return QDialog::eventFilter(watched, event);
}

QPushButton* CMenuItemDialog::OkButton() const
{
    return form_->buttonBox->button(QDialogButtonBox::Ok);
}

void CMenuItemDialog::showEvent(QShowEvent* event)
{
    // A dialog can get further show events, for instance after being hidden. Running Open again
    // would read the link afresh and reset the choices made meanwhile.
    if (!opened_) {
        opened_ = true;
        Open();
    }
    QDialog::showEvent(event);
}

void CMenuItemDialog::ShowFields()
{
    form_->textEdit->setText(text);
    ExchangeColor(false, *form_->colorPicker, color);
    // A linkKind of kLinkNone is -1, which leaves the list without a selection; TakeFields reads
    // the same -1 back.
    form_->linkKindCombo->setCurrentIndex(linkKind);
    form_->urlCombo->setEditText(url);
    form_->pageEdit->setText(pageName);
    form_->fileEdit->setText(fileName);
    form_->targetCombo->setCurrentIndex(targetKind);
    form_->valueCombo->setEditText(targetValue);
    form_->smartLinkCombo->setCurrentIndex(smartLinkType);
    ShowContrast();
}

void CMenuItemDialog::ShowContrast()
{
    // The picker is asked directly because the color field lags behind it until the next
    // TakeFields.
    ShowContrastNote(*form_->contrastValue,
                     ItemContrastNote(textColor, textHoverColor, form_->colorPicker->GetColor()));
}

void CMenuItemDialog::TakeFields()
{
    text = form_->textEdit->text();
    ExchangeColor(true, *form_->colorPicker, color);
    linkKind = form_->linkKindCombo->currentIndex();
    // The address is read from urlCombo even while that field is hidden, as it is for page links.
    // A method that sets url must therefore put it into the widget, usually through ShowFields,
    // before the next TakeFields, or the new value is lost.
    url = form_->urlCombo->currentText();
    pageName = form_->pageEdit->text();
    fileName = form_->fileEdit->text();
    targetKind = form_->targetCombo->currentIndex();
    targetValue = form_->valueCombo->currentText();
    smartLinkType = form_->smartLinkCombo->currentIndex();
}

void CMenuItemDialog::Open()
{
    ShowFields();
    form_->urlCombo->LoadHistory(kUrlHistorySection);

    currentPage = siteStructure ? sdk::FindCurrentPage(*siteStructure) : nullptr;
    if (currentPage)
        FillBookmarks(currentPage);

    targetKind = TargetKindOf(targetValue);
    form_->targetCombo->setCurrentIndex(targetKind);

    form_->browseButton->setVisible(false);
    form_->fileEdit->setVisible(false);

    ReadLink();

    hadLink_ = !url.isEmpty();
    if (url.isEmpty()) {
        form_->linkKindCombo->setCurrentIndex(kLinkPage);
        OnLinkKindChanged();
    }

    form_->valueCombo->setEnabled(targetKind == kTargetOther);
    setWindowTitle(addMode ? QStringLiteral("Add Menu Item") : QStringLiteral("Edit Menu Item"));
    FillIcons();

    TakeFields();
    OkButton()->setEnabled(!text.isEmpty());
    // What the user types first goes into the item's text.
    form_->textEdit->setFocus();
    form_->textEdit->selectAll();
}

void CMenuItemDialog::ShowLinkField(QWidget* field, const QString& label)
{
    for (QWidget* place :
         {static_cast<QWidget*>(form_->urlCombo), static_cast<QWidget*>(form_->pageEdit),
          static_cast<QWidget*>(form_->fileEdit), static_cast<QWidget*>(form_->smartLinkCombo)})
        place->setVisible(place == field);
    form_->selectButton->setVisible(field == form_->pageEdit);
    form_->browseButton->setVisible(field == form_->fileEdit);
    // The address list offers email links to "To:" and web addresses to "URL:".
    form_->urlCombo->ShowMailAddresses(label == kEmailLabel);
    form_->linkFieldLabel->setText(label);
    // The buddy moves with the label so that its shortcut, such as the "U" of "&URL:", reaches the
    // field now shown.
    form_->linkFieldLabel->setBuddy(field);
}

void CMenuItemDialog::EnableTarget(bool target, bool value, bool bookmark)
{
    form_->targetCombo->setEnabled(target);
    form_->valueCombo->setEnabled(value);
    form_->bookmarkCombo->setEnabled(bookmark);
}

void CMenuItemDialog::ShowAsPageLink()
{
    form_->linkKindCombo->setCurrentIndex(kLinkPage);
    ShowLinkField(form_->pageEdit, kPageLabel);
    EnableTarget(true, true, true);
}

void CMenuItemDialog::ShowAsExternalLink()
{
    form_->linkKindCombo->setCurrentIndex(kLinkExternal);
    ShowLinkField(form_->urlCombo, kWebLabel);
    EnableTarget(true, true, false);
}

void CMenuItemDialog::ReadLink()
{
    if (!HasScheme(url)) {
        form_->pageEdit->setText(CSelectPageDialog::kNoPagePlaceholder);
        bool found = false;
        if (url.contains(QLatin1String("./")) && siteStructure) {
            // The page whose address the link holds, by its own name; else, as links were matched before,
            // the element named like the link's file.
            QString name;
            const sdk::XmlNode* page = FindPageByUrl(*siteStructure, WithoutBookmark(url));
            if (page != nullptr) {
                name = ElementAttribute(page, u"name");
            } else {
                name = PageNameOfLink(url);
                page = FindElementByName(*siteStructure, name);
            }
            if (page != nullptr) {
                ShowAsPageLink();
                form_->pageEdit->setText(name);
                FillBookmarks(page);
                found = true;
            }
        }
        if (url.contains(QLatin1Char('#'))) {
            const int entry = form_->bookmarkCombo->findText(BookmarkOfLink(url), Qt::MatchFixedString);
            if (entry >= 0) {
                form_->bookmarkCombo->setCurrentIndex(entry);
                ShowAsPageLink();
                found = true;
            } else {
                // The page is known but lacks the bookmark: the link is shown whole, as typed.
                ShowAsExternalLink();
                found = false;
            }
        }
        if (!found)
            ShowAsExternalLink();
        return;
    }

    const QString scheme = LinkScheme(url);
    if (scheme == QLatin1String("mailto")) {
        form_->linkKindCombo->setCurrentIndex(kLinkEmail);
        EnableTarget(false, false, false);
        ShowLinkField(form_->urlCombo, kEmailLabel);
    } else if (scheme == QLatin1String("file")) {
        form_->linkKindCombo->setCurrentIndex(kLinkFile);
        EnableTarget(true, true, false);
        ShowLinkField(form_->fileEdit, kFileLabel);
        if (url.contains(QLatin1String("file://")))
            fileName = FileNameOfLink(url);
        form_->fileEdit->setText(fileName);
    } else if (scheme == QLatin1String("smartlink")) {
        form_->linkKindCombo->setCurrentIndex(kLinkNone);
        EnableTarget(true, true, false);
        smartLinkType = SmartLinkType(url);
        form_->smartLinkCombo->setCurrentIndex(smartLinkType);
        ShowLinkField(form_->smartLinkCombo, QStringLiteral("Type:"));
    } else {
        ShowAsExternalLink();
    }
}

void CMenuItemDialog::FillBookmarks(const sdk::XmlNode* page)
{
    form_->bookmarkCombo->clear();
    form_->bookmarkCombo->addItems(BookmarkEntries(page));
    form_->bookmarkCombo->setCurrentIndex(-1);
}

void CMenuItemDialog::FillIcons()
{
    CIconComboBox* list = form_->iconCombo;
    list->setFixedHeight(form_->linkKindCombo->sizeHint().height());
    list->SetIconFont(iconFontName, fontLibraryFolder, fontAwesomeFolder);

    QStringList names = IconNames(iconFontName, fontLibraryFolder);
    int selected = 0;
    if (!icon.isEmpty()) {
        for (qsizetype i = 0; i < names.size(); ++i) {
            // The first name that begins with the stored icon wins. One is added because "(none)"
            // is put in front afterwards: a match at index 4 is row 5, and 0 is left for no match.
            if (names[i].startsWith(icon, Qt::CaseInsensitive)) {
                selected = int(i) + 1;
                break;
            }
        }
    }
    names.prepend(kNoIcon);

    // Updates are off while the list is refilled, so that it is not painted half done.
    list->setUpdatesEnabled(false);
    list->clear();
    list->addItems(names);
    list->setCurrentIndex(selected);
    list->setUpdatesEnabled(true);
}

// Starts the link afresh for the kind just chosen. TakeFields comes first so that the item's text
// and colour survive the ShowFields at the end.
void CMenuItemDialog::OnLinkKindChanged()
{
    TakeFields();
    switch (linkKind) {
    case kLinkExternal:
        if (!url.contains(QLatin1String("./")))
            url = QStringLiteral("http://");
        EnableTarget(true, true, false);
        ShowLinkField(form_->urlCombo, kWebLabel);
        form_->urlCombo->setEnabled(true);
        break;
    case kLinkPage:
        EnableTarget(true, true, true);
        ShowLinkField(form_->pageEdit, kPageLabel);
        // url stays empty until OnSelect supplies a page; accept checks for just this.
        url.clear();
        pageName = CSelectPageDialog::kNoPagePlaceholder;
        break;
    case kLinkEmail:
        url = QStringLiteral("mailto:");
        EnableTarget(false, false, false);
        ShowLinkField(form_->urlCombo, kEmailLabel);
        // The window choice goes back to its default along with the new kind, so a name set for
        // the previous link is not carried over.
        targetValue.clear();
        targetKind = kTargetSame;
        break;
    case kLinkFile:
        url = QStringLiteral("file://");
        EnableTarget(true, true, false);
        ShowLinkField(form_->fileEdit, kFileLabel);
        targetValue.clear();
        targetKind = kTargetSame;
        break;
    // Without a selected kind, as with a smart link, the link and focus are left alone.
    default:
        return;
    }
    form_->bookmarkCombo->setCurrentIndex(form_->bookmarkCombo->count() > 0 ? 0 : -1);

    // The flag holds for one change and is used up here. Otherwise the focus goes to where the
    // link is entered next.
    if (linkKindStepped_)
        linkKindStepped_ = false;
    else if (linkKind == kLinkPage)
        form_->selectButton->setFocus();
    else if (linkKind == kLinkFile)
        form_->fileEdit->setFocus();
    else
        form_->urlCombo->setFocus();

    ShowFields();
    // The cases above may have enabled the window name; it can be typed only for kTargetOther.
    form_->valueCombo->setEnabled(targetKind == kTargetOther);
}

void CMenuItemDialog::OnTargetKindChanged()
{
    TakeFields();
    // For kTargetOther this is empty, so a former "_blank" is cleared and the user types a name
    // into the field enabled below.
    targetValue = TargetValueOf(targetKind);
    form_->valueCombo->setEnabled(targetKind == kTargetOther);
    ShowFields();
}

void CMenuItemDialog::OnBookmarkChanged()
{
    TakeFields();
    const QString bookmark = form_->bookmarkCombo->currentText();
    // An empty entry removes the bookmark from a link of any kind, but a new one is added to page
    // links only: "./a.html#x" with "y" chosen becomes "./a.html#y".
    if (bookmark.isEmpty())
        url = WithoutBookmark(url);
    else if (linkKind == kLinkPage)
        url = WithBookmark(url, bookmark);
    ShowFields();
}

void CMenuItemDialog::OnIconChanged(int index)
{
    // Row 0 is "(none)" and stores an empty icon. The field is set directly, since TakeFields does
    // not read the icon list.
    icon = index <= 0 ? QString() : form_->iconCombo->itemText(index);
}

void CMenuItemDialog::OnTextEdited()
{
    TakeFields();
    OkButton()->setEnabled(!text.isEmpty());
}

void CMenuItemDialog::OnSelect()
{
    TakeFields();
    CSelectPageDialog chooser(this);
    chooser.siteStructure = siteStructure;
    chooser.preselectName = pageName;
    if (chooser.exec() != QDialog::Accepted)
        return;
    if (const sdk::XmlNode* page = chooser.chosenNode) {
        pageName = ElementAttribute(page, u"name");
        url = ElementAttribute(page, u"url");
        FillBookmarks(page);
    }
    linkKind = kLinkPage;
    form_->bookmarkCombo->setCurrentIndex(form_->bookmarkCombo->count() > 0 ? 0 : -1);
    ShowFields();
}

void CMenuItemDialog::OnBrowse()
{
    QFileDialog chooser(this);
    chooser.setFileMode(QFileDialog::ExistingFile);
    chooser.setNameFilter(QStringLiteral("All Files (*)"));
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return;
    // This must precede the assignment to fileName, which it would otherwise overwrite with the
    // old text. url gets the new path in accept.
    TakeFields();
    fileName = chooser.selectedFiles().constFirst();
    ShowFields();
}

void CMenuItemDialog::accept()
{
    TakeFields();
    // An empty link would reload whatever page holds the menu. Editing an item that never had a link
    // (the default items have none) only to rename it must not ask for one.
    if (linkKind == kLinkPage && url.isEmpty() && (addMode || hadLink_)) {
        QMessageBox::information(this, windowTitle(),
                                 QStringLiteral("Choose the page this item links to with Select..., or "
                                                "choose another kind of link in Link To."));
        // Returning without QDialog::accept keeps the dialog open with its entries.
        form_->selectButton->setFocus();
        return;
    }
    if (linkKind == kLinkEmail) {
        // Typing " a@b " stores "mailto:a@b". The full form is put into the field first because
        // AddToHistory runs on that field next.
        url = EmailLink(url);
        form_->urlCombo->setEditText(url);
    }
    // The field's list remembers what was typed into it: web and email addresses.
    if (linkKind == kLinkExternal || linkKind == kLinkEmail)
        form_->urlCombo->AddToHistory();
    if (linkKind == kLinkFile)
        url = FileLink(fileName);
    // The url composed above goes through the widgets and back, so that the fields the caller
    // reads and the display agree.
    ShowFields();
    TakeFields();
    QDialog::accept();
}

} // namespace corvane::ui

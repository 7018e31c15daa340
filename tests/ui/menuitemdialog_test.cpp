/*
 * Drives the menu item dialog the way a user would and compares the fields it hands back. Each
 * test opens the dialog over a small sample site with a given link, target and icon, works its
 * controls by object name, presses OK and reads the public members. Much of it guards two
 * promises: opening and confirming an item leaves its stored values alone, and changing the kind
 * of link changes only what belongs to it. The address history lives in QSettings, so each test
 * runs under a temporary profile that is created first and released last.
 */
#include "dialogdriver.h"
#include "sdk/xmldocument.h"
#include "ui/iconcombobox.h"
#include "ui/menuitemdialog.h"
#include "ui/selectpagedialog.h"
#include "ui/urlhistorycombobox.h"
#include "uitestsupport.h"

#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>
#include <optional>

using namespace corvane::ui;
using namespace corvane::ui::testing;
using corvane::sdk::XmlDocument;

namespace {

// The page holding the menu has one bookmark; "about" has two unless a row takes "team" away.
const std::u16string kSite = uR"(<site>
<page name="Home" url="./index.html" current_page="true"><bookmark name="top"/></page>
<page name="about" url="./about.html"><bookmark name="team"/><bookmark name="Intro"/></page>
<folder name="Docs"><page name="Manual" url="./docs/manual.html"><bookmark name="install"/></page></folder>
</site>)";

// The page field shows this text while no page is chosen.
const QString kPlaceholder = QStringLiteral("Click 'Select' to choose a page");

// Includes empty entries, such as the first one of the bookmark list.
QStringList Texts(const QComboBox& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts.append(list.itemText(i));
    return texts;
}

} // namespace

class MenuItemDialogTest : public QObject
{
    Q_OBJECT

private:
    // The dialog is given a bare pointer to site_, so cleanup destroys the dialog before the
    // document and the profile after both.
    std::unique_ptr<TemporaryProfile> profile_;
    std::unique_ptr<XmlDocument> site_;
    std::unique_ptr<CMenuItemDialog> dialog_;

    // An edit-mode dialog over the sample site, shown and ready; an empty url opens as a new item does
    // unless addMode says otherwise.
    CMenuItemDialog& Open(const QString& url, const QString& target = QString(),
                          const QString& icon = QString(), const std::u16string& site = kSite,
                          const QString& iconFont = QStringLiteral("Font Awesome"),
                          std::optional<bool> addMode = {})
    {
        site_ = std::make_unique<XmlDocument>();
        site_->Parse(site);
        // A second call within one test destroys the earlier dialog, so a reference returned by
        // the first call must not be used after it.
        dialog_ = std::make_unique<CMenuItemDialog>();
        // An explicit addMode wins. Otherwise an empty url means a new item, which is why editing
        // an item that has no link has to pass false.
        dialog_->addMode = addMode.value_or(url.isEmpty());
        dialog_->siteStructure = site_.get();
        dialog_->iconFontName = iconFont;
        dialog_->fontLibraryFolder = QStringLiteral(CORVANE_FONT_LIBRARY);
        dialog_->fontAwesomeFolder = QStringLiteral(CORVANE_FONT_AWESOME);
        dialog_->text = QStringLiteral("Item1");
        dialog_->url = url;
        dialog_->targetValue = target;
        dialog_->icon = icon;
        // The fields are assigned before this call, because the dialog fills its controls from
        // them when it opens.
        dialog_->show();
        (void)QTest::qWaitForWindowExposed(dialog_.get());
        return *dialog_;
    }

    // findChild returns null for a wrong name or type, and the helpers below use the result
    // unchecked. T may be a base class: List finds the icon and address lists as plain QComboBox
    // objects.
    template <typename T> T* Control(const char* name) const
    {
        return dialog_->findChild<T*>(QLatin1String(name));
    }
    QComboBox* List(const char* name) const { return Control<QComboBox>(name); }
    QString LinkLabel() const { return Control<QLabel>("linkFieldLabel")->text(); }
    // Also works while the address list is hidden. bookmarkChanges reads the full link here
    // although the page field is the one on screen.
    QString UrlField() const { return List("urlCombo")->currentText(); }
    // isVisible is true only when the dialog itself is showing, so this has to be asked before OK
    // closes it.
    bool Shown(const char* name) const { return Control<QWidget>(name)->isVisible(); }
    bool Enabled(const char* name) const { return Control<QWidget>(name)->isEnabled(); }

    // Accepting hides the dialog but keeps the object, so callers can read the resulting fields
    // from it afterwards. A failed check in here returns from this helper only.
    void PressOk()
    {
        QPushButton* ok = dialog_->OkButton();
        QVERIFY(ok->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(dialog_->result(), int(QDialog::Accepted));
    }

private slots:
    void init() { profile_ = std::make_unique<TemporaryProfile>(); }
    void cleanup()
    {
        dialog_.reset();
        site_.reset();
        profile_.reset();
    }

    void newItemOpensAsPageLink()
    {
        CMenuItemDialog& dialog = Open(QString());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Add Menu Item"));
        QCOMPARE(List("linkKindCombo")->currentText(), QStringLiteral("Page in this project"));
        QCOMPARE(Control<QLineEdit>("pageEdit")->text(), kPlaceholder);
        QVERIFY(Shown("pageEdit") && Shown("selectButton") && !Shown("urlCombo") && !Shown("browseButton"));
        QCOMPARE(LinkLabel(), QStringLiteral("&Page:"));
        // The page's bookmarks are offered from the start; the target reads "same window".
        QCOMPARE(List("bookmarkCombo")->count(), 2);
        QCOMPARE(List("targetCombo")->currentText(), QStringLiteral("Open in the same browser window"));
        QVERIFY(!Enabled("valueCombo"));
        SaveScreenshot(dialog, QStringLiteral("menu-item-page"));

        // The text field has the focus, so typing replaces the proposed text; OK follows the text.
        QLineEdit* text = Control<QLineEdit>("textEdit");
        QCOMPARE(dialog.focusWidget(), text);
        QCOMPARE(text->selectedText(), QStringLiteral("Item1"));
        // The whole text is selected, so one Backspace empties the field, and without a text OK is
        // disabled.
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Backspace);
        QVERIFY(!dialog.OkButton()->isEnabled());
        QTest::keyClicks(dialog.focusWidget(), QStringLiteral("Home page"));
        QVERIFY(dialog.OkButton()->isEnabled());

        // With no page chosen, OK says so and keeps the dialog open at the Select button.
        const QString message = MessageShownBy([&] { QTest::mouseClick(dialog.OkButton(), Qt::LeftButton); });
        QVERIFY2(message.contains(QLatin1String("Select...")), qPrintable(message));
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.focusWidget(), Control<QPushButton>("selectButton"));
    }

    // The page holding the menu is a page: the mark on the folder around it is not read.
    void theCurrentPageIsThePageMarkedCurrent()
    {
        // Folder and page both carry the mark, with different bookmarks. Only "pay" may appear;
        // "sale" would mean that the folder was taken for the page.
        Open(QString(), QString(), QString(),
             uR"(<site><folder name="Shop" current_page="true"><bookmark name="sale"/>)"
             uR"(<page name="Cart" url="./cart.html" current_page="true"><bookmark name="pay"/></page>)"
             uR"(</folder></site>)");
        QCOMPARE(Texts(*List("bookmarkCombo")), (QStringList{QString(), QStringLiteral("pay")}));
    }

    void editingAnItemWithoutALinkKeepsItUnlinked()
    {
        // The url is empty, yet the explicit false opens the dialog for editing. In that mode OK
        // accepts an item without a page, where a new item would be refused.
        CMenuItemDialog& dialog =
            Open(QString(), QString(), QString(), kSite, QStringLiteral("Font Awesome"), false);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit Menu Item"));
        QTest::keyClicks(dialog.focusWidget(), QStringLiteral("Contact"));
        PressOk();
        QCOMPARE(dialog.text, QStringLiteral("Contact"));
        QVERIFY(dialog.url.isEmpty());
    }

    void pageLinkWithBookmark_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("asPage");
        QTest::newRow("the page has the bookmark") << QString::fromStdU16String(kSite) << true;
        QString without = QString::fromStdU16String(kSite);
        // The rows are made by cutting pieces out of the sample site. The text replaced has to
        // match it character for character, or the row would silently test the unchanged site.
        without.replace(QStringLiteral("<bookmark name=\"team\"/>"), QString());
        QTest::newRow("the page lacks the bookmark") << without << false;
        // The page gets another name and address, so nothing in the structure answers to
        // "./about.html" any more.
        QString gone = QString::fromStdU16String(kSite);
        gone.replace(QStringLiteral("name=\"about\" url=\"./about.html\""),
                     QStringLiteral("name=\"history\" url=\"./history.html\""));
        QTest::newRow("the page is gone") << gone << false;
    }

    void pageLinkWithBookmark()
    {
        QFETCH(QString, site);
        QFETCH(bool, asPage);
        CMenuItemDialog& dialog =
            Open(QStringLiteral("./about.html#team"), QString(), QString(), site.toStdU16String());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit Menu Item"));
        if (asPage) {
            QCOMPARE(List("linkKindCombo")->currentText(), QStringLiteral("Page in this project"));
            QCOMPARE(Control<QLineEdit>("pageEdit")->text(), QStringLiteral("about"));
            QVERIFY(Shown("pageEdit") && !Shown("urlCombo"));
            QCOMPARE(List("bookmarkCombo")->currentText(), QStringLiteral("team"));
            QVERIFY(Enabled("bookmarkCombo"));
        } else {
            // A link whose page or bookmark is missing falls back to an external address. The full
            // text stays visible in the address field, and no bookmarks are offered.
            QCOMPARE(List("linkKindCombo")->currentText(), QStringLiteral("External web address"));
            QVERIFY(Shown("urlCombo") && !Shown("pageEdit") && !Shown("selectButton"));
            QCOMPARE(UrlField(), QStringLiteral("./about.html#team"));
            QCOMPARE(LinkLabel(), QStringLiteral("&URL:"));
            QVERIFY(!Enabled("bookmarkCombo"));
        }
        // Both branches meet here: however the link was shown, confirming it must return it
        // unchanged.
        PressOk();
        QCOMPARE(dialog.url, QStringLiteral("./about.html#team"));
    }

    // A page of the structure is found by the address the link holds and shown by its own name.
    void pageLinksAreFoundByTheirAddress_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("bookmark");
        QTest::newRow("the current page") << "./index.html"
                                          << "Home"
                                          << "";
        QTest::newRow("with its bookmark") << "./index.html#top"
                                           << "Home"
                                           << "top";
        // The page is found inside the folder and appears as "Manual", although its file is called
        // manual.html. This would fail if the name were taken from the address.
        QTest::newRow("in a folder, named apart from its file") << "./docs/manual.html#install"
                                                                << "Manual"
                                                                << "install";
        QTest::newRow("named like its file") << "./about.html"
                                             << "about"
                                             << "";
    }

    void pageLinksAreFoundByTheirAddress()
    {
        QFETCH(QString, url);
        QFETCH(QString, page);
        QFETCH(QString, bookmark);
        CMenuItemDialog& dialog = Open(url);
        QCOMPARE(List("linkKindCombo")->currentText(), QStringLiteral("Page in this project"));
        QCOMPARE(Control<QLineEdit>("pageEdit")->text(), page);
        QCOMPARE(List("bookmarkCombo")->currentText(), bookmark);
        PressOk();
        QCOMPARE(dialog.url, url);
    }

    // The arrow keys step through "Link To:" with the focus staying there, so every kind can be reached;
    // a choice from the open list moves on to the field that takes the link.
    void arrowKeysReachEveryLinkKind()
    {
        CMenuItemDialog& dialog = Open(QStringLiteral("http://a.org"));
        QComboBox* kinds = List("linkKindCombo");
        // The list starts on "External web address", so three steps down pass through the other
        // three kinds in order.
        kinds->setFocus();
        for (const char* kind : {"Page in this project", "Email address", "File"}) {
            QTest::keyClick(kinds, Qt::Key_Down);
            QCOMPARE(kinds->currentText(), QLatin1String(kind));
            // If the focus jumped to the new field after a step, the next arrow key would go there
            // and the later kinds could not be reached by keyboard.
            QCOMPARE(dialog.focusWidget(), kinds);
        }
        QVERIFY(Shown("fileEdit") && Shown("browseButton"));
        // PickEntry stands for a choice made in the open list, where the focus is expected to move
        // on, unlike after an arrow key.
        QVERIFY(PickEntry(*kinds, QStringLiteral("Email address")));
        QCOMPARE(dialog.focusWidget(), List("urlCombo"));
    }

    void bookmarkChanges_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("bookmark");
        QTest::addColumn<QString>("result");
        // The mark is cut off together with the bookmark, so no bare "#" is left at the end.
        QTest::newRow("empty bookmark cuts it off") << "./about.html#team"
                                                    << ""
                                                    << "./about.html";
        QTest::newRow("empty bookmark without one") << "./about.html"
                                                    << ""
                                                    << "./about.html";
        QTest::newRow("bookmark appended") << "./about.html"
                                           << "Intro"
                                           << "./about.html#Intro";
        // The old bookmark is exchanged, not extended: the result is "./about.html#Intro" and not
        // "./about.html#team#Intro".
        QTest::newRow("bookmark replaced") << "./about.html#team"
                                           << "Intro"
                                           << "./about.html#Intro";
    }

    void bookmarkChanges()
    {
        QFETCH(QString, url);
        QFETCH(QString, bookmark);
        QFETCH(QString, result);
        CMenuItemDialog& dialog = Open(url);
        // An empty string picks the list's first entry, which stands for no bookmark.
        QVERIFY(PickEntry(*List("bookmarkCombo"), bookmark));
        QCOMPARE(UrlField(), result);
        // Another bookmark of the same page: the link stays a link to that page, shown by its name.
        QCOMPARE(List("linkKindCombo")->currentText(), QStringLiteral("Page in this project"));
        QVERIFY(Shown("pageEdit"));
        QCOMPARE(Control<QLineEdit>("pageEdit")->text(), QStringLiteral("about"));
        PressOk();
        QCOMPARE(dialog.url, result);
    }

    void linkKindSwitches_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("result");
        // The result column is what the address field holds right after the switch. An email
        // address is no use as a web address, so the field starts over with the scheme alone.
        QTest::newRow("email to external") << "mailto:a@b.org"
                                           << "External web address"
                                           << "urlCombo"
                                           << "&URL:"
                                           << "http://";
        // A page's address is kept, so a project page can be turned into a typed link without
        // entering it again.
        QTest::newRow("page to external keeps the page") << "./about.html"
                                                         << "External web address"
                                                         << "urlCombo"
                                                         << "&URL:"
                                                         << "./about.html";
        QTest::newRow("external to email") << "http://a.org"
                                           << "Email address"
                                           << "urlCombo"
                                           << "T&o:"
                                           << "mailto:";
        // The address is emptied until a page is chosen, so this row ends in the refusal checked
        // below and not in an accepted dialog.
        QTest::newRow("external to page") << "http://a.org"
                                          << "Page in this project"
                                          << "pageEdit"
                                          << "&Page:"
                                          << "";
    }

    void linkKindSwitches()
    {
        QFETCH(QString, url);
        QFETCH(QString, kind);
        QFETCH(QString, shown);
        QFETCH(QString, label);
        QFETCH(QString, result);
        CMenuItemDialog& dialog = Open(url);
        QVERIFY(PickEntry(*List("linkKindCombo"), kind));
        QVERIFY(Shown(shown.toLatin1().constData()));
        QCOMPARE(LinkLabel(), label);
        QCOMPARE(UrlField(), result);
        if (kind == QLatin1String("Page in this project")) {
            // The item had a link: without a page chosen, OK is refused rather than unlinking it.
            const QString message =
                MessageShownBy([&] { QTest::mouseClick(dialog.OkButton(), Qt::LeftButton); });
            QVERIFY2(message.contains(QLatin1String("Select...")), qPrintable(message));
            QVERIFY(dialog.isVisible());
            return;
        }
        PressOk();
        QCOMPARE(dialog.url, result);
    }

    void emailLinksStoreTheScheme_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // The typed text has no scheme, so OK puts "mailto:" in front of it.
        QTest::newRow("the prefix replaced by an address") << "team@example.org"
                                                           << "mailto:team@example.org";
        QTest::newRow("blanks around") << "  mailto:team@example.org "
                                       << "mailto:team@example.org";
        // The scheme is recognised in capitals, so no second prefix is added, and its spelling is
        // kept.
        QTest::newRow("the scheme in capitals") << "MAILTO:team@example.org"
                                                << "MAILTO:team@example.org";
    }

    void emailLinksStoreTheScheme()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        {
            QSettings settings;
            // History entries are numbered from 0 and end in a bar. Both are written before the
            // dialog opens, since it fills its address list from them.
            settings.setValue(QStringLiteral("URL_History/URL_History0"), QStringLiteral("http://a.org|"));
            settings.setValue(QStringLiteral("URL_History/URL_History1"), QStringLiteral("mailto:x@a.org|"));
        }
        CMenuItemDialog& dialog = Open(QStringLiteral("http://a.org"));
        // The stored email address is held back while the link is a web address; after the switch
        // the two lists change places.
        QCOMPARE(Texts(*List("urlCombo")), QStringList{"http://a.org"});
        QVERIFY(PickEntry(*List("linkKindCombo"), QStringLiteral("Email address")));
        // The list of "To:" holds email addresses only.
        QCOMPARE(Texts(*List("urlCombo")), QStringList{"mailto:x@a.org"});
        QComboBox* address = List("urlCombo");
        address->lineEdit()->selectAll();
        // Switching has put "mailto:" into the field. It is cleared first, so that the field holds
        // exactly the typed text.
        QTest::keyClick(address->lineEdit(), Qt::Key_Backspace);
        QTest::keyClicks(address->lineEdit(), typed);
        if (QTest::currentDataTag() == QByteArray("the prefix replaced by an address"))
            SaveScreenshot(dialog, QStringLiteral("menu-item-email"));
        PressOk();
        QCOMPARE(dialog.url, stored);
        // What was confirmed is offered again as an email address.
        QSettings settings;
        // Numbers 0 and 1 are taken by the entries written above, so the confirmed address is
        // stored as number 2, in the form with its scheme.
        QCOMPARE(settings.value(QStringLiteral("URL_History/URL_History2")).toString(),
                 stored + QLatin1Char('|'));
    }

    void emailIsRecognisedInAnyCase()
    {
        CMenuItemDialog& dialog = Open(QStringLiteral("Mailto:someone"), QStringLiteral("_blank"));
        QCOMPARE(List("linkKindCombo")->currentText(), QStringLiteral("Email address"));
        QCOMPARE(LinkLabel(), QStringLiteral("T&o:"));
        QCOMPARE(UrlField(), QStringLiteral("Mailto:someone"));
        // Target, value and bookmark have no use for an email link and are disabled, yet the
        // stored "_blank" must survive OK, as checked below.
        QVERIFY(!Enabled("targetCombo") && !Enabled("valueCombo") && !Enabled("bookmarkCombo"));
        PressOk();
        QCOMPARE(dialog.url, QStringLiteral("Mailto:someone"));
        QCOMPARE(dialog.targetValue, QStringLiteral("_blank"));
    }

    void fileResetsTheTargetAndComposesTheLink()
    {
        CMenuItemDialog& dialog = Open(QStringLiteral("http://a.org"), QStringLiteral("content"));
        // "content" is neither empty nor one of the names with an entry of their own, so it is
        // shown as another window or frame.
        QCOMPARE(List("targetCombo")->currentText(), QStringLiteral("Open in another window or frame"));
        QVERIFY(PickEntry(*List("linkKindCombo"), QStringLiteral("File")));
        // Choosing File drops the target that was set, unlike an email link, which only disables
        // the field. The stored target is empty afterwards.
        QCOMPARE(List("targetCombo")->currentText(), QStringLiteral("Open in the same browser window"));
        QCOMPARE(List("valueCombo")->currentText(), QString());
        QVERIFY(!Enabled("valueCombo"));
        QVERIFY(Shown("fileEdit") && Shown("browseButton") && !Shown("urlCombo") && !Shown("selectButton"));
        QCOMPARE(LinkLabel(), QStringLiteral("&Filename:"));
        QTest::keyClicks(Control<QLineEdit>("fileEdit"), QStringLiteral("C:\\docs\\a.pdf"));
        SaveScreenshot(dialog, QStringLiteral("menu-item-file"));
        PressOk();
        // The scheme is put straight in front of the typed path. Backslashes stay as they are and
        // no third slash is added.
        QCOMPARE(dialog.url, QStringLiteral("file://C:\\docs\\a.pdf"));
        QCOMPARE(dialog.targetValue, QString());
    }

    void browseChoosesAFile()
    {
        QTemporaryDir folder;
        // The name contains a blank, which has to reach the link without being encoded. The file
        // is really created, so the chooser has an existing file to accept.
        const QString path = folder.filePath(QStringLiteral("price list.pdf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        CMenuItemDialog& dialog = Open(QStringLiteral("file://"));
        QVERIFY(Shown("browseButton"));
        // A link of the scheme alone opens as a file link with an empty path field.
        QCOMPARE(Control<QLineEdit>("fileEdit")->text(), QString());
        // The click does not return until the chooser closes, so the work inside it is passed as a
        // second function that runs while the chooser is open.
        QVERIFY(WithModal<QFileDialog>(
            [&] { QTest::mouseClick(Control<QPushButton>("browseButton"), Qt::LeftButton); },
            [&](QFileDialog& chooser) {
                QCOMPARE(chooser.nameFilters(), QStringList{"All Files (*)"});
                chooser.setDirectory(folder.path());
                // This is the name of the field in Qt's own file dialog, so the test needs that
                // dialog and not one of the platform.
                auto* name = chooser.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                QVERIFY(name);
                QTest::keyClicks(name, QStringLiteral("price list.pdf"));
                QTest::keyClick(name, Qt::Key_Return);
            }));
        QCOMPARE(Control<QLineEdit>("fileEdit")->text(), path);
        PressOk();
        QCOMPARE(dialog.url, QStringLiteral("file://") + path);
    }

    void targets_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("valueEnabled");
        QTest::newRow("_self") << "_self"
                               << "Open in the same browser window" << false;
        // An empty target reads the same as "_self" on screen, but each has to come back as it was
        // stored.
        QTest::newRow("empty") << ""
                               << "Open in the same browser window" << false;
        // The name is compared without regard to case, and the original spelling is returned.
        QTest::newRow("_blank in another case") << "_BLANK"
                                                << "Open in a new browser window" << false;
        // "_top" has no entry of its own, so it falls under another window or frame, the one
        // choice here that leaves the value open to editing.
        QTest::newRow("_top") << "_top"
                              << "Open in another window or frame" << true;
    }

    void targets()
    {
        QFETCH(QString, target);
        QFETCH(QString, shown);
        QFETCH(bool, valueEnabled);
        CMenuItemDialog& dialog = Open(QStringLiteral("http://a.org"), target);
        QCOMPARE(List("targetCombo")->currentText(), shown);
        // The value list shows the stored name even while it is disabled.
        QCOMPARE(List("valueCombo")->currentText(), target);
        QCOMPARE(Enabled("valueCombo"), valueEnabled);
        PressOk();
        // Opening does not rewrite the stored name.
        QCOMPARE(dialog.targetValue, target);
    }

    void choosingATargetStoresItsName()
    {
        CMenuItemDialog& dialog = Open(QStringLiteral("http://a.org"));
        QVERIFY(PickEntry(*List("targetCombo"), QStringLiteral("Open in another window or frame")));
        QVERIFY(Enabled("valueCombo"));
        // "_parent" is set first so that there is something to overwrite. Going back to the same
        // window then writes "_self" explicitly, while merely opening an item with an empty target
        // leaves it empty.
        QVERIFY(PickEntry(*List("valueCombo"), QStringLiteral("_parent")));
        QVERIFY(PickEntry(*List("targetCombo"), QStringLiteral("Open in the same browser window")));
        QVERIFY(!Enabled("valueCombo"));
        PressOk();
        QCOMPARE(dialog.targetValue, QStringLiteral("_self"));
    }

    void selectChoosesAPage()
    {
        CMenuItemDialog& dialog = Open(QString());
        QVERIFY(WithModal<CSelectPageDialog>(
            [&] { QTest::mouseClick(Control<QPushButton>("selectButton"), Qt::LeftButton); },
            [&](CSelectPageDialog& chooser) {
                QTreeWidgetItem* manual = chooser.FindEntryByText(QStringLiteral("Manual"));
                QVERIFY(manual);
                // Making the entry current is enough to choose it; OK takes the page from the
                // current item of the tree.
                chooser.Tree()->setCurrentItem(manual);
                QTest::mouseClick(chooser.OkButton(), Qt::LeftButton);
            }));
        QCOMPARE(Control<QLineEdit>("pageEdit")->text(), QStringLiteral("Manual"));
        // The bookmarks now come from the chosen page: an empty entry and "install". The count was
        // also 2 for the current page, so picking "install" is what proves the change.
        QCOMPARE(List("bookmarkCombo")->count(), 2);
        QVERIFY(PickEntry(*List("bookmarkCombo"), QStringLiteral("install")));
        PressOk();
        QCOMPARE(dialog.url, QStringLiteral("./docs/manual.html#install"));
    }

    void smartLinkKeepsItsLink()
    {
        CMenuItemDialog& dialog = Open(QStringLiteral("smartlink://next"));
        // None of the four kinds fits a smart link, so the list of kinds shows no selection and a
        // list of types appears instead.
        QCOMPARE(List("linkKindCombo")->currentIndex(), -1);
        QCOMPARE(LinkLabel(), QStringLiteral("Type:"));
        QCOMPARE(List("smartLinkCombo")->currentText(), QStringLiteral("Next Page"));
        QVERIFY(!Shown("urlCombo") && !Shown("pageEdit") && !Shown("fileEdit") && !Shown("browseButton"));
        PressOk();
        QCOMPARE(dialog.url, QStringLiteral("smartlink://next"));
    }

    void iconList_data()
    {
        QTest::addColumn<QString>("font");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("shown");
        // The stored capitals still select "envelope", but the name returned after OK must be the
        // stored "ENVELOPE".
        QTest::newRow("Font Awesome, by its beginning") << "Font Awesome"
                                                        << "ENVELOPE" << 637 << "envelope";
        // A name the font lacks is shown as "(none)", yet it is not lost when the item is
        // confirmed. The counts in all rows include the "(none)" entry.
        QTest::newRow("Font Awesome lacks it") << "Font Awesome"
                                               << "no-such-icon" << 637 << "(none)";
        QTest::newRow("Material Icons") << "Material Icons"
                                        << "home" << 933 << "home";
        QTest::newRow("none") << "Material Icons"
                              << "" << 933 << "(none)";
    }

    void iconList()
    {
        QFETCH(QString, font);
        QFETCH(QString, icon);
        QFETCH(int, count);
        QFETCH(QString, shown);
        CMenuItemDialog& dialog = Open(QStringLiteral("http://a.org"), QString(), icon, kSite, font);
        QComboBox* icons = List("iconCombo");
        QCOMPARE(icons->count(), count);
        QCOMPARE(icons->itemText(0), QStringLiteral("(none)"));
        QCOMPARE(icons->currentText(), shown);
        // The icon list draws its own rows but must be as tall as an ordinary list in the same
        // dialog.
        QCOMPARE(icons->height(), List("linkKindCombo")->sizeHint().height());
        if (shown == QLatin1String("envelope"))
            SaveScreenshot(dialog, QStringLiteral("menu-item-external"));
        PressOk();
        // The list's choice on opening never changes the stored name.
        QCOMPARE(dialog.icon, icon);
    }

    void pickingAnIconChangesIt()
    {
        CMenuItemDialog& dialog =
            Open(QStringLiteral("http://a.org"), QString(), QStringLiteral("no-such-icon"));
        QVERIFY(PickEntry(*List("iconCombo"), QStringLiteral("adjust")));
        // The field changes with the choice itself, before OK is pressed.
        QCOMPARE(dialog.icon, QStringLiteral("adjust"));
        // Picking "(none)" clears the name. Opening on "(none)" for an unknown icon does not, so
        // only a user's choice may write the field.
        QVERIFY(PickEntry(*List("iconCombo"), QStringLiteral("(none)")));
        PressOk();
        QCOMPARE(dialog.icon, QString());
    }

    void libraryFontListsItsMap()
    {
        CMenuItemDialog& dialog = Open(QStringLiteral("http://a.org"), QString(), QStringLiteral("alarm"),
                                       kSite, QStringLiteral("Material Design Icons"));
        QComboBox* icons = List("iconCombo");
        // A lower bound is used because the entries come from the font's map file and not from a
        // built-in table.
        QVERIFY2(icons->count() > 900, qPrintable(QString::number(icons->count())));
        // The list may show a longer name or another case for the same icon; the stored "alarm"
        // has to stay as it is.
        QVERIFY(icons->currentText().startsWith(QStringLiteral("alarm"), Qt::CaseInsensitive));
        PressOk();
        QCOMPARE(dialog.icon, QStringLiteral("alarm"));
    }

    void okRemembersTheAddress()
    {
        CMenuItemDialog& dialog = Open(QStringLiteral("http://a.org"));
        QComboBox* address = List("urlCombo");
        address->lineEdit()->selectAll();
        // The text is selected, so the first character typed replaces it.
        QTest::keyClicks(address->lineEdit(), QStringLiteral("  https://example.org/news "));
        PressOk();
        // The item keeps the blanks around the address, while the history entry below is stored
        // without them.
        QCOMPARE(dialog.url, QStringLiteral("  https://example.org/news "));
        QSettings settings;
        QCOMPARE(settings.value(QStringLiteral("URL_History/URL_History0")).toString(),
                 QStringLiteral("https://example.org/news|"));

        // The next dialog offers it; a page or file link adds nothing.
        Open(QStringLiteral("./about.html"));
        QCOMPARE(List("urlCombo")->itemText(0), QStringLiteral("https://example.org/news"));
        PressOk();
        Open(QStringLiteral("file://C:\\a.pdf"));
        PressOk();
        // Entry 0 is the only one after three confirmed dialogs, so neither the page link nor the
        // file link was recorded.
        QVERIFY(!settings.contains(QStringLiteral("URL_History/URL_History1")));
    }

    void cancelKeepsTheFields()
    {
        CMenuItemDialog& dialog = Open(QStringLiteral("mailto:a@b.org"));
        QVERIFY(PickEntry(*List("linkKindCombo"), QStringLiteral("External web address")));
        // Switching the kind has already changed the address field, so Escape has pending changes
        // to discard; nothing may reach the history.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QSettings settings;
        QVERIFY(!settings.contains(QStringLiteral("URL_History/URL_History0")));
    }
};

QTEST_MAIN(MenuItemDialogTest)
#include "menuitemdialog_test.moc"

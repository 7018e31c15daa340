/*
 * Operates the page as a user would, by clicking its tree and buttons, and compares the result
 * with what Commit writes back into the page's public fields. Open fills those fields before
 * showing the page, Select and Press work on the widgets, and Committed fetches the edited list.
 * Trees and item lists are both turned into one text notation by Shape, so a whole menu can be
 * compared as a single string. Modal dialogs are handled by a function passed to WithModal along
 * with the action that opens them. The clipboard is shared by the whole application, so cleanup
 * empties it after each test.
 */
#include "dialogdriver.h"
#include "ui/generalpage.h"
#include "ui/menuclipboard.h"
#include "ui/menuitemdialog.h"
#include "uitestsupport.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using namespace corvane::ui;
using namespace corvane::ui::testing;
using corvane::model::CMenuItem;
using corvane::model::MenuItemList;

namespace {

// Text and textCopy get the same string, as they do for items made in the dialog; a test that
// needs them to differ sets textCopy itself. Children are appended one by one, so nested calls
// build a whole branch.
CMenuItem Item(const char16_t* text, std::initializer_list<CMenuItem> children = {})
{
    CMenuItem item;
    item.text = text;
    item.textCopy = text;
    for (const CMenuItem& child : children)
        item.children.Append(child);
    return item;
}

// A(a1, a2(a2x), a3), B, C.
MenuItemList Branches()
{
    MenuItemList list;
    list.Append(Item(u"A", {Item(u"a1"), Item(u"a2", {Item(u"a2x")}), Item(u"a3")}));
    list.Append(Item(u"B"));
    list.Append(Item(u"C"));
    return list;
}

// The tree below entry as "label(children...)".
QString Shape(const QTreeWidgetItem* entry)
{
    QString shape = entry->text(0);
    if (entry->childCount() == 0)
        return shape;
    QStringList children;
    for (int i = 0; i < entry->childCount(); ++i)
        children.append(Shape(entry->child(i)));
    return shape + QLatin1Char('(') + children.join(QLatin1Char(',')) + QLatin1Char(')');
}

// The item list as "text(children...)", the same notation.
QString Shape(const MenuItemList& list)
{
    QStringList parts;
    for (const CMenuItem& item : list) {
        QString part = QString::fromStdU16String(item.text);
        // A leaf gets no empty brackets, which matches the tree version. The list has no root, so
        // its text lacks the surrounding "Menu(...)".
        if (!item.children.IsEmpty())
            part += QLatin1Char('(') + Shape(item.children) + QLatin1Char(')');
        parts.append(part);
    }
    return parts.join(QLatin1Char(','));
}

// Puts arbitrary bytes on the clipboard under the page's own format, bypassing EncodeMenuData, so
// that damaged blocks can be tested. The clipboard takes ownership of the QMimeData, hence no
// delete.
void PutRaw(const QByteArray& bytes)
{
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kClipboardMimeType), bytes);
    QGuiApplication::clipboard()->setMimeData(data);
}

} // namespace

class GeneralPageTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TemporaryProfile> profile_;
    std::unique_ptr<CGeneralPage> page_;

    // Replaces the current page with one showing the given items. The fields are set before
    // show(), so the page comes up with them. Pointers to widgets of the previous page are dead
    // after this call; the accessors below look the widgets up afresh each time.
    CGeneralPage& Open(const MenuItemList& items, const QString& iconFont = QStringLiteral("Font Awesome"),
                       const QString& library = QString())
    {
        page_ = std::make_unique<CGeneralPage>();
        page_->items = items;
        page_->iconFontName = iconFont;
        page_->fontLibraryFolder = library;
        page_->fontAwesomeFolder = QStringLiteral(CORVANE_FONT_AWESOME);
        page_->show();
        (void)QTest::qWaitForWindowExposed(page_.get());
        return *page_;
    }

    QTreeWidget* Tree() const { return page_->findChild<QTreeWidget*>(QStringLiteral("itemTree")); }
    QTreeWidgetItem* Root() const { return Tree()->topLevelItem(0); }
    QPushButton* Button(const char* name) const
    {
        return page_->findChild<QPushButton*>(QLatin1String(name));
    }
    QComboBox* IconFonts() const { return page_->findChild<QComboBox*>(QStringLiteral("iconFontCombo")); }

    // A click sent to a disabled button has no effect, which the tests use to show that a blocked
    // action leaves the items alone.
    void Press(const char* button) { QTest::mouseClick(Button(button), Qt::LeftButton); }

    void Select(const QString& label) { QVERIFY2(ClickEntry(*Tree(), label), qPrintable(label)); }

    // Commit carries the state of the tree into items. It may be called repeatedly on one page, as
    // moves() does, and the list is returned by value, so it outlives the page.
    MenuItemList Committed()
    {
        page_->Commit();
        return page_->items;
    }

private slots:
    // Qt Test runs init and cleanup around each data row too, so every row starts with a fresh
    // profile.
    void init() { profile_ = std::make_unique<TemporaryProfile>(); }
    // The page goes before the profile it was opened under. Emptying the clipboard keeps leftovers
    // from enabling the Paste button of the next test's page.
    void cleanup()
    {
        page_.reset();
        profile_.reset();
        QGuiApplication::clipboard()->clear();
    }

    void treeShowsTheItemsUnderMenu()
    {
        Open(Branches());
        // Nothing is selected at first, and Edit and Delete say so by being unavailable.
        QVERIFY(Tree()->selectedItems().isEmpty());
        QVERIFY(!Button("editButton")->isEnabled() && !Button("deleteButton")->isEnabled());
        QCOMPARE(Tree()->topLevelItemCount(), 1);
        QCOMPARE(Shape(Root()), QStringLiteral("Menu(A(a1,a2(a2x),a3),B,C)"));
        QVERIFY(Root()->isExpanded());
        QVERIFY(!Root()->child(0)->isExpanded());
        QVERIFY(!Root()->icon(0).isNull() && !Root()->child(0)->icon(0).isNull());
        QVERIFY(Root()->icon(0).cacheKey() != Root()->child(0)->icon(0).cacheKey());

        // The root cannot be collapsed, and the buttons ignore it.
        Select(QStringLiteral("Menu"));
        // Left normally collapses an expanded entry in a tree view; for the root it must not.
        QTest::keyClick(Tree(), Qt::Key_Left);
        QVERIFY(Root()->isExpanded());
        QVERIFY(!Button("upButton")->isEnabled() && !Button("downButton")->isEnabled());
        QVERIFY(!Button("editButton")->isEnabled() && !Button("deleteButton")->isEnabled());
        // Expects false: with the button disabled, no dialog comes up for the empty handler to
        // see.
        QVERIFY(!WithModal<CMenuItemDialog>([&] { Press("editButton"); }, [](CMenuItemDialog&) {}));
        Press("deleteButton");
        QCOMPARE(Shape(Committed()), QStringLiteral("A(a1,a2(a2x),a3),B,C"));
    }

    void addProposesTheFirstFreeName()
    {
        MenuItemList list;
        // Item1 is taken at the top level and item3, in lower case, one level down. The first free
        // name is therefore Item2, and once that exists the next is Item4, because item3 counts
        // despite its case and depth.
        list.Append(Item(u"Item1", {Item(u"item3")}));
        Open(list);
        // A nested entry is selected so that the new item would land beside it if the selection
        // decided the place.
        Select(QStringLiteral("item3"));

        QVERIFY(WithModal<CMenuItemDialog>(
            [&] { Press("addButton"); },
            [](CMenuItemDialog& dialog) {
                QCOMPARE(dialog.windowTitle(), QStringLiteral("Add Menu Item"));
                QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("textEdit"))->text(),
                         QStringLiteral("Item2"));
                QCOMPARE(dialog.color, CMenuItem().color);
                QVERIFY(PickEntry(*dialog.findChild<QComboBox*>(QStringLiteral("linkKindCombo")),
                                  QStringLiteral("External web address")));
                QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
            }));
        // New items go to the end of the top level and become the selected item.
        QCOMPARE(Shape(Root()), QStringLiteral("Menu(Item1(item3),Item2)"));
        QCOMPARE(Tree()->currentItem()->text(0), QStringLiteral("Item2"));
        QVERIFY(Tree()->currentItem()->isSelected());
        QVERIFY(Button("editButton")->isEnabled() && Button("deleteButton")->isEnabled());

        QVERIFY(WithModal<CMenuItemDialog>([&] { Press("addButton"); },
                                           [](CMenuItemDialog& dialog) {
                                               QCOMPARE(dialog.text, QStringLiteral("Item4"));
                                               dialog.reject();
                                           }));
        QCOMPARE(Shape(Root()), QStringLiteral("Menu(Item1(item3),Item2)"));

        const MenuItemList items = Committed();
        QCOMPARE(items[1].text, std::u16string(u"Item2"));
        QCOMPARE(items[1].textCopy, std::u16string(u"Item2"));
        QCOMPARE(items[1].color, CMenuItem().color);
    }

    void editChangesTheEntryAndKeepsItsSubItems()
    {
        MenuItemList list = Branches();
        // Fields the user does not touch get recognisable values, so that one lost on its way
        // through the dialog shows up in the comparisons at the end.
        list[0].url = u"http://a.org";
        list[0].target = u"_blank";
        list[0].icon = u"home";
        list[0].color = 0x123456;
        Open(list);
        Select(QStringLiteral("A"));
        // A double-click edits as the button does.
        QVERIFY(WithModal<CMenuItemDialog>(
            [&] {
                // The viewport, not the tree itself, receives mouse events in an item view, and
                // visualItemRect is given in its coordinates.
                QTest::mouseDClick(Tree()->viewport(), Qt::LeftButton, {},
                                   Tree()->visualItemRect(Tree()->currentItem()).center());
            },
            [](CMenuItemDialog& dialog) {
                QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit Menu Item"));
                QCOMPARE(dialog.url, QStringLiteral("http://a.org"));
                QCOMPARE(dialog.color, corvane::sdk::Color(0x123456));
                QLineEdit* text = dialog.findChild<QLineEdit*>(QStringLiteral("textEdit"));
                // Without the selection the typed text would be added to "A" instead of replacing
                // it.
                text->selectAll();
                QTest::keyClicks(text, QStringLiteral("Alpha"));
                QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
            }));
        QVERIFY(WithModal<CMenuItemDialog>([&] { Press("editButton"); },
                                           [](CMenuItemDialog& dialog) {
                                               QCOMPARE(dialog.text, QStringLiteral("Alpha"));
                                               dialog.reject();
                                           }));
        const MenuItemList items = Committed();
        QCOMPARE(Shape(items), QStringLiteral("Alpha(a1,a2(a2x),a3),B,C"));
        QCOMPARE(items[0].textCopy, std::u16string(u"Alpha"));
        QCOMPARE(items[0].url, std::u16string(u"http://a.org"));
        QCOMPARE(items[0].target, std::u16string(u"_blank"));
        QCOMPARE(items[0].icon, std::u16string(u"home"));
        QCOMPARE(items[0].color, corvane::sdk::Color(0x123456));
    }

    void moves_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("result");
        QTest::newRow("second child up") << "a2"
                                         << "upButton"
                                         << "A(a2(a2x),a1,a3),B,C";
        QTest::newRow("second-to-last child down") << "a2"
                                                   << "downButton"
                                                   << "A(a1,a3,a2(a2x)),B,C";
        QTest::newRow("first child cannot move up") << "a1"
                                                    << "upButton"
                                                    << "A(a1,a2(a2x),a3),B,C";
        QTest::newRow("last child cannot move down") << "a3"
                                                     << "downButton"
                                                     << "A(a1,a2(a2x),a3),B,C";
        QTest::newRow("branch keeps its sub-items") << "A"
                                                    << "downButton"
                                                    << "B,A(a1,a2(a2x),a3),C";
        QTest::newRow("top level up") << "C"
                                      << "upButton"
                                      << "A(a1,a2(a2x),a3),C,B";
        QTest::newRow("only child stays") << "a2x"
                                          << "upButton"
                                          << "A(a1,a2(a2x),a3),B,C";
    }

    void moves()
    {
        QFETCH(QString, entry);
        QFETCH(QString, button);
        QFETCH(QString, result);
        Open(Branches());
        Select(entry);
        const QByteArray name = button.toLatin1();
        // Read before the press, since a move can change it: after a2 has gone down it is the last
        // child and downButton is off.
        const bool canMove = Button(name.constData())->isEnabled();
        Press(name.constData());
        QCOMPARE(Shape(Committed()), result);
        // The button must be enabled exactly when the press changes something; where it was
        // disabled, the expected shape is the unchanged one.
        QCOMPARE(canMove, Shape(Committed()) != Shape(Branches()));
        // The moved entry stays selected and is shown collapsed.
        QCOMPARE(Tree()->currentItem()->text(0), entry);
        QVERIFY(Tree()->currentItem()->isSelected());
        if (canMove)
            QVERIFY(!Tree()->currentItem()->isExpanded());
    }

    void moveButtonsFollowTheSelection()
    {
        Open(Branches());
        Select(QStringLiteral("a1"));
        QVERIFY(!Button("upButton")->isEnabled() && Button("downButton")->isEnabled());
        Select(QStringLiteral("a2"));
        QVERIFY(Button("upButton")->isEnabled() && Button("downButton")->isEnabled());
        // The selection stays on a2, but its place changes from second to last, so the buttons
        // must be updated by the move itself.
        Press("downButton");
        QVERIFY(Button("upButton")->isEnabled() && !Button("downButton")->isEnabled());
        Select(QStringLiteral("a2x"));
        QVERIFY(!Button("upButton")->isEnabled() && !Button("downButton")->isEnabled());
    }

    void deleteRemovesTheBranch()
    {
        Open(Branches());
        Select(QStringLiteral("A"));
        Press("deleteButton");
        QCOMPARE(Shape(Committed()), QStringLiteral("B,C"));
        QCOMPARE(Shape(Root()), QStringLiteral("Menu(B,C)"));
    }

    void copyThenPasteIntoAnotherMenu()
    {
        MenuItemList list = Branches();
        for (std::size_t i = 0; i < list.GetCount(); ++i) {
            // Gives ./page0.html to ./page2.html; one digit is enough for the three top-level
            // items. textCopy is made to differ from text so that a paste filling one from the
            // other would be noticed.
            list[i].url = u"./page" + std::u16string(1, char16_t(u'0' + i)) + u".html";
            list[i].target = u"_top";
            list[i].icon = u"star";
            list[i].textCopy = u"copy of " + list[i].text;
            list[i].color = 0x00FF00;
        }
        Open(list);
        QVERIFY(!Button("pasteButton")->isEnabled());
        // Copy needs no selection: it takes the whole top level. It also enables Paste on the same
        // page at once.
        Press("copyButton");
        QVERIFY(Button("pasteButton")->isEnabled());

        Open(Branches());
        QVERIFY(Button("pasteButton")->isEnabled());
        Press("pasteButton");
        const MenuItemList pasted = Committed();
        // Both lists have three top-level items, so a count of three shows that pasting replaces
        // the items; appending would give six.
        QCOMPARE(pasted.GetCount(), list.GetCount());
        for (std::size_t i = 0; i < pasted.GetCount(); ++i) {
            // The pasted items carry neither colour nor sub-items: they have the default colour
            // and no children, even A, which had three. The remaining fields must be equal.
            CMenuItem expected = list[i];
            expected.color = CMenuItem().color;
            expected.children.RemoveAll();
            QVERIFY2(pasted[i] == expected, qPrintable(QString::fromStdU16String(pasted[i].text)));
        }
        QVERIFY(Root()->isExpanded());
    }

    void pasteWithoutRecordsChangesNothing()
    {
        // This block has the page's format but no records in it. Paste is therefore enabled, yet
        // pressing it must not replace the menu with an empty one.
        PutRaw(QByteArray::fromHex("0000"));
        Open(Branches());
        QVERIFY(Button("pasteButton")->isEnabled());
        Press("pasteButton");
        QCOMPARE(Shape(Committed()), Shape(Branches()));

        // The state is not watched: a clipboard emptied since the page opened pastes nothing.
        QGuiApplication::clipboard()->clear();
        QVERIFY(Button("pasteButton")->isEnabled());
        Press("pasteButton");
        QCOMPARE(Shape(Committed()), Shape(Branches()));
    }

    void damagedClipboardIsReportedAndChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        corvane::model::MenuBarItemList records;
        records.Resize(3);
        const QByteArray whole = EncodeMenuData(records);
        // Three default records are encoded and the last three bytes cut off, so the data ends too
        // early.
        QTest::newRow("truncated") << whole.left(whole.size() - 3);
        QTest::newRow("foreign") << QByteArray("{\"items\": []}");
        QTest::newRow("huge count") << QByteArray::fromHex("FFFFFFFFFF7F");
        // The format is present with no bytes in it. This counts as damage, unlike the block
        // without records in the test above.
        QTest::newRow("empty block") << QByteArray();
    }

    void damagedClipboardIsReportedAndChangesNothing()
    {
        QFETCH(QByteArray, bytes);
        PutRaw(bytes);
        Open(Branches());
        const QString message = MessageShownBy([&] { Press("pasteButton"); });
        QVERIFY2(message.contains(QStringLiteral("nothing was pasted")), qPrintable(message));
        QCOMPARE(Shape(Root()), QStringLiteral("Menu(A(a1,a2(a2x),a3),B,C)"));
        QCOMPARE(Shape(Committed()), Shape(Branches()));
    }

    void iconFontList_data()
    {
        QTest::addColumn<bool>("library");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("committed");
        const QStringList listed{"Font Awesome", "Glyph.Set", "Material Icons"};
        QTest::newRow("library: equal in any case") << true << "material icons" << listed << "Material Icons"
                                                    << "Material Icons";
        // With a library, an unknown name falls back to Font Awesome, and Commit overwrites the
        // stored name with it.
        QTest::newRow("library: unknown name") << true << "Missing" << listed << "Font Awesome"
                                               << "Font Awesome";
        QTest::newRow("no library: Font Awesome")
            << false << "font awesome" << QStringList{"Font Awesome"} << "Font Awesome"
            << "Font Awesome";
        // Nothing can be chosen, and the stored name is kept.
        QTest::newRow("no library: another font")
            << false << "Material Icons" << QStringList{"Font Awesome"} << ""
            << "Material Icons";
    }

    void iconFontList()
    {
        QFETCH(bool, library);
        QFETCH(QString, name);
        QFETCH(QStringList, entries);
        QFETCH(QString, shown);
        QFETCH(QString, committed);
        QTemporaryDir folder;
        // Glyph.Set.v2 is listed as Glyph.Set, without its last dotted part, and _private, with
        // its leading underscore, is left out. Font Awesome has no folder here and is still listed
        // first.
        for (const char* sub : {"Material Icons", "_private", "Glyph.Set.v2"})
            QDir(folder.path()).mkdir(QString::fromLatin1(sub));
        // The library path is passed with a closing slash; an empty string means there is no
        // library.
        Open(Branches(), name, library ? folder.path() + QLatin1Char('/') : QString());
        QStringList texts;
        for (int i = 0; i < IconFonts()->count(); ++i)
            texts.append(IconFonts()->itemText(i));
        QCOMPARE(texts, entries);
        QCOMPARE(IconFonts()->isEnabled(), library);
        QCOMPARE(IconFonts()->currentIndex() < 0 ? QString() : IconFonts()->currentText(), shown);
        page_->Commit();
        QCOMPARE(page_->iconFontName, committed);
    }

    void changingTheIconFontOffersItsIcons()
    {
        QTemporaryDir folder;
        // The folder holds no files. Its name is enough for the font to be listed and for the
        // dialog below to offer 933 entries.
        QDir(folder.path()).mkdir(QStringLiteral("Material Icons"));
        MenuItemList list = Branches();
        list[1].icon = u"envelope";
        Open(list, QStringLiteral("Font Awesome"), folder.path() + QLatin1Char('/'));
        QVERIFY(PickEntry(*IconFonts(), QStringLiteral("Material Icons")));
        // The choice reaches iconFontName at once, without Commit, so the Add dialog opened next
        // already uses it.
        QCOMPARE(page_->iconFontName, QStringLiteral("Material Icons"));
        QVERIFY(WithModal<CMenuItemDialog>(
            [&] { Press("addButton"); },
            [](CMenuItemDialog& dialog) {
                QCOMPARE(dialog.iconFontName, QStringLiteral("Material Icons"));
                QCOMPARE(dialog.findChild<QComboBox*>(QStringLiteral("iconCombo"))->count(), 933);
                dialog.reject();
            }));
        // Items keep icons the new font lacks.
        QCOMPARE(Committed()[1].icon, std::u16string(u"envelope"));
    }

    void inlineSvgFlag()
    {
        page_ = std::make_unique<CGeneralPage>();
        // Set before show(), and not through Open, which has no parameter for it. The flag is a
        // number, 1 for checked and 0 for cleared.
        page_->inlineSvgIcons = 1;
        page_->show();
        QVERIFY(QTest::qWaitForWindowExposed(page_.get()));
        auto* check = page_->findChild<QCheckBox*>(QStringLiteral("inlineSvgCheck"));
        QVERIFY(check->isChecked());
        // On the box itself: the check box spans the group, its label does not.
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
        page_->Commit();
        QCOMPARE(page_->inlineSvgIcons, 0);
    }
};

QTEST_MAIN(GeneralPageTest)
#include "generalpage_test.moc"

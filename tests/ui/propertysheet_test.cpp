/*
 * Drives the menu's property sheet with mouse clicks and keystrokes and checks what reaches the
 * menu object behind it. The usual path is MakeObject, then Run with a script that works on the
 * open sheet and closes it, then a comparison of the object's fields or its serialized bytes.
 * ChangeEverything is the shared long edit, discarded in one test and confirmed with OK in
 * another. The two Help tests load the built module with dlopen instead and choose its opener
 * through the CORVANE_OPENER environment variable, which is process-wide and has to be unset again
 * afterwards.
 */
#include "dialogdriver.h"
#include "extension/vantrelextension.h"
#include "sdk/archive.h"
#include "sdk/entrypoints.h"
#include "ui/colorpicker.h"
#include "ui/colorpopup.h"
#include "ui/generalpage.h"
#include "ui/menuitemdialog.h"
#include "ui/properties.h"
#include "ui/propertysheet.h"
#include "ui/stylepage.h"
#include "ui/updownedit.h"
#include "uitestsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>

#include <cstdint>
#include <vector>

using namespace corvane;
using namespace corvane::ui;
using namespace corvane::ui::testing;
using extension::CVantrelExtension;
using model::CMenuItem;

namespace {

// The sheet must leave this structure alone: okNeverChangesTheHostsFoldersSiteOrEasing holds on to
// the first page node and reads "./index.html" from it after OK.
const std::u16string kSite = uR"(<site><page name="Home" url="./index.html" current_page="true">
<bookmark name="top"/></page><page name="about" url="./about.html"/></site>)";

// Serializes the object in store mode into a fresh vector. Comparing the result from before and
// after a run of the sheet shows a change in whatever Serialize writes, including fields that the
// test does not name.
std::vector<std::uint8_t> Bytes(CVantrelExtension& object)
{
    std::vector<std::uint8_t> bytes;
    sdk::Archive archive(bytes, sdk::Archive::Mode::Store);
    object.Serialize(archive);
    return bytes;
}

// Item(u"child") has "child" as both text and textCopy and "./child.html" as its url; the other
// fields keep what a new CMenuItem starts with.
CMenuItem Item(const char16_t* text)
{
    CMenuItem item;
    item.text = text;
    item.textCopy = text;
    item.url = u"./" + std::u16string(text) + u".html";
    return item;
}

// The default menu with a sub-tree below Facebook, three levels deep.
void AddSubItems(CVantrelExtension& object)
{
    // The child is complete down to great-grandchild before it goes into items[1], the Facebook
    // item. Facebook then holds child and second child, and child leads on to grandchild and
    // great-grandchild.
    CMenuItem child = Item(u"child");
    child.children.Append(Item(u"grandchild"));
    child.children[0].children.Append(Item(u"great-grandchild"));
    object.items[1].children.Append(child);
    object.items[1].children.Append(Item(u"second child"));
}

// Sends a click to the middle of the tab instead of setting the index, so that the sheet's own
// handling of leaving a page runs. The sheet may refuse the change, so callers that expect this
// look at currentIndex() afterwards.
void ClickTab(CMenuPropertySheet& sheet, int index)
{
    QTabBar* bar = sheet.Tabs()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

// Finds a control by object name at any depth below page. The result is null if no child has that
// name or the one that has it is not a T. Callers use it without a check, so the names here and in
// the pages have to agree.
template <typename T> T* In(QWidget& page, const char* name)
{
    return page.findChild<T*>(QLatin1String(name));
}

// The click lands in the middle of the button and takes the same route as a user's, so a disabled
// button ignores it.
void Press(QWidget& page, const char* button)
{
    QTest::mouseClick(In<QPushButton>(page, button), Qt::LeftButton);
}

// Replaces a field's text by keystrokes, so that the field reacts as it does to a user. The field
// is either a line edit or a compound control such as CUpDownEdit, whose inner line edit is looked
// up. The old text is selected and removed first; otherwise the new text would be added to it.
void Type(QWidget* field, const QString& text)
{
    QLineEdit* edit =
        qobject_cast<QLineEdit*>(field) ? qobject_cast<QLineEdit*>(field) : field->findChild<QLineEdit*>();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// Picks a cell of a colour picker's grid with the keyboard: from no highlight Right goes to the
// custom box and then cell by cell.
void PickColor(CColorPicker& picker, int cell)
{
    QTest::mouseClick(&picker, Qt::LeftButton);
    // Cell n takes n + 2 presses of Right: one to reach the custom box, one to reach cell 0 and n
    // more. For cell 20 the loop runs from 0 to 21, which makes 22 presses.
    for (int i = 0; i <= cell + 1; ++i)
        QTest::keyClick(picker.Popup(), Qt::Key_Right);
    QTest::keyClick(picker.Popup(), Qt::Key_Return);
}

// Edits everything the sheet offers: items added, edited, deleted and moved, the icon font and inline
// flag, and every style field.
void ChangeEverything(CMenuPropertySheet& sheet)
{
    // A QVERIFY that fails in here returns from this function only. The calling script goes on
    // unless it asks QTest::currentTestFailed().
    CGeneralPage& general = sheet.General();
    auto* tree = In<QTreeWidget>(general, "itemTree");
    // Only the link kind is picked in the new item's dialog. The item keeps its default text,
    // Item1, and ends up last in the list.
    QVERIFY(WithModal<CMenuItemDialog>([&] { Press(general, "addButton"); },
                                       [](CMenuItemDialog& dialog) {
                                           QVERIFY(PickEntry(
                                               *dialog.findChild<QComboBox*>(QStringLiteral("linkKindCombo")),
                                               QStringLiteral("External web address")));
                                           QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
                                       }));
    // Edit, delete and up act on the entry selected in the tree, so a click on the entry comes
    // before each of them.
    QVERIFY(ClickEntry(*tree, QStringLiteral("Facebook")));
    QVERIFY(WithModal<CMenuItemDialog>(
        [&] { Press(general, "editButton"); },
        [](CMenuItemDialog& dialog) {
            Type(dialog.findChild<QLineEdit*>(QStringLiteral("textEdit")), QStringLiteral("Faces"));
            QVERIFY(PickEntry(*dialog.findChild<QComboBox*>(QStringLiteral("linkKindCombo")),
                              QStringLiteral("Email address")));
            QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        }));
    // This entry lies two levels below Facebook, by now called Faces, so deleting is tried inside
    // a sub-tree as well as at the top level.
    QVERIFY(ClickEntry(*tree, QStringLiteral("grandchild")));
    Press(general, "deleteButton");
    QVERIFY(ClickEntry(*tree, QStringLiteral("Email")));
    Press(general, "deleteButton");
    // With Email gone the top level reads Faces, Instagram, Twitter, YouTube, Item1. One step up
    // puts Twitter before Instagram, the order that okWritesTheChanges looks for.
    QVERIFY(ClickEntry(*tree, QStringLiteral("Twitter")));
    Press(general, "upButton");
    QVERIFY(PickEntry(*In<QComboBox>(general, "iconFontCombo"), QStringLiteral("Material Icons")));
    auto* inlineSvg = In<QCheckBox>(general, "inlineSvgCheck");
    // The click goes near the left edge, onto the box itself. The middle of a check box that is
    // wider than its label can lie outside the area that reacts to the mouse.
    QTest::mouseClick(inlineSvg, Qt::LeftButton, {}, QPoint(6, inlineSvg->height() / 2));
    // Pasting replaces the whole list and drops the sub-items, so this pair has to follow the step
    // on grandchild; after a paste that entry would no longer be there to click.
    Press(general, "copyButton");
    Press(general, "pasteButton");

    ClickTab(sheet, 1);
    CStylePage& style = sheet.Style();
    // okWritesTheChanges expects the picks from these lists back as numbers: 3 for bottom-right, 3
    // for bold italic and 2 for right.
    QVERIFY(PickEntry(*In<QComboBox>(style, "positionCombo"), QStringLiteral("bottom-right")));
    // The three cells differ because okWritesTheChanges checks that the text colour is neither the
    // background colour nor the hover colour.
    PickColor(*In<CColorPicker>(style, "backgroundPicker"), 20);
    PickColor(*In<CColorPicker>(style, "textPicker"), 30);
    PickColor(*In<CColorPicker>(style, "textHoverPicker"), 40);
    QVERIFY(PickEntry(*In<QComboBox>(style, "fontCombo"), QStringLiteral("DejaVu Serif")));
    QVERIFY(PickEntry(*In<QComboBox>(style, "sizeCombo"), QStringLiteral("36")));
    QVERIFY(PickEntry(*In<QComboBox>(style, "styleCombo"), QStringLiteral("bold italic")));
    QVERIFY(PickEntry(*In<QComboBox>(style, "alignCombo"), QStringLiteral("right")));
    Type(In<QLineEdit>(style, "zIndexEdit"), QStringLiteral("5"));
    Type(In<QLineEdit>(style, "widthBasisEdit"), QStringLiteral("6"));
    // Zero is a valid duration and has to come back as 0.
    Type(In<CUpDownEdit>(style, "durationEdit"), QStringLiteral("0"));
    Type(In<CUpDownEdit>(style, "hoverEdit"), QStringLiteral("1234"));
    auto* accessible = In<QCheckBox>(style, "accessibleCheck");
    // This click has to come before the typing below: the two label fields are disabled while the
    // box is off, and a disabled line edit takes no keys.
    QTest::mouseClick(accessible, Qt::LeftButton, {}, QPoint(6, accessible->height() / 2));
    Type(In<QLineEdit>(style, "toggleLabelEdit"), QStringLiteral("Site menu"));
    Type(In<QLineEdit>(style, "navLabelEdit"), QStringLiteral("Main"));
    auto* isolated = In<QCheckBox>(style, "isolatedCheck");
    QTest::mouseClick(isolated, Qt::LeftButton, {}, QPoint(6, isolated->height() / 2));
    // Leaving the page commits it into the copies; only OK would write them back.
    ClickTab(sheet, 0);
    // The commit shows in the page's copies at once: the typed "0" has become the number 0 and
    // "bold italic" the number 3. The object itself is compared by the callers, after the sheet
    // has closed.
    QCOMPARE(style.values.duration, 0);
    QCOMPARE(style.values.fontStyle, 3);
}

} // namespace

// QTest calls init and cleanup around every test function and every data row, so each one starts
// with its own profile, font library folder and host window. MakeObject reads library_ and Run
// reads host_, so both are of use only between those two calls.
class PropertySheetTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TemporaryProfile> profile_;
    std::unique_ptr<QTemporaryDir> library_;
    std::unique_ptr<QWidget> host_;

    // A menu as the host sets one up: sub-items, a site structure and an icon font library.
    std::unique_ptr<CVantrelExtension> MakeObject()
    {
        auto object = std::make_unique<CVantrelExtension>();
        AddSubItems(*object);
        object->SetSiteStructure(kSite);
        // The library folder is handed over with a closing slash, which QTemporaryDir::path() does
        // not include.
        object->SetFontLibraryFolder(library_->path().toStdU16String() + u"/",
                                     QStringLiteral(CORVANE_FONT_AWESOME).toStdU16String());
        // The sheet is expected to leave easing alone. With 9 set here,
        // okNeverChangesTheHostsFoldersSiteOrEasing can check that it is still there after OK.
        object->easing = 9;
        return object;
    }

    // Runs the sheet over the host window as the host's Properties call does.
    bool Run(CVantrelExtension& object, const std::function<void(CMenuPropertySheet&)>& script)
    {
        // The first lambda opens the sheet, and the script works on it while it is up. Callers
        // wrap the result in QVERIFY, because assertions inside a script cannot report that the
        // script was not run.
        return WithModal<CMenuPropertySheet>([&] { ShowPropertySheet(object, host_.get()); }, script);
    }

private slots:
    void init()
    {
        profile_ = std::make_unique<TemporaryProfile>();
        library_ = std::make_unique<QTemporaryDir>();
        // This sub-folder of the library is what lets the tests pick "Material Icons" from the
        // icon font list.
        QDir(library_->path()).mkdir(QStringLiteral("Material Icons"));
        host_ = std::make_unique<QWidget>();
        host_->setWindowTitle(QStringLiteral("Host"));
        host_->resize(640, 480);
        host_->show();
    }
    void cleanup()
    {
        // The members go in the reverse order of init: the window first, the profile last.
        host_.reset();
        library_.reset();
        profile_.reset();
    }

    void sheetHasTwoPagesAndHelp()
    {
        auto object = MakeObject();
        QVERIFY(Run(*object, [&](CMenuPropertySheet& sheet) {
            QCOMPARE(sheet.windowTitle(), QStringLiteral("Corvane Menu"));
            QCOMPARE(sheet.parentWidget(), host_.get());
            QCOMPARE(sheet.Tabs()->count(), 2);
            QCOMPARE(sheet.Tabs()->tabText(0), QStringLiteral("General"));
            QCOMPARE(sheet.Tabs()->tabText(1), QStringLiteral("Style"));
            QCOMPARE(sheet.Tabs()->currentIndex(), 0);
            QVERIFY(sheet.Buttons()->button(QDialogButtonBox::Ok));
            QVERIFY(sheet.Buttons()->button(QDialogButtonBox::Cancel));
            QVERIFY(sheet.Buttons()->button(QDialogButtonBox::Help));
            // Changes reach the object through OK alone, so there must be no Apply button.
            QVERIFY(!sheet.Buttons()->button(QDialogButtonBox::Apply));
            SaveScreenshot(sheet, QStringLiteral("general-page"));
            ClickTab(sheet, 1);
            SaveScreenshot(sheet, QStringLiteral("style-page"));
            sheet.reject();
        }));
    }

    // The keyboard starts in the item tree and goes through the page shown, then OK, Cancel and Help, then
    // the page tabs and round again; Enter on a colour button presses OK as it does in every field.
    void keyboardOrderAndEnter()
    {
        auto object = MakeObject();
        QVERIFY(Run(*object, [&](CMenuPropertySheet& sheet) {
            QTabBar* tabs = sheet.Tabs()->tabBar();
            const QList<QWidget*> buttons{sheet.Buttons()->button(QDialogButtonBox::Ok),
                                          sheet.Buttons()->button(QDialogButtonBox::Cancel),
                                          sheet.Buttons()->button(QDialogButtonBox::Help)};
            QWidget* tree = In<QWidget>(sheet.General(), "itemTree");
            // The tree gets the focus only once the window is active, which can take a few turns
            // of the event loop, so this waits instead of comparing at once.
            QTRY_COMPARE(QApplication::focusWidget(), tree);
            for (QWidget* page :
                 {static_cast<QWidget*>(&sheet.General()), static_cast<QWidget*>(&sheet.Style())}) {
                // Round the sheet once from the tab bar: the page's controls, the buttons, the tab bar.
                QList<QWidget*> visited;
                // The walk ends when Tab reaches the tab bar; 60 steps is the limit in case it
                // does not. The isEmpty() test comes first because last() needs an element. It
                // also lets the second round, which starts on the tab bar, take its first step.
                for (int step = 0; step < 60 && (visited.isEmpty() || visited.last() != tabs); ++step) {
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                    visited.append(QApplication::focusWidget());
                }
                QCOMPARE(visited.last(), tabs);
                QVERIFY(visited.size() > 4);
                // The list must end with OK, Cancel, Help and the tab bar. With 12 entries, 0 to 7
                // are the page's controls, 8 to 10 the buttons and 11 the tab bar. The size check
                // above makes sure that at least one control of the page was visited.
                QCOMPARE(visited.mid(visited.size() - 4, 3), buttons);
                for (QWidget* control : visited.mid(0, visited.size() - 4))
                    QVERIFY2(page->isAncestorOf(control), qPrintable(control->objectName()));
                if (page == &sheet.General()) {
                    // The first round began on the tree, so visited does not show what follows the
                    // tab bar. One more Tab closes the circle, and Shift+Tab goes back over the
                    // same step. Right on the tab bar then shows the Style page and leaves the
                    // focus on the bar for the second round.
                    QTest::keyClick(tabs, Qt::Key_Tab);
                    QCOMPARE(QApplication::focusWidget(), tree);
                    QTest::keyClick(tree, Qt::Key_Backtab, Qt::ShiftModifier);
                    QCOMPARE(QApplication::focusWidget(), tabs);
                    QTest::keyClick(tabs, Qt::Key_Right);
                    QCOMPARE(sheet.Tabs()->currentWidget(), &sheet.Style());
                }
            }
            auto* picker = In<CColorPicker>(sheet.Style(), "backgroundPicker");
            picker->setFocus(Qt::TabFocusReason);
            QTest::keyClick(picker, Qt::Key_Return);
            // A null Popup() means that Return did not open the colour grid. The sheet has to
            // close instead, with the same result as OK.
            QVERIFY(!picker->Popup());
            QTRY_VERIFY(!sheet.isVisible());
            QCOMPARE(sheet.result(), int(QDialog::Accepted));
        }));
    }

    void cancelLeavesTheObjectByteIdentical_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << "cancel";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("window frame") << "close";
    }

    void cancelLeavesTheObjectByteIdentical()
    {
        QFETCH(QString, how);
        auto object = MakeObject();
        // Both copies are taken before the sheet opens. The bytes cover what Serialize writes, the
        // list what the comparison of menu items covers.
        const std::vector<std::uint8_t> before = Bytes(*object);
        const model::MenuItemList items = object->items;
        QVERIFY(Run(*object, [&](CMenuPropertySheet& sheet) {
            ChangeEverything(sheet);
            // A QVERIFY that failed in ChangeEverything left only that function. Going on from a
            // half-edited sheet would add failures that hide the first one.
            if (QTest::currentTestFailed())
                return;
            if (how == QLatin1String("cancel"))
                QTest::mouseClick(sheet.Buttons()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
            else if (how == QLatin1String("escape"))
                QTest::keyClick(&sheet, Qt::Key_Escape);
            else
                sheet.close();
            QVERIFY(!sheet.isVisible());
        }));
        QVERIFY(Bytes(*object) == before);
        QVERIFY(object->items == items);
    }

    void okWritesTheChanges()
    {
        auto object = MakeObject();
        QVERIFY(Run(*object, [&](CMenuPropertySheet& sheet) {
            ChangeEverything(sheet);
            QTest::mouseClick(sheet.Buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        }));
        // Copy and Paste last replaced the items by their top level, without colours or sub-items.
        QCOMPARE(object->items.GetCount(), std::size_t(5));
        QCOMPARE(object->items[0].text, std::u16string(u"Faces"));
        // The link kind was switched to an email address without typing one, which leaves the bare
        // scheme.
        QCOMPARE(object->items[0].url, std::u16string(u"mailto:"));
        QCOMPARE(object->items[1].text, std::u16string(u"Twitter"));
        QCOMPARE(object->items[2].text, std::u16string(u"Instagram"));
        QCOMPARE(object->items[4].text, std::u16string(u"Item1"));
        QCOMPARE(object->iconFontName, std::u16string(u"Material Icons"));
        QCOMPARE(object->inlineSvgIcons, 1);
        QCOMPARE(object->position, 3);
        QCOMPARE(object->fontName, std::u16string(u"DejaVu Serif"));
        QCOMPARE(object->fontSize, 36);
        QCOMPARE(object->fontStyle, 3);
        QCOMPARE(object->textAlign, 2);
        QCOMPARE(object->zIndex, std::u16string(u"5"));
        QCOMPARE(object->widthBasis, std::u16string(u"6"));
        QCOMPARE(object->duration, 0);
        QCOMPARE(object->hoverTransition, 1234);
        // The colours were picked by cell number, so no exact value is compared. It is enough that
        // the text colour differs from the background and from the hover text.
        QVERIFY(object->backgroundColor != object->textColor && object->textColor != object->textHoverColor);
        // The options are stored as string entries, with "1" for a checked box. Comparing the
        // whole map also shows that no other key was added.
        const sdk::StringMap accessible = {{u"corvane.accessible", u"1"},
                                           {u"corvane.toggleLabel", u"Site menu"},
                                           {u"corvane.navLabel", u"Main"},
                                           {u"corvane.isolated", u"1"}};
        QVERIFY(object->breakpointData == accessible);
    }

    // The option lives in breakpointData entries: a sheet confirmed without turning it on adds none, and
    // turning it off again removes the entry while a breakpoint's entry stays.
    void accessibleOptionEntries()
    {
        auto object = MakeObject();
        // The key "768" belongs to a breakpoint and shares the map with the option's keys, which
        // start with "corvane.".
        object->breakpointData = {{u"768", u"narrow"}};
        QVERIFY(Run(*object, [](CMenuPropertySheet& sheet) {
            // OK writes the Style page's fields only if the page has been opened. This click makes
            // the first run test that writing with the box off adds no entry.
            ClickTab(sheet, 1);
            QVERIFY(!In<QLineEdit>(sheet.Style(), "toggleLabelEdit")->isEnabled());
            QVERIFY(!In<QLineEdit>(sheet.Style(), "navLabelEdit")->isEnabled());
            QTest::mouseClick(sheet.Buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        }));
        QVERIFY(object->breakpointData == sdk::StringMap({{u"768", u"narrow"}}));

        // The second run starts with the option already on. Clearing the box has to disable the
        // label field at once and to remove the entry on OK.
        object->breakpointData[u"corvane.accessible"] = u"1";
        QVERIFY(Run(*object, [](CMenuPropertySheet& sheet) {
            ClickTab(sheet, 1);
            auto* check = In<QCheckBox>(sheet.Style(), "accessibleCheck");
            QVERIFY(check->isChecked());
            QVERIFY(In<QLineEdit>(sheet.Style(), "toggleLabelEdit")->isEnabled());
            QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
            QVERIFY(!In<QLineEdit>(sheet.Style(), "toggleLabelEdit")->isEnabled());
            QTest::mouseClick(sheet.Buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        }));
        QVERIFY(object->breakpointData == sdk::StringMap({{u"768", u"narrow"}}));
    }

    // The contrast notes measure what the pages hold now: the General page's items as edited, the
    // Style page's text colours as picked.
    void contrastNotesFollowTheEdits()
    {
        auto object = MakeObject();
        QVERIFY(Run(*object, [](CMenuPropertySheet& sheet) {
            auto* tree = In<QTreeWidget>(sheet.General(), "itemTree");
            QVERIFY(ClickEntry(*tree, QStringLiteral("Email")));
            QVERIFY(WithModal<CMenuItemDialog>([&] { Press(sheet.General(), "editButton"); },
                                               [](CMenuItemDialog& dialog) {
                                                   // The dialog's note covers this one item, so it
                                                   // names none; the second line is the remark for
                                                   // ratios below 4.5:1.
                                                   QCOMPARE(In<QLabel>(dialog, "contrastValue")->text(),
                                                            QStringLiteral("text 1.81:1, hover 1.90:1\n"
                                                                           "below 4.5:1, hard to read"));
                                                   dialog.reject();
                                               }));
            // Email was the lowest with 1.81:1. Once it is deleted, the Style page's note has to
            // name the next lowest, Facebook with 3.03:1, although nothing has been written to the
            // object yet.
            Press(sheet.General(), "deleteButton");
            ClickTab(sheet, 1);
            auto* note = In<QLabel>(sheet.Style(), "contrastValue");
            QCOMPARE(note->text(), QStringLiteral("text 3.03:1 (Facebook), hover 3.00:1 (Facebook)\n"
                                                  "below 4.5:1, hard to read"));
            // Black text: the darkest item is the lowest now.
            auto* text = In<CColorPicker>(sheet.Style(), "textPicker");
            text->SetColor(0x000000);
            // The colour was set in code and not picked in the popup, so the test emits the signal
            // itself for the page to react to.
            emit text->ColorChosen(0x000000);
            // Only the start of the note is compared, which leaves out the hover ratio; the hover
            // text gets its new colour further down.
            QVERIFY(note->text().startsWith(QStringLiteral("text 1.79:1 (YouTube)")));
            // The item dialog measures the hover text against its item's own hover colour.
            auto* hover = In<CColorPicker>(sheet.Style(), "textHoverPicker");
            hover->SetColor(0x000000);
            emit hover->ColorChosen(0x000000);
            ClickTab(sheet, 0);
            QVERIFY(ClickEntry(*tree, QStringLiteral("Facebook")));
            QVERIFY(WithModal<CMenuItemDialog>(
                [&] { Press(sheet.General(), "editButton"); },
                [](CMenuItemDialog& dialog) {
                    // Taking the first section keeps the line with the ratios and leaves out a
                    // remark that may follow on the next line.
                    QCOMPARE(In<QLabel>(dialog, "contrastValue")->text().section(QLatin1Char('\n'), 0, 0),
                             QStringLiteral("text 6.92:1, hover 4.17:1"));
                    dialog.reject();
                }));
            sheet.reject();
        }));
    }

    void okWithoutOpeningStyleKeepsItsFields()
    {
        auto object = MakeObject();
        // These values are unlike those the page would write: the next test shows that an opened
        // Style page turns position 7 into -1. Equal bytes after OK therefore show that an
        // unopened page writes nothing.
        object->position = 7;
        object->fontStyle = 9;
        object->textAlign = -4;
        object->fontSize = 17;
        object->fontName = u"No Such Font";
        object->duration = 20000;
        const std::vector<std::uint8_t> before = Bytes(*object);
        QVERIFY(Run(*object, [](CMenuPropertySheet& sheet) {
            QTest::mouseClick(sheet.Buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        }));
        // Nothing was touched, and the General page rebuilds the same items: the same bytes.
        QVERIFY(Bytes(*object) == before);
    }

    void okAfterOpeningStyleWritesWhatItShows()
    {
        auto object = MakeObject();
        object->position = 7;
        object->fontSize = 17;
        object->fontName = u"No Such Font";
        QVERIFY(Run(*object, [](CMenuPropertySheet& sheet) {
            ClickTab(sheet, 1);
            // The list shows the font name with a remark added. The object has to get the bare
            // name back, without " (not installed)".
            QCOMPARE(In<QComboBox>(sheet.Style(), "fontCombo")->currentText(),
                     QStringLiteral("No Such Font (not installed)"));
            QTest::mouseClick(sheet.Buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        }));
        // Position 7 matches no entry of the list and comes back as -1, whereas the size 17 and
        // the unknown font name are kept.
        QCOMPARE(object->position, -1);
        QCOMPARE(object->fontSize, 17);
        QCOMPARE(object->fontName, std::u16string(u"No Such Font"));
    }

    void okAfterDeletingEveryItemLeavesNone()
    {
        auto object = MakeObject();
        QVERIFY(Run(*object, [](CMenuPropertySheet& sheet) {
            auto* tree = In<QTreeWidget>(sheet.General(), "itemTree");
            for (const char* text : {"Email", "Facebook", "Instagram", "Twitter", "YouTube"}) {
                // Each entry is clicked anew, since the deletion before it removed the selected
                // one. Facebook has to take its sub-items along, or the list would not be empty at
                // the end.
                QVERIFY(ClickEntry(*tree, QString::fromLatin1(text)));
                Press(sheet.General(), "deleteButton");
            }
            QTest::mouseClick(sheet.Buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        }));
        QVERIFY(object->items.IsEmpty());
    }

    void subItemsNeverShownAreKeptThroughOk()
    {
        auto object = MakeObject();
        const model::MenuItemList items = object->items;
        QVERIFY(Run(*object, [](CMenuPropertySheet& sheet) {
            auto* tree = In<QTreeWidget>(sheet.General(), "itemTree");
            // Without Qt::MatchRecursive, findItems searches only the top level of the tree. If it
            // finds nothing there, value() returns its second argument, the second child of the
            // root entry, which is Facebook just as it is items[1].
            QVERIFY(!tree->findItems(QStringLiteral("Facebook"), Qt::MatchExactly)
                         .value(0, tree->topLevelItem(0)->child(1))
                         ->isExpanded());
            QTest::mouseClick(sheet.Buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        }));
        QVERIFY(object->items == items);
        // Follows the chain that AddSubItems built, three levels below Facebook.
        QCOMPARE(object->items[1].children[0].children[0].children[0].text,
                 std::u16string(u"great-grandchild"));
    }

    void copyThenPasteIntoAnotherObject()
    {
        auto source = MakeObject();
        // An email address, a link target and a file name with a space are set here, so that the
        // loop at the end shows whether each of them survives copying.
        source->items[0].url = u"mailto:someone@example.org";
        source->items[2].target = u"_blank";
        source->items[3].url = u"file:///home/me/price list.pdf";
        QVERIFY(Run(*source, [](CMenuPropertySheet& sheet) {
            Press(sheet.General(), "copyButton");
            // Copying does not depend on OK: the list has to stay available after this sheet is
            // rejected and for another object's sheet.
            sheet.reject();
        }));

        auto target = std::make_unique<CVantrelExtension>();
        // Starting with a single item tells replacing from appending: pasting the five source
        // items must give five, not six.
        target->items.Resize(1);
        QVERIFY(Run(*target, [](CMenuPropertySheet& sheet) {
            QVERIFY(In<QPushButton>(sheet.General(), "pasteButton")->isEnabled());
            Press(sheet.General(), "pasteButton");
            QTest::mouseClick(sheet.Buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        }));
        QCOMPARE(target->items.GetCount(), source->items.GetCount());
        for (std::size_t i = 0; i < target->items.GetCount(); ++i) {
            // Pasting is expected to bring the source item without its colour, which falls back to
            // that of a new CMenuItem, and without its children.
            CMenuItem expected = source->items[i];
            expected.color = CMenuItem().color;
            expected.children.RemoveAll();
            QVERIFY2(target->items[i] == expected, qPrintable(QString::fromStdU16String(expected.text)));
        }
    }

    void okNeverChangesTheHostsFoldersSiteOrEasing()
    {
        auto object = MakeObject();
        const std::u16string library = object->fontLibraryFolder;
        const std::u16string fontAwesome = object->fontAwesomeFolder;
        // The node's address serves as a mark: had OK put another document in place, the first
        // child would be a different node. The address is compared before the attribute is read
        // through it, so a failed comparison ends the test before the old pointer is used.
        const sdk::XmlNode* page = object->siteStructure.GetRoot()->GetFirstChild();
        QVERIFY(Run(*object, [](CMenuPropertySheet& sheet) {
            QVERIFY(PickEntry(*In<QComboBox>(sheet.General(), "iconFontCombo"),
                              QStringLiteral("Material Icons")));
            // With this click both pages take part in the OK: General with a new icon font, Style
            // because it has been shown.
            ClickTab(sheet, 1);
            QTest::mouseClick(sheet.Buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        }));
        QCOMPARE(object->iconFontName, std::u16string(u"Material Icons"));
        QCOMPARE(object->fontLibraryFolder, library);
        QCOMPARE(object->fontAwesomeFolder, fontAwesome);
        QCOMPARE(object->easing, 9);
        QCOMPARE(object->siteStructure.GetRoot()->GetFirstChild(), page);
        QCOMPARE(sdk::XmlDocument::GetAttribute(page, u"url"), std::u16string(u"./index.html"));
    }

    void timingWithoutAnIntegerKeepsTheSheetOpen()
    {
        auto object = MakeObject();
        QVERIFY(Run(*object, [](CMenuPropertySheet& sheet) {
            ClickTab(sheet, 1);
            auto* duration = In<CUpDownEdit>(sheet.Style(), "durationEdit");
            Type(duration, QStringLiteral("abc"));
            QCOMPARE(MessageShownBy([&] { ClickTab(sheet, 0); }), QStringLiteral("Please enter an integer."));
            // A refusal keeps the Style page in front: the index is still 1 after the click on tab
            // 0.
            QCOMPARE(sheet.Tabs()->currentIndex(), 1);
            QCOMPARE(MessageShownBy([&] {
                         QTest::mouseClick(sheet.Buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
                     }),
                     QStringLiteral("Please enter an integer."));
            QVERIFY(sheet.isVisible());
            // The page's focusWidget() names the child that has the focus within it, even while
            // the window is inactive. It is expected to be the up-down edit itself, not the line
            // edit inside it.
            QCOMPARE(sheet.Style().focusWidget(), duration);
            Type(duration, QStringLiteral("0"));
            QTest::mouseClick(sheet.Buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
            QVERIFY(!sheet.isVisible());
        }));
        QCOMPARE(object->duration, 0);
    }

    // Whichever way the sheet refuses a field, leaving the page or OK, the field's whole text is selected,
    // so that typing replaces it.
    void refusedFieldIsSelectedForRetyping_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("width basis") << "widthBasisEdit"
                                     << "4,8em"
                                     << "Please enter a number of em for the width basis.";
        QTest::newRow("timing, an up-down edit") << "durationEdit"
                                                 << "abc"
                                                 << "Please enter an integer.";
    }

    void refusedFieldIsSelectedForRetyping()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        auto object = MakeObject();
        QVERIFY(Run(*object, [&](CMenuPropertySheet& sheet) {
            ClickTab(sheet, 1);
            auto* control = sheet.Style().findChild<QWidget*>(field);
            // As in Type, the control is either the line edit itself or contains one. The focus is
            // compared with the control, the text and the selection with the line edit.
            QLineEdit* edit = qobject_cast<QLineEdit*>(control) ? qobject_cast<QLineEdit*>(control)
                                                                : control->findChild<QLineEdit*>();
            const std::function<void()> refusals[] = {
                [&] { ClickTab(sheet, 0); },
                [&] { QTest::mouseClick(sheet.Buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton); }};
            // Both ways are tried on the same sheet. The first round leaves "6" in the field, and
            // the second types the refused text over it again.
            for (const auto& refuse : refusals) {
                Type(control, typed);
                QCOMPARE(MessageShownBy(refuse), message);
                // The window system gives the sheet back its activation once the message has closed.
                sheet.activateWindow();
                // While no window of the application is active, QApplication::focusWidget() is
                // null and the keystroke below would have no target.
                QVERIFY(QTest::qWaitForWindowActive(&sheet));
                QCOMPARE(sheet.Style().focusWidget(), control);
                QCOMPARE(edit->selectedText(), typed);
                // The key goes to whatever has the focus and replaces the selection: "4,8em"
                // becomes "6". Had the text not been selected, the 6 would be added to it.
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("6"));
                QCOMPARE(edit->text(), QStringLiteral("6"));
            }
            // Both fields accept the "6" now in them, so this OK closes the sheet.
            QTest::mouseClick(sheet.Buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
            QVERIFY(!sheet.isVisible());
        }));
        if (field == QLatin1String("widthBasisEdit"))
            QCOMPARE(object->widthBasis, std::u16string(u"6"));
        else
            QCOMPARE(object->duration, 6);
    }

    void helpOpensThePdfBesideTheModule()
    {
        const QString module = QStringLiteral(CORVANE_BINARY_DIR "/CorvaneMenu.uvtx");
        QVERIFY(QFile::exists(module));
        QTemporaryDir folder;
        const QString record = folder.filePath(QStringLiteral("opened"));
        const QString opener = folder.filePath(QStringLiteral("opener"));
        QFile script(opener);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The script writes its first argument to a temporary file beside itself and then renames
        // that file to the record. The test waits for the record to exist and reads it at once, so
        // it must not appear before it is complete.
        script.write("#!/bin/sh\nprintf '%s' \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" \"" + record.toUtf8() +
                     "\"\n");
        script.close();
        // The opener is started as a program, so the file needs execute permission, which a newly
        // written file does not have.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Set before the module is loaded, so that it is in place whenever the module reads it.
        qputenv("CORVANE_OPENER", opener.toUtf8());

        // RTLD_LOCAL keeps the module's symbols out of the lookup for libraries loaded later, and
        // RTLD_NOW makes an unresolved function fail here, where dlerror() can tell its name.
        void* handle = dlopen(module.toUtf8().constData(), RTLD_NOW | RTLD_LOCAL);
        QVERIFY2(handle, dlerror());
        auto create =
            reinterpret_cast<sdk::ExtensionInterface* (*)()>(dlsym(handle, "CreateExtensionObject"));
        // The object is created inside the module, so it goes back to the module's own function
        // and not to delete.
        auto destroy =
            reinterpret_cast<void (*)(sdk::ExtensionInterface*)>(dlsym(handle, "DeleteExtensionObject"));
        QVERIFY(create && destroy);
        sdk::ExtensionInterface* object = create();
        QVERIFY(object);

        // The module's sheet is its own class; the host sees a dialog.
        const bool shown =
            WithModal<QDialog>([&] { object->Properties(host_.get()); },
                               [&](QDialog& sheet) {
                                   QCOMPARE(sheet.windowTitle(), QStringLiteral("Corvane Menu"));
                                   QCOMPARE(sheet.parentWidget(), host_.get());
                                   auto* buttons =
                                       sheet.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
                                   QTest::mouseClick(buttons->button(QDialogButtonBox::Help), Qt::LeftButton);
                                   // The opener runs as a separate process, so its record can
                                   // appear some time after the click; this waits for up to 10
                                   // seconds.
                                   QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 10000);
                                   QVERIFY(sheet.isVisible());
                                   sheet.reject();
                               });
        // The object is destroyed and the variable unset before the result is checked, because a
        // failing QVERIFY returns from the test at once.
        destroy(object);
        qunsetenv("CORVANE_OPENER");
        QVERIFY(shown);

        QFile opened(record);
        QVERIFY(opened.open(QIODevice::ReadOnly));
        const QString path = QString::fromUtf8(opened.readAll());
        // The script wrote the path without a newline, so the text is compared as read. The
        // expected path is cleaned because an extra slash or ".." in the build folder's name would
        // make the strings differ.
        QCOMPARE(path, QDir::cleanPath(QStringLiteral(CORVANE_BINARY_DIR "/CorvaneMenu.pdf")));
#ifdef CORVANE_HELP_DOCUMENT_BUILT
        // The file itself is looked for only in builds that define the macro; the path above is
        // compared in every build.
        QVERIFY2(QFile::exists(path), qPrintable(path));
#endif
    }

    void helpThatCannotOpenTheGuideSaysWhereItIs_data()
    {
        QTest::addColumn<QByteArray>("opener");
        QTest::newRow("missing") << QByteArray("/nonexistent/corvane-opener");
        // This program does start, but it ends at once with a non-zero exit status.
        QTest::newRow("failing") << QByteArray("/bin/false");
    }

    void helpThatCannotOpenTheGuideSaysWhereItIs()
    {
        const QString module = QStringLiteral(CORVANE_BINARY_DIR "/CorvaneMenu.uvtx");
        const QString guide = QDir::cleanPath(QStringLiteral(CORVANE_BINARY_DIR "/CorvaneMenu.pdf"));
        // An opener that cannot start, and one that starts and fails at once.
        QFETCH(QByteArray, opener);
        qputenv("CORVANE_OPENER", opener);
        void* handle = dlopen(module.toUtf8().constData(), RTLD_NOW | RTLD_LOCAL);
        QVERIFY2(handle, dlerror());
        auto create =
            reinterpret_cast<sdk::ExtensionInterface* (*)()>(dlsym(handle, "CreateExtensionObject"));
        auto destroy =
            reinterpret_cast<void (*)(sdk::ExtensionInterface*)>(dlsym(handle, "DeleteExtensionObject"));
        sdk::ExtensionInterface* object = create();
        // Declared outside the script, so that it can be checked after the object is destroyed and
        // the variable unset.
        QString message;
        const bool shown = WithModal<QDialog>(
            [&] { object->Properties(host_.get()); },
            [&](QDialog& sheet) {
                // Two modal windows are nested here, the message on top of the sheet. The sheet
                // still has to be visible once the message is closed.
                message = MessageShownBy([&] {
                    auto* buttons = sheet.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
                    QTest::mouseClick(buttons->button(QDialogButtonBox::Help), Qt::LeftButton);
                });
                QVERIFY(sheet.isVisible());
                sheet.reject();
            });
        destroy(object);
        qunsetenv("CORVANE_OPENER");
        QVERIFY(shown);
        // Only the path is looked for, so the wording around it may change.
        QVERIFY2(message.contains(guide), qPrintable(message));
    }
};

QTEST_MAIN(PropertySheetTest)
#include "propertysheet_test.moc"

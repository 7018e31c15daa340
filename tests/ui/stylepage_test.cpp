/*
 * Opens a style page on chosen values, works its controls as a user would and checks what ends up
 * in the page's values. A test fills a Fields, passes it to Open, and then edits the controls,
 * which it finds by object name. Commit is the step that matters: it either writes the controls
 * back to the values and returns true, or shows a message and returns false. The current page is
 * shared through page_, so a test has to call Open before it uses the lookup helpers.
 */
#include "dialogdriver.h"
#include "ui/colorpicker.h"
#include "ui/colorpopup.h"
#include "ui/fontcombobox.h"
#include "ui/stylepage.h"
#include "ui/updownedit.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace corvane::ui;
using namespace corvane::ui::testing;

namespace {

// Starting values for a page; a test changes just the members it is about. They are usable as they
// stand, so a refused Commit can be put down to the test's own edit. The background differs in
// each byte, so swapped colour channels would show.
struct Fields
{
    int position = 1;
    corvane::sdk::Color background = 0x112233;
    corvane::sdk::Color text = 0xFFFFFF;
    corvane::sdk::Color textHover = 0xC8C8C8;
    QString font = QStringLiteral("DejaVu Sans");
    int size = 12;
    int style = 2;
    int align = 1;
    QString zIndex = QStringLiteral("999");
    QString widthBasis = QStringLiteral("4.8");
    int duration = 200;
    int hover = 150;
};

} // namespace

class StylePageTest : public QObject
{
    Q_OBJECT

private:
    // Owns the page under test. The next Open destroys the previous page, so references and
    // control pointers taken from that one must not be used afterwards.
    std::unique_ptr<CStylePage> page_;

    // Values go in before show(), so the page is never shown without them. The result of the wait
    // is dropped: a window that is not exposed in time does not by itself fail the test.
    CStylePage& Open(const Fields& fields)
    {
        page_ = std::make_unique<CStylePage>();
        page_->values.position = fields.position;
        page_->values.backgroundColor = fields.background;
        page_->values.textColor = fields.text;
        page_->values.textHoverColor = fields.textHover;
        page_->values.fontName = fields.font.toStdU16String();
        page_->values.fontSize = fields.size;
        page_->values.fontStyle = fields.style;
        page_->values.textAlign = fields.align;
        page_->values.zIndex = fields.zIndex.toStdU16String();
        page_->values.widthBasis = fields.widthBasis.toStdU16String();
        page_->values.duration = fields.duration;
        page_->values.hoverTransition = fields.hover;
        page_->show();
        (void)QTest::qWaitForWindowExposed(page_.get());
        return *page_;
    }

    // Gives null when the page has no combo box of that object name. Callers use the result
    // unchecked, so the name has to match.
    QComboBox* List(const char* name) const { return page_->findChild<QComboBox*>(QLatin1String(name)); }
    CUpDownEdit* Timing(const char* name) const
    {
        return page_->findChild<CUpDownEdit*>(QLatin1String(name));
    }

    // Sends real key presses to the line edit inside the field, so the edit counts as the user's.
    // Backspace on the selected text clears the field first, which is why an empty text leaves it
    // empty.
    void Type(QWidget* field, const QString& text)
    {
        QLineEdit* edit = field->findChild<QLineEdit*>();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

private slots:
    void confirmingUntouchedWritesEveryCopyBack_data()
    {
        // Qt Test runs the test once per row. The column fontShown is what the list displays,
        // which may differ from the stored font. The rows count on DejaVu Sans and DejaVu Serif
        // being installed.
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("font");
        QTest::addColumn<QString>("fontShown");
        QTest::newRow("listed size") << 12 << "DejaVu Sans"
                                     << "DejaVu Sans";
        QTest::newRow("a size the list lacks") << 17 << "DejaVu Sans"
                                               << "DejaVu Sans";
        QTest::newRow("font in another case") << 12 << "dejavu serif"
                                              << "DejaVu Serif";
        QTest::newRow("font not installed") << 12 << "No Such Font"
                                            << "No Such Font (not installed)";
    }

    void confirmingUntouchedWritesEveryCopyBack()
    {
        QFETCH(int, size);
        QFETCH(QString, font);
        QFETCH(QString, fontShown);
        Fields fields;
        fields.size = size;
        fields.font = font;
        CStylePage& page = Open(fields);
        QCOMPARE(List("sizeCombo")->count(), 26);
        // Only size 17 has no entry, so the list must have no selection for it and must have one
        // for size 12.
        QCOMPARE(List("sizeCombo")->currentIndex() < 0, size == 17);
        QCOMPARE(List("fontCombo")->currentText(), fontShown);
        QVERIFY(page.Commit());
        QCOMPARE(page.values.position, fields.position);
        QCOMPARE(page.values.backgroundColor, fields.background);
        QCOMPARE(page.values.textColor, fields.text);
        QCOMPARE(page.values.textHoverColor, fields.textHover);
        // Compared with the stored font, not the shown one: neither the installed spelling "DejaVu
        // Serif" nor the "(not installed)" suffix may get into the value.
        QCOMPARE(QString::fromStdU16String(page.values.fontName), font);
        // Size 17 must survive although no entry is selected, so Commit cannot simply take the
        // size from the current entry.
        QCOMPARE(page.values.fontSize, size);
        QCOMPARE(page.values.fontStyle, fields.style);
        QCOMPARE(page.values.textAlign, fields.align);
        QCOMPARE(QString::fromStdU16String(page.values.zIndex), fields.zIndex);
        QCOMPARE(QString::fromStdU16String(page.values.widthBasis), fields.widthBasis);
        QCOMPARE(page.values.duration, fields.duration);
        QCOMPARE(page.values.hoverTransition, fields.hover);
    }

    // The page finds its controls by the names the table of persisted values gives them.
    void everyControlTheTableNamesIsOnThePage()
    {
        CStylePage& page = Open(Fields());
        // A row with an empty control name passes, as it has no control to look for. The view's
        // length is handed over because a string_view need not end in a null.
        const auto find = [&](std::string_view control) {
            return control.empty() ||
                   page.findChild<QWidget*>(QString::fromUtf8(control.data(), qsizetype(control.size())));
        };
        for (const corvane::sdk::persisted::Setting& setting : corvane::sdk::persisted::kValues)
            QVERIFY2(find(setting.control), setting.name.data());
        for (const corvane::sdk::persisted::BreakpointOption& option :
             corvane::sdk::persisted::kBreakpointOptions)
            QVERIFY2(find(option.control), option.name.data());
    }

    // An option's text field shows its fallback while empty, and a control follows the check box of the
    // flag its row names, from the start and as the box is toggled.
    void optionControlsFollowTheirRows()
    {
        namespace persisted = corvane::sdk::persisted;
        const auto control = [](CStylePage& page, std::string_view name) {
            return page.findChild<QWidget*>(QString::fromUtf8(name.data(), qsizetype(name.size())));
        };
        CStylePage& page = Open(Fields());
        for (const persisted::BreakpointOption& option : persisted::kBreakpointOptions) {
            // Options that are not flags must be line edits. The cast gives null for another kind
            // of widget, and the check then ends the test before the pointer is used.
            if (!option.flag) {
                auto* line = qobject_cast<QLineEdit*>(control(page, option.control));
                QVERIFY2(line, option.name.data());
                QCOMPARE(line->placeholderText(), QString::fromStdU16String(std::u16string(option.fallback)));
            }
            if (option.enabledBy.empty())
                continue;
            // The option named by enabledBy must itself be in the table, since the result of
            // FindOption is dereferenced at once.
            auto* check =
                qobject_cast<QCheckBox*>(control(page, persisted::FindOption(option.enabledBy)->control));
            QVERIFY2(check, option.name.data());
            // The three states are worked out before the loop starts. An unchecked box gives
            // false, true, false: the first pass tests the state as opened, and the last restores
            // it for later rows that share the box.
            for (bool on : {check->isChecked(), !check->isChecked(), check->isChecked()}) {
                check->setChecked(on);
                QVERIFY2(control(page, option.control)->isEnabled() == on, option.name.data());
            }
        }
    }

    // Unlike an unlisted size or font, an index without an entry is not kept: 7, -2 and 3 all come
    // back as -1, the combo box's index for no selection, although nothing was edited.
    void indexesOutsideTheirListsReadAsNone()
    {
        Fields fields;
        fields.position = 7;
        fields.style = -2;
        fields.align = 3;
        CStylePage& page = Open(fields);
        QCOMPARE(List("positionCombo")->currentIndex(), -1);
        QVERIFY(page.Commit());
        QCOMPARE(page.values.position, -1);
        QCOMPARE(page.values.fontStyle, -1);
        QCOMPARE(page.values.textAlign, -1);
    }

    void pickedEntries()
    {
        CStylePage& page = Open(Fields());
        QVERIFY(PickEntry(*List("styleCombo"), QStringLiteral("bold italic")));
        QVERIFY(PickEntry(*List("positionCombo"), QStringLiteral("bottom-right")));
        QVERIFY(PickEntry(*List("alignCombo"), QStringLiteral("center")));
        QVERIFY(PickEntry(*List("sizeCombo"), QStringLiteral("18")));
        QVERIFY(PickEntry(*List("fontCombo"), QStringLiteral("DejaVu Serif")));
        // The two lists keep their copies current at once.
        QCOMPARE(page.values.fontSize, 18);
        QCOMPARE(QString::fromStdU16String(page.values.fontName), QStringLiteral("DejaVu Serif"));
        // Style, position and alignment are checked after Commit, as the index of the picked
        // entry: "bold italic" is 3, "bottom-right" 3 and "center" 1.
        QVERIFY(page.Commit());
        QCOMPARE(page.values.fontStyle, 3);
        QCOMPARE(page.values.position, 3);
        QCOMPARE(page.values.textAlign, 1);
    }

    void colourButtons()
    {
        CStylePage& page = Open(Fields());
        auto* picker = page.findChild<CColorPicker*>(QStringLiteral("textHoverPicker"));
        QCOMPARE(picker->text(), QStringLiteral("Text Hover"));
        QTest::mouseClick(picker, Qt::LeftButton);
        // The click returns with the popup still open, so the keys can be sent to it one at a
        // time.
        QVERIFY(picker->Popup());
        // From no highlight: the custom box, then the first cell (Black).
        QTest::keyClick(picker->Popup(), Qt::Key_Right);
        QTest::keyClick(picker->Popup(), Qt::Key_Right);
        QTest::keyClick(picker->Popup(), Qt::Key_Return);
        QVERIFY(page.Commit());
        // The page opened with 0xC8C8C8, so black can only come from the pick.
        QCOMPARE(page.values.textHoverColor, corvane::sdk::Color(0x000000));
    }

    void typedTimings_data()
    {
        // In rows that are not accepted the value column is a filler that the test does not read.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("value");
        QTest::newRow("zero") << "0" << true << 0;
        QTest::newRow("above the arrows") << "20000" << true << 20000;
        QTest::newRow("negative") << "-5" << true << -5;
        QTest::newRow("letters") << "abc" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("decimal") << "2.5" << false << 0;
    }

    void typedTimings()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(int, value);
        CStylePage& page = Open(Fields());
        Type(Timing("durationEdit"), typed);
        // Letters and other unusable text stay in the field as typed; they are refused later, not
        // filtered out while typing.
        QCOMPARE(Timing("durationEdit")->Text(), typed);
        QCOMPARE(page.InvalidField() == nullptr, accepted);
        if (accepted) {
            QVERIFY(page.Commit());
            QCOMPARE(page.values.duration, value);
            return;
        }
        // Starts as true so that the check below fails unless Commit really ran and returned
        // false.
        bool committed = true;
        const QString message = MessageShownBy([&] { committed = page.Commit(); });
        QVERIFY(!committed);
        QCOMPARE(message, QStringLiteral("Please enter an integer."));
        // A refused Commit leaves the stored duration at 200 and puts the focus on the field to
        // correct.
        QCOMPARE(page.values.duration, Fields().duration);
        QCOMPARE(page.focusWidget(), Timing("durationEdit"));
    }

    // A typed z-index or width basis the page could not use is refused naming the field; a stored one is
    // kept while it is not edited.
    void unusableZIndexAndWidthBasis()
    {
        Fields stored;
        stored.zIndex = QStringLiteral("top");
        CStylePage& page = Open(stored);
        // "top" is no integer, yet Commit succeeds because the field was not touched.
        QVERIFY(page.Commit());
        QCOMPARE(QString::fromStdU16String(page.values.zIndex), QStringLiteral("top"));

        const struct
        {
            const char* field;
            const char* message;
        } cases[] = {{"zIndexEdit", "Please enter an integer for the z-index."},
                     {"widthBasisEdit", "Please enter a number of em for the width basis."}};
        for (const auto& c : cases) {
            // Each case gets a fresh page, so the first field's edit cannot affect the second.
            // This destroys the page that the reference above names, hence page_ from here on.
            Open(Fields());
            auto* edit = page_->findChild<QLineEdit*>(QLatin1String(c.field));
            edit->setText(QStringLiteral("4,8em"));
            bool committed = true;
            QCOMPARE(MessageShownBy([&] { committed = page_->Commit(); }), QLatin1String(c.message));
            QVERIFY(!committed);
            QCOMPARE(page_->focusWidget(), edit);
            // 12 is valid both as an integer and as a number of em, so one correction serves both
            // cases.
            edit->setText(QStringLiteral("12"));
            QVERIFY(page_->Commit());
        }
    }

    void arrowsStepWithinTheirRange()
    {
        Fields fields;
        fields.duration = 9999;
        fields.hover = 20000;
        CStylePage& page = Open(fields);
        CUpDownEdit* duration = Timing("durationEdit");
        duration->setFocus();
        QTest::keyClick(duration, Qt::Key_Up);
        QCOMPARE(duration->Text(), QStringLiteral("9999"));
        // Two steps down from 9999 give 9998 and then 9997, so the refused step up left nothing
        // behind.
        QTest::keyClick(duration, Qt::Key_Down);
        QTest::keyClick(duration, Qt::Key_Down);
        QCOMPARE(duration->Text(), QStringLiteral("9997"));
        // Beyond the range the arrows start from the nearest end; no thousands separators.
        CUpDownEdit* hover = Timing("hoverEdit");
        QCOMPARE(hover->Text(), QStringLiteral("20000"));
        hover->setFocus();
        // 20000 is first brought down to 9999, and the step then gives 9998 rather than 19999.
        QTest::keyClick(hover, Qt::Key_Down);
        QCOMPARE(hover->Text(), QStringLiteral("9998"));
        QVERIFY(page.Commit());
        QCOMPARE(page.values.duration, 9997);
        QCOMPARE(page.values.hoverTransition, 9998);
    }
};

// Widgets need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(StylePageTest)
#include "stylepage_test.moc"

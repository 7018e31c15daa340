#include "ui/colorpicker.h"
#include "ui/colorpopup.h"
#include "ui/colorvalue.h"
#include "ui/menuitemdialog.h"
#include "ui/namedcolors.h"
#include "uitestsupport.h"

#include <QApplication>
#include <QColorDialog>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <cstdlib>
#include <functional>

using namespace corvane::ui;
using corvane::sdk::Color;

namespace {

// Red sits in the low byte and blue in the third, so 0x00EEF5FF is #FFF5EE.
constexpr Color kSilver = 0x00C0C0C0;
constexpr Color kRed = 0x000000FF;
constexpr Color kBlack = 0x00000000;
constexpr Color kSeaShell = 0x00EEF5FF;
constexpr Color kUnnamed = 0x00563412; // #123456
constexpr int kRedCell = 61;

using Event = QPair<QByteArray, Color>;

// Every notification of a picker, in the order it arrived.
class Recorder
{
public:
    // The lambdas capture this and the connections have no context object, so a Recorder must stay
    // where it was built and outlive the signals it listens for.
    explicit Recorder(CColorPicker& picker)
    {
        QObject::connect(&picker, &CColorPicker::ColorPreview, [this](Color c) {
            events.append({"Preview", c});
        });
        QObject::connect(&picker, &CColorPicker::ColorDropDown, [this](Color c) {
            events.append({"DropDown", c});
        });
        QObject::connect(&picker, &CColorPicker::ColorCloseUp, [this](Color c) {
            events.append({"CloseUp", c});
        });
        QObject::connect(&picker, &CColorPicker::ColorChosen, [this](Color c) {
            events.append({"Chosen", c});
        });
        QObject::connect(&picker, &CColorPicker::ColorCancelled, [this](Color c) {
            events.append({"Cancelled", c});
        });
    }
    QList<Event> events;
};

// Answers the colour dialog as soon as it is up.
void WhenColorDialogOpens(const std::function<void(QColorDialog&)>& answer)
{
    // The dialog runs its own event loop and holds up the caller, so the answer has to come from a
    // timer that was started beforehand and fires inside that loop.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        if (auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) {
            // Stopped first so that it answers only once; deleteLater because the timer is still
            // emitting timeout here.
            poll->stop();
            poll->deleteLater();
            answer(*dialog);
        }
    });
    poll->start(10);
}

// Moves the mouse onto a cell. The event goes straight to the pop-up: the offscreen platform's
// pointer keeps positions from earlier windows and would add moves of its own.
void Hover(CColorPopup& popup, int entry)
{
    const QPointF local = CellRect(popup.Layout(), entry).center();
    QMouseEvent move(QEvent::MouseMove, local, popup.mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent delivers before it returns, so a test can check the highlight on its next line.
    QApplication::sendEvent(&popup, &move);
}

// Renders the widget afresh instead of reading the screen. The point is in widget coordinates,
// which match image pixels at a device pixel ratio of 1.
QColor Pixel(QWidget& widget, QPoint point)
{
    return widget.grab().toImage().pixelColor(point);
}

} // namespace

class ColorPickerTest : public QObject
{
    Q_OBJECT

private:
    // A window holding one picker at place, shown; the picker starts with start.
    CColorPicker* MakePicker(Color start, QPoint place = QPoint(100, 100))
    {
        // Frameless, so that place is the top left corner of the content itself and staysOnScreen
        // can count on where the button lies.
        window_ = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
        window_->setGeometry(place.x(), place.y(), 120, 40);
        // The window deletes the picker as its child, so the returned pointer is good until
        // cleanup() or the next MakePicker.
        auto* picker = new CColorPicker(window_.get());
        picker->move(10, 10);
        picker->resize(80, picker->height());
        picker->SetColor(start);
        window_->show();
        // QVERIFY returns without a value and cannot be used here; the null result makes the
        // caller's QVERIFY fail instead.
        if (!QTest::qWaitForWindowExposed(window_.get()))
            return nullptr;
        return picker;
    }

    CColorPopup* Open(CColorPicker& picker)
    {
        QTest::mouseClick(&picker, Qt::LeftButton);
        // Null when the click opened nothing; a pop-up that does not show in time also ends as
        // null.
        CColorPopup* popup = picker.Popup();
        if (popup && !QTest::qWaitForWindowExposed(popup))
            return nullptr;
        return popup;
    }

    std::unique_ptr<QWidget> window_;

private slots:
    // Qt Test calls this after each test function and each data row, also when a QVERIFY has
    // returned early, so each run starts without a window.
    void cleanup() { window_.reset(); }

    void opensWithChosenEntryMarked_data()
    {
        QTest::addColumn<Color>("start");
        QTest::addColumn<int>("chosen");
        // Row and column count from 1, the entry from 0: five full rows of 14 cells come before
        // it, which gives 70.
        QTest::newRow("silver: row 6, column 1") << kSilver << 70;
        QTest::newRow("#123456: the custom box") << kUnnamed << kCustomBox;
    }

    void opensWithChosenEntryMarked()
    {
        QFETCH(Color, start);
        QFETCH(int, chosen);
        CColorPicker* picker = MakePicker(start);
        QVERIFY(picker);
        CColorPopup* popup = Open(*picker);
        QVERIFY(popup);
        QVERIFY(picker->IsActive());
        QCOMPARE(popup->ChosenEntry(), chosen);
        // Chosen and highlighted are separate states: the start colour is marked on opening, but
        // nothing is highlighted until the mouse or a key moves.
        QCOMPARE(popup->HighlightedEntry(), kNoEntry);

        // The chosen entry is drawn on the mark colour; an ordinary cell (Black) is not.
        const QColor mark(0xFC, 0xF1, 0xC2);
        const PopupLayout& layout = popup->Layout();
        // Inside the one-pixel border: of the cell, or of the box's face below its separator.
        const QPoint marked = chosen == kCustomBox
                                  ? layout.customBox.topLeft() + QPoint(2, 2 * layout.margin + 2)
                                  : CellRect(layout, chosen).topLeft() + QPoint(1, 1);
        QCOMPARE(Pixel(*popup, marked), mark);
        QVERIFY(Pixel(*popup, CellRect(layout, 0).topLeft() + QPoint(1, 1)) != mark);
    }

    void escapeAfterHoverKeepsStartColour()
    {
        CColorPicker* picker = MakePicker(kSilver);
        QVERIFY(picker);
        Recorder recorder(*picker);
        CColorPopup* popup = Open(*picker);
        QVERIFY(popup);

        Hover(*popup, kRedCell);
        QCOMPARE(popup->HighlightedEntry(), kRedCell);
        QTest::keyClick(popup, Qt::Key_Escape);

        // Hovering only previews red. Closing and cancelling both report the silver the picker
        // started with, and CloseUp comes before Cancelled.
        const QList<Event> expected{
            {"DropDown", kSilver}, {"Preview", kRed}, {"CloseUp", kSilver}, {"Cancelled", kSilver}};
        QCOMPARE(recorder.events, expected);
        QCOMPARE(picker->GetColor(), kSilver);
        QVERIFY(!picker->IsActive());
        // The picker must be inactive at once, but its pop-up may go away only after further event
        // processing, hence the retrying check.
        QTRY_VERIFY(!picker->Popup());
    }

    void keysWalkTheGridThroughTheCustomBox()
    {
        CColorPicker* picker = MakePicker(kSilver);
        QVERIFY(picker);
        Recorder recorder(*picker);
        CColorPopup* popup = Open(*picker);
        QVERIFY(popup);

        // Down right after opening reaches the custom box; Up from there the last cell, Sea Shell,
        // and Right from Sea Shell goes back through the custom box to Black.
        const QList<QPair<Qt::Key, int>> steps{
            {Qt::Key_Down, kCustomBox}, {Qt::Key_Up, 139}, {Qt::Key_Right, kCustomBox}, {Qt::Key_Right, 0}};
        for (const auto& [key, entry] : steps) {
            // The walk starts from the highlight, which is still empty, and not from the chosen
            // cell 70.
            QTest::keyClick(popup, key);
            QCOMPARE(popup->HighlightedEntry(), entry);
        }
        // Both stops on the custom box preview the start colour, silver.
        const QList<Event> expected{{"DropDown", kSilver},
                                    {"Preview", kSilver},
                                    {"Preview", kSeaShell},
                                    {"Preview", kSilver},
                                    {"Preview", kBlack}};
        QCOMPARE(recorder.events, expected);

        QTest::keyClick(popup, Qt::Key_Return);
        // The five events above have indexes 0 to 4, so mid(5) is what Return alone added.
        QCOMPARE(recorder.events.mid(5), (QList<Event>{{"CloseUp", kBlack}, {"Chosen", kBlack}}));
        QCOMPARE(picker->GetColor(), kBlack);
    }

    void customBoxAsksTheColorDialog_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QList<Event>>("ending");
        QTest::newRow("OK gives its colour")
            << true << QList<Event>{{"CloseUp", kUnnamed}, {"Chosen", kUnnamed}};
        QTest::newRow("Cancel cancels")
            << false << QList<Event>{{"CloseUp", kSilver}, {"Cancelled", kSilver}};
    }

    void customBoxAsksTheColorDialog()
    {
        QFETCH(bool, accept);
        QFETCH(QList<Event>, ending);
        CColorPicker* picker = MakePicker(kSilver);
        QVERIFY(picker);
        CColorPopup* popup = Open(*picker);
        QVERIFY(popup);
        QTest::keyClick(popup, Qt::Key_Down);
        // Made only now, so that the DropDown of opening and the Preview of the Down key stay out
        // of the comparison with ending.
        Recorder recorder(*picker);

        QColor offered;
        // Armed before Space is pressed, because the dialog must be answered while keyClick is
        // still running. That also keeps the locals captured by reference alive when the lambda
        // runs.
        WhenColorDialogOpens([&](QColorDialog& dialog) {
            offered = dialog.currentColor();
            // Set in both rows: when the dialog is cancelled, this new colour must be dropped and
            // silver reported.
            dialog.setCurrentColor(ToQColor(kUnnamed));
            accept ? dialog.accept() : dialog.reject();
        });
        QTest::keyClick(popup, Qt::Key_Space);

        QCOMPARE(offered, ToQColor(kSilver));
        QCOMPARE(recorder.events, ending);
        QCOMPARE(picker->GetColor(), ending.last().second);
    }

    void mouseReleaseConfirmsInsideAndCancelsOutside_data()
    {
        QTest::addColumn<bool>("inside");
        QTest::addColumn<QList<Event>>("ending");
        QTest::newRow("inside") << true << QList<Event>{{"CloseUp", kRed}, {"Chosen", kRed}};
        QTest::newRow("outside") << false << QList<Event>{{"CloseUp", kSilver}, {"Cancelled", kSilver}};
    }

    void mouseReleaseConfirmsInsideAndCancelsOutside()
    {
        QFETCH(bool, inside);
        QFETCH(QList<Event>, ending);
        CColorPicker* picker = MakePicker(kSilver);
        QVERIFY(picker);
        CColorPopup* popup = Open(*picker);
        QVERIFY(popup);
        const QPoint red = CellRect(popup->Layout(), kRedCell).center();
        // Red is highlighted in both rows, so the release outside has a colour that it must
        // discard.
        Hover(*popup, kRedCell);
        Recorder recorder(*picker);

        // The point is in pop-up coordinates, so (-20, -20) lies beyond its top left corner. No
        // press is sent first: the release alone decides.
        QTest::mouseRelease(popup, Qt::LeftButton, {}, inside ? red : QPoint(-20, -20));
        QCOMPARE(recorder.events, ending);
    }

    void trackSelectionAppliesHighlightedColours_data()
    {
        QTest::addColumn<bool>("track");
        QTest::addColumn<Color>("whileHovering");
        QTest::newRow("on") << true << kRed;
        QTest::newRow("off") << false << kSilver;
    }

    void trackSelectionAppliesHighlightedColours()
    {
        QFETCH(bool, track);
        QFETCH(Color, whileHovering);
        CColorPicker* picker = MakePicker(kSilver);
        QVERIFY(picker);
        picker->trackSelection = track;
        CColorPopup* popup = Open(*picker);
        QVERIFY(popup);

        Hover(*popup, kRedCell);
        // With tracking on, the picker itself already holds red while the pop-up is open; with it
        // off, GetColor() stays silver. Escape has to end with silver either way.
        QCOMPARE(picker->GetColor(), whileHovering);
        QTest::keyClick(popup, Qt::Key_Escape);
        QCOMPARE(picker->GetColor(), kSilver);
    }

    void swatchColour_data()
    {
        QTest::addColumn<Color>("color");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("buttonFace");
        QTest::newRow("enabled shows its colour") << kRed << true << false;
        QTest::newRow("disabled shows the button face") << kRed << false << true;
        QTest::newRow("the default colour shows the button face") << kDefaultColor << true << true;
    }

    void swatchColour()
    {
        QFETCH(Color, color);
        QFETCH(bool, enabled);
        QFETCH(bool, buttonFace);
        CColorPicker* picker = MakePicker(color);
        QVERIFY(picker);
        picker->setEnabled(enabled);
        // Read after setEnabled(), since palette() resolves Button for the widget's current state:
        // a disabled picker is compared with the disabled face.
        const QColor expected = buttonFace ? picker->palette().color(QPalette::Button) : ToQColor(color);
        // Beside the value written on it.
        QCOMPARE(Pixel(*picker, picker->SwatchRect().topLeft() + QPoint(2, 2)), expected);
        QVERIFY(!picker->SwatchRect().intersects(picker->ArrowRect()));
    }

    void theValueIsWrittenOnTheSwatchAndTold_data()
    {
        QTest::addColumn<Color>("color");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QColor>("writing");
        QTest::newRow("white") << Color(0xFFFFFF) << "#FFFFFF White" << QColor(Qt::black);
        QTest::newRow("black") << kBlack << "#000000 Black" << QColor(Qt::white);
        QTest::newRow("yellow, light") << Color(0x00FFFF) << "#FFFF00 Yellow" << QColor(Qt::black);
        QTest::newRow("navy, dark") << Color(0x800000) << "#000080 Navy" << QColor(Qt::white);
        // Black on #808080 has a contrast of about 5.3:1, white only about 3.9:1.
        QTest::newRow("mid grey reads better in black")
            << Color(0x808080) << "#808080 Gray" << QColor(Qt::black);
        QTest::newRow("no name") << kUnnamed << "#123456" << QColor(Qt::white);
    }

    void theValueIsWrittenOnTheSwatchAndTold()
    {
        QFETCH(Color, color);
        QFETCH(QString, description);
        QFETCH(QColor, writing);
        QCOMPARE(ColorDescription(color), description);
        QCOMPARE(ReadableTextColor(color), writing);

        CColorPicker* picker = MakePicker(color);
        QVERIFY(picker);
        QCOMPARE(picker->toolTip(), description);
        QCOMPARE(picker->accessibleDescription(), description);
        // Some of the swatch is drawn in the writing colour: a white swatch no longer looks empty.
        const QImage image = picker->grab().toImage();
        const QRect swatch = picker->SwatchRect();
        // Counts the pixels whose grey value is within 60 of the writing's. The swatch colours lie
        // well outside that, the closest being #808080 with 128 against black's 0, so plain
        // background adds nothing.
        int written = 0;
        // QRect's bottom() and right() are the last row and column inside it, hence <= in both
        // loops.
        for (int y = swatch.top(); y <= swatch.bottom(); ++y) {
            for (int x = swatch.left(); x <= swatch.right(); ++x)
                written += std::abs(qGray(image.pixel(x, y)) - qGray(writing.rgb())) < 60;
        }
        QVERIFY2(written > 8, qPrintable(QString::number(written)));
        QCOMPARE(ColorDescription(kDefaultColor), QStringLiteral("Default"));
    }

    void staysOnScreen_data()
    {
        QTest::addColumn<int>("windowTop");
        QTest::addColumn<bool>("above");
        QTest::newRow("below the button") << 100 << false;
        // A window top of 700 plus the picker's offset of 10 puts the button at 710, where the
        // pop-up is expected to open upwards.
        QTest::newRow("above the button near the bottom edge") << 700 << true;
    }

    void staysOnScreen()
    {
        QFETCH(int, windowTop);
        QFETCH(bool, above);
        CColorPicker* picker = MakePicker(kSilver, QPoint(100, windowTop));
        QVERIFY(picker);
        CColorPopup* popup = Open(*picker);
        QVERIFY(popup);
        const QPoint buttonTop = picker->mapToGlobal(QPoint(0, 0));
        // bottom() is the last row inside the pop-up, so adding 1 gives the row where the button
        // must begin, with no gap and no overlap.
        if (above)
            QCOMPARE(popup->geometry().bottom() + 1, buttonTop.y());
        else
            QCOMPARE(popup->pos(), buttonTop + QPoint(0, picker->height()));
        QTest::keyClick(popup, Qt::Key_Escape);
    }

    void cellsCarryTheirNamesAsTooltips()
    {
        CColorPicker* picker = MakePicker(kSilver);
        QVERIFY(picker);
        CColorPopup* popup = Open(*picker);
        QVERIFY(popup);
        const QPoint red = CellRect(popup->Layout(), kRedCell).center();
        // Sent by hand, so the test need not rest the pointer and wait for the tooltip delay.
        QHelpEvent help(QEvent::ToolTip, red, popup->mapToGlobal(red));
        QApplication::sendEvent(popup, &help);
        // QToolTip::text() is empty unless a tip is showing, so this also proves that one came up.
        QCOMPARE(QToolTip::text(), QStringLiteral("Red"));
        QCOMPARE(popup->ToolTipAt(popup->Layout().customBox.center()), QString());
        QTest::keyClick(popup, Qt::Key_Escape);
    }

    void exchangeColorUsesTheTargetSlot()
    {
        CColorPicker picker;
        // The colour of an untouched slot; slot 2 must still give it after slot 1 has been set to
        // red.
        const Color face = picker.GetColor();
        picker.colorTarget = 1;
        Color variable = kRed;
        // With false the variable goes into the slot that colorTarget selects; with true that slot
        // is copied back into the variable.
        ExchangeColor(false, picker, variable);
        QCOMPARE(picker.GetColor(), kRed);
        picker.colorTarget = 2;
        QCOMPARE(picker.GetColor(), face);

        ExchangeColor(false, picker, variable = kSeaShell);
        // Cleared so that the read back below has to fill it; otherwise the comparison would pass
        // without any copying.
        variable = 0;
        ExchangeColor(true, picker, variable);
        QCOMPARE(variable, kSeaShell);
    }

    // In a dialog Enter on the focused picker presses OK, as in every other field; Space opens the grid.
    void enterPressesOkAndSpaceOpensTheGrid()
    {
        testing::TemporaryProfile profile;
        CMenuItemDialog dialog;
        dialog.addMode = false;
        dialog.text = QStringLiteral("Home");
        dialog.url = QStringLiteral("https://example.org/");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto* picker = dialog.findChild<CColorPicker*>(QStringLiteral("colorPicker"));
        QVERIFY(picker);
        picker->setFocus(Qt::TabFocusReason);
        QTest::keyClick(picker, Qt::Key_Space);
        QVERIFY(picker->Popup());
        QTest::keyClick(picker->Popup(), Qt::Key_Escape);
        QTRY_VERIFY(!picker->Popup());

        QTest::keyClick(picker, Qt::Key_Return);
        QVERIFY(!picker->Popup());
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void screenshotOfTheOpenPopup()
    {
        CColorPicker* picker = MakePicker(kSilver);
        QVERIFY(picker);
        CColorPopup* popup = Open(*picker);
        QVERIFY(popup);
        Hover(*popup, kRedCell);
        const QString path = testing::SaveScreenshot(*popup, QStringLiteral("colorpopup"));
        // A file that could not be saved loads as a null image of size 0 x 0, so this checks both
        // that the screenshot exists and that it covers the whole pop-up.
        QCOMPARE(QImage(path).size(), popup->size());
        testing::SaveScreenshot(*window_, QStringLiteral("colorpicker"));
        QTest::keyClick(popup, Qt::Key_Escape);
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its moc output has to be included after it.
QTEST_MAIN(ColorPickerTest)
#include "colorpicker_test.moc"

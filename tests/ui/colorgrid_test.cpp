/*
 * Checks the logic behind the colour pop-up without opening a window: the table of named colours,
 * moving the highlight by key, finding the entry for a colour or a point, and laying out and
 * placing the pop-up. Entries are numbered row by row, 14 to a row and 140 in all, with kCustomBox
 * and kNoEntry for the places outside the grid. Qt Test calls each _data slot first and then runs
 * the slot of the same name once for every row it added.
 */
#include "ui/colorgrid.h"
#include "ui/namedcolors.h"

#include <QTest>

#include <set>

using namespace corvane::ui;

// Lets Qt Test store a GridKey in a data column; it has to stand before addColumn and QFETCH use
// the type.
Q_DECLARE_METATYPE(corvane::ui::GridKey)

class ColorGridTest : public QObject
{
    Q_OBJECT

private slots:
    void namedColorsAreDistinct()
    {
        // A set drops repeats, so its size equals the number of colours only when no two share a
        // value. ChosenEntry needs this to have one answer for each colour.
        std::set<corvane::sdk::Color> values;
        for (const NamedColor& color : NamedColors)
            values.insert(color.value);
        QCOMPARE(values.size(), kNamedColorCount);
        // Corners of the grid, and the entries moved off the web values to stay distinct (0x00BBGGRR).
        QCOMPARE(QByteArray(NamedColors[0].name), QByteArray("Black"));
        // The last cell: row 9, column 13 counted from 0, and 9 * 14 + 13 = 139.
        QCOMPARE(QByteArray(NamedColors[139].name), QByteArray("Sea Shell"));
        // Red is in the lowest byte, so this is red FF, green F5, blue EE.
        QCOMPARE(NamedColors[139].value, 0x00EEF5FFu);
        QCOMPARE(NamedColors[14].value, 0x004F4F4Fu);
        QCOMPARE(QByteArray(NamedColors[40].name), QByteArray("Fuchsia"));
        // One step below FF in red and blue, which keeps it distinct from Magenta at 0x00FF00FF.
        QCOMPARE(NamedColors[40].value, 0x00FE00FEu);
        QCOMPARE(QByteArray(NamedColors[123].name), QByteArray("Aqua"));
        QCOMPARE(NamedColors[123].value, 0x00FEFE00u);
        QCOMPARE(QByteArray(NamedColors[61].name), QByteArray("Red"));
        QCOMPARE(NamedColors[61].value, 0x000000FFu);
    }

    void moveHighlight_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<GridKey>("key");
        QTest::addColumn<int>("to");

        // From nothing every key goes to the custom box.
        QTest::newRow("none down") << kNoEntry << GridKey::Down << kCustomBox;
        QTest::newRow("none left") << kNoEntry << GridKey::Left << kCustomBox;
        // From the custom box forward keys enter at the first cell, backward ones at the last.
        QTest::newRow("custom down") << kCustomBox << GridKey::Down << 0;
        QTest::newRow("custom right") << kCustomBox << GridKey::Right << 0;
        QTest::newRow("custom up") << kCustomBox << GridKey::Up << 139;
        QTest::newRow("custom left") << kCustomBox << GridKey::Left << 139;
        // Vertical moves keep the column and leave the grid for the custom box at either end.
        QTest::newRow("down a row") << 3 << GridKey::Down << 17;
        // 129 is 9 * 14 + 3, in the last row, so one row further down is outside the grid.
        QTest::newRow("down from last row") << 129 << GridKey::Down << kCustomBox;
        QTest::newRow("up a row") << 17 << GridKey::Up << 3;
        QTest::newRow("up from first row") << 13 << GridKey::Up << kCustomBox;
        // Horizontal moves wrap into the neighbouring row.
        QTest::newRow("right in row") << 5 << GridKey::Right << 6;
        QTest::newRow("right wraps to next row") << 13 << GridKey::Right << 14;
        QTest::newRow("right from sea shell") << 139 << GridKey::Right << kCustomBox;
        QTest::newRow("left wraps to previous row") << 14 << GridKey::Left << 13;
        QTest::newRow("left from black") << 0 << GridKey::Left << kCustomBox;
    }

    void moveHighlight()
    {
        QFETCH(int, from);
        QFETCH(GridKey, key);
        QFETCH(int, to);
        QCOMPARE(MoveHighlight(from, key), to);
    }

    void chosenEntry_data()
    {
        QTest::addColumn<corvane::sdk::Color>("start");
        QTest::addColumn<int>("chosen");

        // The row's name counts from 1: the sixth row starts at 5 * 14 = 70.
        QTest::newRow("silver is row 6 column 1") << corvane::sdk::Color(0x00C0C0C0) << 70;
        QTest::newRow("black") << corvane::sdk::Color(0x00000000) << 0;
        // Only entry 54 has this exact value; Fuchsia, entry 40, is 0x00FE00FE.
        QTest::newRow("magenta not fuchsia") << corvane::sdk::Color(0x00FF00FF) << 54;
        QTest::newRow("unnamed colour") << corvane::sdk::Color(0x00563412) << kCustomBox;
        // The lower three bytes are those of black, but the whole value is compared, so it does
        // not select entry 0.
        QTest::newRow("default colour") << corvane::sdk::Color(0xFF000000) << kCustomBox;
        QTest::newRow("top byte is not ignored") << corvane::sdk::Color(0x01C0C0C0) << kCustomBox;
    }

    void chosenEntry()
    {
        QFETCH(corvane::sdk::Color, start);
        QFETCH(int, chosen);
        QCOMPARE(ChosenEntry(start), chosen);
    }

    // The expected heights add up as 10c + 5m + H: at 96 dpi 180 + 10 + 23 = 213, and at 144 dpi
    // 270 + 15 + 28 = 313. The box starts at 10c + 2m, which is 184 and 276, and is H + m high.
    void layOutPopup_data()
    {
        QTest::addColumn<int>("edge");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("textWidth");
        QTest::addColumn<int>("margin");
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QRect>("customBox");

        // c = 18, m = 2: 14c + 2m wide; box H = 13 + 4m + 2 = 23 high below the grid.
        QTest::newRow("96 dpi") << 2 << 96 << 80 << 2 << 18 << 256 << 213 << QRect(2, 184, 252, 25);
        // A caption wider than the grid widens the window and the box.
        QTest::newRow("wide caption") << 2 << 96 << 300 << 2 << 18 << 304 << 213 << QRect(2, 184, 300, 25);
        // m = 3, c = 27, H = 13 + 12 + 3 = 28.
        QTest::newRow("144 dpi") << 2 << 144 << 80 << 3 << 27 << 384 << 313 << QRect(3, 276, 378, 31);
        // 18 - 2*6 - 2 < 5: the cell grows to 5 + 2 + 2m.
        QTest::newRow("thick edges enlarge the cell")
            << 6 << 96 << 80 << 6 << 19 << 278 << 259 << QRect(6, 202, 266, 45);
    }

    void layOutPopup()
    {
        QFETCH(int, edge);
        QFETCH(int, dpi);
        QFETCH(int, textWidth);
        QFETCH(int, margin);
        QFETCH(int, cell);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QRect, customBox);

        // 13 is the height of the caption text, the first term of H in the rows above.
        const PopupLayout layout = LayOutPopup(edge, dpi, textWidth, 13);
        QCOMPARE(layout.margin, margin);
        QCOMPARE(layout.cell, cell);
        QCOMPARE(layout.width, width);
        QCOMPARE(layout.height, height);
        QCOMPARE(layout.customBox, customBox);
        // Entry 15 is row 1, column 1, so it lies one cell and one margin from the top left both
        // ways; this catches a lost margin or a wrong row length.
        QCOMPARE(CellRect(layout, 15), QRect(cell + margin, cell + margin, cell, cell));
    }

    void entryAt_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("entry");

        // The 96 dpi layout above: cells from (2, 2), 18 pixels each; the box from y = 184.
        QTest::newRow("first pixel of black") << QPoint(2, 2) << 0;
        QTest::newRow("margin") << QPoint(1, 1) << kNoEntry;
        // The point is (43, 20): (43 - 2) / 18 gives column 2 and (20 - 2) / 18 gives row 1, so
        // the entry is 14 + 2 = 16.
        QTest::newRow("second row, third column") << QPoint(2 + 2 * 18 + 5, 2 + 18) << 16;
        // The grid ends before x = 254 and y = 182, so this is still inside the last cell.
        QTest::newRow("last pixel of sea shell") << QPoint(253, 181) << 139;
        // The grid ends at 182 and the box starts at 184; the two pixels between belong to
        // neither.
        QTest::newRow("gap above the box") << QPoint(100, 182) << kNoEntry;
        QTest::newRow("custom box") << QPoint(100, 190) << kCustomBox;
        // The box is 25 high from 184, so 208 is its last line.
        QTest::newRow("below the box") << QPoint(100, 210) << kNoEntry;
    }

    void entryAt()
    {
        QFETCH(QPoint, point);
        QFETCH(int, entry);
        QCOMPARE(EntryAt(LayOutPopup(2, 96, 80, 13), point), entry);
    }

    void placePopup_data()
    {
        QTest::addColumn<QPoint>("opened");
        QTest::addColumn<QPoint>("placed");

        // A 256 by 213 pop-up on an 800 by 600 screen under a 21 pixel button.
        QTest::newRow("fits") << QPoint(100, 100) << QPoint(100, 100);
        // Moved left just far enough to fit: 800 - 256 = 544.
        QTest::newRow("off the right edge") << QPoint(700, 100) << QPoint(544, 100);
        QTest::newRow("off the left edge") << QPoint(-30, 100) << QPoint(0, 100);
        // 500 + 213 passes the 600 of the screen, so the pop-up goes above the button: its own
        // height and the button's 21 are taken off, which gives 266.
        QTest::newRow("off the bottom opens above the button")
            << QPoint(100, 500) << QPoint(100, 500 - 213 - 21);
    }

    void placePopup()
    {
        QFETCH(QPoint, opened);
        QFETCH(QPoint, placed);
        QCOMPARE(PlacePopup(opened, QSize(256, 213), QRect(0, 0, 800, 600), 21), placed);
    }
};

// Runs without a GUI application, so the tests need no display; nothing here may create a widget.
QTEST_GUILESS_MAIN(ColorGridTest)
#include "colorgrid_test.moc"

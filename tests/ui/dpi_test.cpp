/*
 * Checks the rounding of ScaleForDpi row by row: each row gives a length, a dpi and the exact
 * length expected from them.
 */
#include "ui/dpi.h"

#include <QTest>

using corvane::ui::ScaleForDpi;

class DpiTest : public QObject
{
    Q_OBJECT

private slots:
    void scaleForDpi_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("expected");

        // 96 and anything up to a factor of 1.1 keep the length.
        QTest::newRow("96 keeps") << 24 << 96 << 24;
        QTest::newRow("lower resolution keeps") << 24 << 72 << 24;
        // 105 / 96 is 1.09375, below the 1.1 limit, so 24 is not turned into 26.
        QTest::newRow("factor 1.09 counts as 1") << 24 << 105 << 24;
        // Above that: factor times length plus one half, truncated.
        QTest::newRow("125 percent") << 24 << 120 << 30;
        QTest::newRow("150 percent") << 18 << 144 << 27;
        QTest::newRow("half rounds up") << 2 << 120 << 3;
        // 5 * 1.25 + 0.5 = 6.75 is cut to 6, while 7 * 1.25 + 0.5 = 9.25 in the next row gives 9.
        QTest::newRow("fraction below half dropped") << 5 << 120 << 6;
        QTest::newRow("fraction above half rounds up") << 7 << 120 << 9;
        QTest::newRow("200 percent") << 1 << 192 << 2;
    }

    void scaleForDpi()
    {
        QFETCH(int, length);
        QFETCH(int, dpi);
        QFETCH(int, expected);
        QCOMPARE(ScaleForDpi(length, dpi), expected);
    }
};

QTEST_GUILESS_MAIN(DpiTest)
#include "dpi_test.moc"

/*
 * Pins down AnchoredRect, which works out a control's new rectangle from its recorded one, its
 * present one, the anchor flags and the dialog's growth since the recording. A data table runs the
 * flag combinations through one call; a second test takes the growth back and then below zero.
 */
#include "ui/resizablelayout.h"

#include <QTest>

using namespace corvane::ui;

class ResizableLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void anchoredRect_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QRect>("expected");

        // Recorded at (10, 20) 100 by 50; the dialog has grown by 30, 40 since; the control has
        // meanwhile been put at (12, 22) 90 by 45 by someone else.
        QTest::newRow("no flags: stays where it is now") << 0 << QRect(12, 22, 90, 45);
        QTest::newRow("repaint only: stays where it is now") << int(kAnchorRepaint) << QRect(12, 22, 90, 45);
        // The right edge is the recorded 10 + 100 plus the growth of 30, so 140; less the present
        // left of 12, the width is 128.
        QTest::newRow("1: right edge follows") << int(kAnchorStretchRight) << QRect(12, 22, 128, 45);
        QTest::newRow("2: bottom edge follows") << int(kAnchorStretchBottom) << QRect(12, 22, 90, 88);
        // A moved axis takes position and size from the recording: left 10 + 30 = 40, width 100
        // instead of 90. The other axis keeps the present 22 and 45.
        QTest::newRow("4: moves right") << int(kAnchorMoveRight) << QRect(40, 22, 100, 45);
        QTest::newRow("8: moves down") << int(kAnchorMoveDown) << QRect(12, 60, 90, 50);
        QTest::newRow("1|2: stretches both ways")
            << (kAnchorStretchRight | kAnchorStretchBottom) << QRect(12, 22, 128, 88);
        QTest::newRow("4|8: follows the corner")
            << (kAnchorMoveRight | kAnchorMoveDown) << QRect(40, 60, 100, 50);
        QTest::newRow("1|4: moving wins, right edge moved once")
            << (kAnchorStretchRight | kAnchorMoveRight) << QRect(40, 22, 100, 45);
    }

    void anchoredRect()
    {
        QFETCH(int, flags);
        QFETCH(QRect, expected);
        QCOMPARE(AnchoredRect(QRect(10, 20, 100, 50), QRect(12, 22, 90, 45), flags, 30, 40), expected);
    }

    void shrinkingMovesBack()
    {
        const QRect recorded(10, 20, 100, 50);
        // Growth counts from the recording, not from the last step: grown is (10, 60, 130, 50),
        // and a growth of 0, 0 leads back to recorded.
        const QRect grown = AnchoredRect(recorded, recorded, kAnchorStretchRight | kAnchorMoveDown, 30, 40);
        QCOMPARE(AnchoredRect(recorded, grown, kAnchorStretchRight | kAnchorMoveDown, 0, 0), recorded);
        QCOMPARE(AnchoredRect(recorded, recorded, kAnchorStretchRight, -30, 0), QRect(10, 20, 70, 50));
    }
};

QTEST_GUILESS_MAIN(ResizableLayoutTest)
#include "resizablelayout_test.moc"

/*
 * Checks two rules of the item tree from data tables: the text proposed for a new item, and the
 * index a child takes when it moves among its siblings. Both functions get plain values, so
 * neither a tree widget nor an application object is needed.
 */
#include "ui/itemtreerules.h"

#include <QTest>

using namespace corvane::ui;

class ItemTreeRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void defaultItemText_data()
    {
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty tree") << QStringList{} << "Item1";
        // The lowest free number wins, not the count plus one: two labels would give 3, which
        // "item3" already holds in spite of its case.
        QTest::newRow("gap at two, any case") << QStringList{"Item1", "item3"} << "Item2";
        QTest::newRow("after filling the gap") << QStringList{"Item1", "item3", "Item2"} << "Item4";
        QTest::newRow("upper case") << QStringList{"ITEM1"} << "Item2";
        QTest::newRow("look-alikes do not count") << QStringList{"Item01", "Item 1", "Item1x"} << "Item1";
    }

    void defaultItemText()
    {
        QFETCH(QStringList, labels);
        QFETCH(QString, text);
        QCOMPARE(DefaultItemText(labels), text);
    }

    void movedIndex_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("up");
        QTest::addColumn<int>("down");
        // The last two columns are the new index after moving up and down; -1 means that the move
        // is not possible.
        QTest::newRow("second of three") << 1 << 3 << 0 << 2;
        QTest::newRow("first") << 0 << 3 << -1 << 1;
        QTest::newRow("last") << 2 << 3 << 1 << -1;
        QTest::newRow("only child") << 0 << 1 << -1 << -1;
        QTest::newRow("nothing selected") << -1 << 3 << -1 << -1;
        // With three children the indexes run from 0 to 2, so 3 is refused in both directions
        // although 2 would lie above it.
        QTest::newRow("past the end") << 3 << 3 << -1 << -1;
    }

    void movedIndex()
    {
        QFETCH(int, index);
        QFETCH(int, count);
        QFETCH(int, up);
        QFETCH(int, down);
        QCOMPARE(MovedIndex(index, count, MoveDirection::Up), up);
        QCOMPARE(MovedIndex(index, count, MoveDirection::Down), down);
    }
};

QTEST_APPLESS_MAIN(ItemTreeRulesTest)
#include "itemtreerules_test.moc"

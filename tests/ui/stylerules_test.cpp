/*
 * Checks the rules behind the style page's fields as plain functions, without any widget: finding
 * a size or font in its list, reading an integer from text and stepping a value with the arrows.
 * The lookups answer -1 for no entry, and the parser answers an empty optional for text it
 * refuses.
 */
#include "ui/stylerules.h"

#include <QTest>

#include <optional>

using namespace corvane::ui;

// Lets Qt Test carry the optional in a data column and fetch it again.
Q_DECLARE_METATYPE(std::optional<int>)

class StyleRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void fontSizes()
    {
        QCOMPARE(FontSizeIndex(6), 0);
        QCOMPARE(FontSizeIndex(16), 10);
        // 16 and 18 are neighbours at 10 and 11, so 17 has no index; it is not rounded to either.
        QCOMPARE(FontSizeIndex(18), 11);
        QCOMPARE(FontSizeIndex(96), 25);
        QCOMPARE(FontSizeIndex(17), -1);
        QCOMPARE(FontSizeIndex(0), -1);
    }

    void fontEntry_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("entry");
        QTest::newRow("stored in another case") << "arial" << 1;
        // "Dejavu" begins two of the families, but only a whole name matches, in whatever case.
        QTest::newRow("a beginning is another font") << "Dejavu" << -1;
        QTest::newRow("not installed") << "Missing Sans" << -1;
        QTest::newRow("empty") << "" << -1;
    }

    void fontEntry()
    {
        QFETCH(QString, family);
        QFETCH(int, entry);
        const QStringList families{"Abyssinica", "Arial", "DejaVu Sans", "DejaVu Serif"};
        QCOMPARE(FontEntryIndex(families, family), entry);
    }

    void integerField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<int>>("value");
        QTest::newRow("zero") << "0" << std::optional<int>(0);
        QTest::newRow("above the arrows' range") << "20000" << std::optional<int>(20000);
        QTest::newRow("negative") << "-5" << std::optional<int>(-5);
        QTest::newRow("plus sign and blanks") << "  +42 " << std::optional<int>(42);
        // Written as a subtraction because 2147483648 does not fit an int, so its negation would
        // not be an int literal.
        QTest::newRow("smallest") << "-2147483648" << std::optional<int>(-2147483647 - 1);
        QTest::newRow("largest") << "2147483647" << std::optional<int>(2147483647);
        QTest::newRow("too large") << "2147483648" << std::optional<int>();
        QTest::newRow("long digits") << "99999999999999999999999" << std::optional<int>();
        QTest::newRow("letters") << "abc" << std::optional<int>();
        QTest::newRow("trailing letters") << "12ms" << std::optional<int>();
        QTest::newRow("decimal") << "1.5" << std::optional<int>();
        QTest::newRow("thousands separator") << "1,000" << std::optional<int>();
        QTest::newRow("sign alone") << "-" << std::optional<int>();
        QTest::newRow("empty") << "" << std::optional<int>();
        // Only ASCII digits count, though Unicode classes these as digits too.
        QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("\u0661\u0662") << std::optional<int>();
    }

    void integerField()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<int>, value);
        QCOMPARE(ParseIntegerField(text), value);
    }

    void arrowsKeepToTheirRange()
    {
        QCOMPARE(SteppedValue(QStringLiteral("200"), 0, 1, 0, 9999), 201);
        QCOMPARE(SteppedValue(QStringLiteral("0"), 0, -1, 0, 9999), 0);
        QCOMPARE(SteppedValue(QStringLiteral("9999"), 0, 1, 0, 9999), 9999);
        // The start is clamped before the step: 20000 becomes 9999, then 9998; likewise -5 becomes
        // 0, then 1.
        QCOMPARE(SteppedValue(QStringLiteral("20000"), 0, -1, 0, 9999), 9998);
        QCOMPARE(SteppedValue(QStringLiteral("-5"), 0, 1, 0, 9999), 1);
        // Text that is no integer starts from the second argument, so 300 gives 301.
        QCOMPARE(SteppedValue(QStringLiteral("abc"), 300, 1, 0, 9999), 301);
        // Adding 10 would overflow an int; the result has to stop at the maximum.
        QCOMPARE(SteppedValue(QStringLiteral("2147483647"), 0, 10, 0, 2147483647), 2147483647);
    }
};

// No application object is created, as nothing here needs one.
QTEST_APPLESS_MAIN(StyleRulesTest)
#include "stylerules_test.moc"

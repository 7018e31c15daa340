#include "ui/fontcombobox.h"

#include <QFontDatabase>
#include <QTest>

using namespace corvane::ui;

class FontComboBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void listsScalableTextFontsOncePerFamilyInCaseInsensitiveOrder()
    {
        CFontComboBox combo;
        QVERIFY(!combo.isEditable());
        QStringList names;
        for (int i = 0; i < combo.count(); ++i)
            names.append(combo.itemText(i));

        QVERIFY(names.contains(QStringLiteral("DejaVu Sans")));
        QCOMPARE(names.removeDuplicates(), 0);
        for (int i = 1; i < names.size(); ++i)
            QVERIFY2(QString::compare(names[i - 1], names[i], Qt::CaseInsensitive) <= 0,
                     qPrintable(names[i]));
        for (const QString& name : names) {
            QVERIFY2(QFontDatabase::isSmoothlyScalable(name), qPrintable(name));
            QVERIFY2(!QFontDatabase::writingSystems(name).contains(QFontDatabase::Symbol), qPrintable(name));
        }
        QCOMPARE(combo.itemData(0).value<QFont>().family(), names.first());
    }

    void symbolFontsOnlyWithAllFonts()
    {
        // Font Awesome is installed as a symbol font.
        QVERIFY(QFontDatabase::families().contains(QStringLiteral("FontAwesome")));
        CFontComboBox textFonts;
        CFontComboBox allFonts(nullptr, true);
        QCOMPARE(textFonts.findText(QStringLiteral("FontAwesome")), -1);
        QVERIFY(allFonts.findText(QStringLiteral("FontAwesome")) >= 0);
        QVERIFY(allFonts.count() > textFonts.count());
    }
};

QTEST_MAIN(FontComboBoxTest)
#include "fontcombobox_test.moc"

/*
 * Compares the entries of the font list with what QFontDatabase reports on the machine running the
 * test, and checks how a family name travels between Qt's spelling, the shown text and the name
 * FamilyAt returns. The results depend on the installed fonts: DejaVu Sans and FontAwesome have to
 * be there, and Arial Narrow must not be.
 */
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
        // removeDuplicates returns how many strings it took out, so 0 means no family was listed
        // twice.
        QCOMPARE(names.removeDuplicates(), 0);
        for (int i = 1; i < names.size(); ++i)
            QVERIFY2(QString::compare(names[i - 1], names[i], Qt::CaseInsensitive) <= 0,
                     qPrintable(names[i]));
        for (const QString& name : names) {
            QVERIFY2(QFontDatabase::isSmoothlyScalable(name), qPrintable(name));
            QVERIFY2(!QFontDatabase::writingSystems(name).contains(QFontDatabase::Symbol), qPrintable(name));
        }
        QCOMPARE(combo.FamilyAt(0), names.first());
    }

    void familyNamesWithoutFoundry_data()
    {
        QTest::addColumn<QString>("qtFamily");
        QTest::addColumn<QString>("family");
        QTest::newRow("plain") << "DejaVu Sans"
                               << "DejaVu Sans";
        QTest::newRow("foundry in capitals") << "Nimbus Sans [UKWN]"
                                             << "Nimbus Sans";
        QTest::newRow("foundry in lower case") << "C059 [urw]"
                                               << "C059";
        // A bracketed part is cut off at the end of the name, together with the space before it,
        // but not in the middle.
        QTest::newRow("brackets inside the name stay") << "Font [X] Sans"
                                                       << "Font [X] Sans";
    }

    void familyNamesWithoutFoundry()
    {
        QFETCH(QString, qtFamily);
        QFETCH(QString, family);
        QCOMPARE(FamilyName(qtFamily), family);
    }

    void aFamilyNotInstalledIsShownAndKept()
    {
        CFontComboBox combo;
        const int installed = combo.count();
        // The lower-case request selects the existing entry, so the count must stay the same.
        combo.SelectFamily(QStringLiteral("dejavu sans"));
        QCOMPARE(combo.currentText(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(combo.count(), installed);

        combo.SelectFamily(QStringLiteral("Arial Narrow"));
        // The missing family gets an entry of its own at the top; its suffix is for display, and
        // FamilyAt still gives the bare name.
        QCOMPARE(combo.currentIndex(), 0);
        QCOMPARE(combo.currentText(), QStringLiteral("Arial Narrow (not installed)"));
        QCOMPARE(combo.FamilyAt(combo.currentIndex()), QStringLiteral("Arial Narrow"));
        // Asked again, the same entry: the list does not grow.
        combo.SelectFamily(QStringLiteral("Arial Narrow"));
        QCOMPARE(combo.count(), installed + 1);
    }

    void symbolFontsOnlyWithAllFonts()
    {
        // Font Awesome is installed as a symbol font.
        QVERIFY(QFontDatabase::families().contains(QStringLiteral("FontAwesome")));
        CFontComboBox textFonts;
        // The second argument admits symbol fonts, which the default leaves out.
        CFontComboBox allFonts(nullptr, true);
        QCOMPARE(textFonts.findText(QStringLiteral("FontAwesome")), -1);
        QVERIFY(allFonts.findText(QStringLiteral("FontAwesome")) >= 0);
        QVERIFY(allFonts.count() > textFonts.count());
    }
};

QTEST_MAIN(FontComboBoxTest)
#include "fontcombobox_test.moc"

/*
 * Checks how the folders of an icon font library become titles and which list entry a stored font
 * name selects. The first test builds a real folder tree and reads it back through
 * LibraryTitles(), the second covers the cut that LibraryTitle() makes in a single name.
 * IconFontSelection() gets plain lists from a data table, so it touches no folders.
 */
#include "ui/iconfontlibrary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace corvane::ui;

class IconFontLibraryTest : public QObject
{
    Q_OBJECT

private slots:
    void titlesOfTheSubFolders()
    {
        QTemporaryDir library;
        // The names are created out of order and expected in sorted order. The two starting with
        // an underscore or a dot must drop out, and "Glyph.Set.v2" loses its last part.
        for (const char* name : {"Material Icons", "_private", "Glyph.Set.v2", "zeta", ".hidden", "Alpha"})
            QVERIFY(QDir(library.path()).mkdir(QString::fromLatin1(name)));
        QFile file(library.filePath(QStringLiteral("not a folder.ttf")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        // The host's folder text ends with a separator.
        QCOMPARE(LibraryTitles(library.path() + QLatin1Char('/')),
                 (QStringList{"Alpha", "Glyph.Set", "Material Icons", "zeta"}));
        // A folder that does not exist and an empty path both give an empty list, not an error.
        QCOMPARE(LibraryTitles(library.filePath(QStringLiteral("missing/"))), QStringList{});
        QCOMPARE(LibraryTitles(QString()), QStringList{});
    }

    void libraryTitle()
    {
        QCOMPARE(LibraryTitle(QStringLiteral("Font.Awesome.5")), QStringLiteral("Font.Awesome"));
        QCOMPARE(LibraryTitle(QStringLiteral("Plain")), QStringLiteral("Plain"));
        // The cut is made at the dot and the leading underscore stays, so leaving such folders out
        // is up to LibraryTitles().
        QCOMPARE(LibraryTitle(QStringLiteral("_x.y")), QStringLiteral("_x"));
    }

    void selection_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("library");
        QTest::addColumn<int>("selected");
        const QStringList single{kFontAwesomeEntry};
        const QStringList listed{kFontAwesomeEntry, "Material Icons", "Glyphs"};
        QTest::newRow("no library: the one entry") << single << "Font Awesome" << false << 0;
        QTest::newRow("no library: a beginning in any case") << single << "font aw" << false << 0;
        QTest::newRow("no library: another font") << single << "Material Icons" << false << -1;
        QTest::newRow("no library: empty name") << single << "" << false << -1;
        QTest::newRow("library: equal in any case") << listed << "material icons" << true << 1;
        // With a library, "Glyph" does not match "Glyphs" and falls back to entry 0. Without one,
        // "font aw" is enough for a match and a miss gives -1.
        QTest::newRow("library: a beginning is not enough") << listed << "Glyph" << true << 0;
        QTest::newRow("library: unknown name") << listed << "Missing" << true << 0;
        QTest::newRow("library unreadable") << single << "Glyphs" << true << 0;
    }

    void selection()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, name);
        QFETCH(bool, library);
        QFETCH(int, selected);
        QCOMPARE(IconFontSelection(entries, name, library), selected);
    }
};

QTEST_APPLESS_MAIN(IconFontLibraryTest)
#include "iconfontlibrary_test.moc"

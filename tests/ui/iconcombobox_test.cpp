/*
 * Tests the icon list in two halves: which character IconGlyph picks for a font and an icon name,
 * and how CIconComboBox draws it. Drawing is checked by painting single rows into images and
 * looking for pixels that differ from the background where the glyph belongs. Library fonts come
 * from temporary folders filled by the tests, and the control keeps them registered with Qt for as
 * long as it lives.
 */
#include "extension/vantrelextension.h"
#include "iconfont/icontables.h"
#include "ui/dpi.h"
#include "ui/iconcombobox.h"
#include "uitestsupport.h"

#include <QAbstractItemView>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <QTest>

using namespace corvane;
using namespace corvane::ui;

namespace {

const QString kFontAwesomeFolder = QStringLiteral(CORVANE_FONT_AWESOME);
const QString kLibrary = QStringLiteral(CORVANE_FONT_LIBRARY);

// The first count names of a built-in table, after "(none)".
template <typename Table> void FillFromTable(CIconComboBox& combo, const Table& table, int count)
{
    // Takes row 0, so table entry i ends up in row i + 1. count must not exceed the table's size.
    combo.addItem(QStringLiteral("(none)"));
    for (int i = 0; i < count; ++i)
        combo.addItem(QString::fromStdU16String(std::u16string(table[static_cast<std::size_t>(i)].name)));
}

// Row row drawn alone, selected or not, into an image of the row's size.
QImage DrawRow(CIconComboBox& combo, int row, bool selected = false)
{
    // A new QImage has undefined pixels, so the tests rely on PaintRow filling the whole
    // rectangle.
    QImage image(200, combo.RowHeight(), QImage::Format_ARGB32);
    QPainter painter(&image);
    combo.PaintRow(painter, image.rect(), row, selected);
    return image;
}

// Whether any pixel of the glyph box (x from 2 to 20 at 96 dpi) differs from the row's background.
bool GlyphBoxHasInk(const QImage& row)
{
    // The top right corner stands for the background: it lies outside the glyph box, and sampling
    // it per row makes the test work for the highlight colour of a selected row as well.
    const QColor background = row.pixelColor(row.width() - 1, 0);
    for (int y = 0; y < row.height(); ++y)
        for (int x = 2; x < 20; ++x)
            if (row.pixelColor(x, y) != background)
                return true;
    return false;
}

} // namespace

class IconComboBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void iconGlyph_data()
    {
        QTest::addColumn<QString>("font");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("glyph");
        QTest::newRow("font awesome") << "Font Awesome"
                                      << "glass" << QString(QChar(0xF000));
        QTest::newRow("font awesome by its other name") << "FontAwesome"
                                                        << "glass" << QString(QChar(0xF000));
        // Nothing is substituted here: a capital G is enough to get an empty glyph.
        QTest::newRow("font awesome compares exactly") << "Font Awesome"
                                                       << "Glass" << QString();
        QTest::newRow("material icons") << "Material Icons"
                                        << "3d rotation" << QString(QChar(0xE84D));
        // The table's name has a space, so the underscore makes it unknown, and U+E88A of home is
        // returned instead of nothing.
        QTest::newRow("material icons unknown name is home") << "Material Icons"
                                                             << "3d_rotation" << QString(QChar(0xE88A));
        // Any other font through its icon map: here the map file of the set-up's library.
        QTest::newRow("library font from its map, any case") << "Material Design Icons"
                                                             << "3D ROTATION" << QString(QChar(0xE84D));
        // With neither table nor map, the icon name itself is the glyph text.
        QTest::newRow("font without map: keyboard characters") << "No Such Font"
                                                               << "q"
                                                               << "q";
    }

    void iconGlyph()
    {
        QFETCH(QString, font);
        QFETCH(QString, icon);
        QFETCH(QString, glyph);
        const sdk::String library = kLibrary.toStdU16String();
        const sdk::String noFolder;
        sdk::StringMap cache;
        iconfont::IconFontFiles files;
        QCOMPARE(QString::fromStdU16String(IconGlyph({library, noFolder, cache, files}, font.toStdU16String(),
                                                     icon.toStdU16String())),
                 glyph);
    }

    void rowsAreScaledAndGlyphsDrawnInTheIconFont_data()
    {
        QTest::addColumn<QString>("font");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("screenshot");
        QTest::newRow("font awesome") << "Font Awesome"
                                      << "FontAwesome"
                                      << "iconlist-fontawesome";
        QTest::newRow("material icons") << "Material Icons"
                                        << "Material Icons"
                                        << "iconlist-materialicons";
        // Glyphs from the map file, family from the font file's names.
        QTest::newRow("library font") << "Material Design Icons"
                                      << "Material Icons"
                                      << "iconlist-libraryfont";
    }

    void rowsAreScaledAndGlyphsDrawnInTheIconFont()
    {
        QFETCH(QString, font);
        QFETCH(QString, family);
        QFETCH(QString, screenshot);

        // The set-up's Material Icons files, also under the name that selects the built-in table.
        QTemporaryDir library;
        for (const QString& folder :
             {QStringLiteral("Material Icons"), QStringLiteral("Material Design Icons")}) {
            QVERIFY(QDir(library.path()).mkdir(folder));
            for (const QString& file :
                 {QStringLiteral("MaterialIcons-Regular.ttf"), QStringLiteral("MaterialIcons-Regular.ijmap")})
                QVERIFY(QFile::copy(kLibrary + QStringLiteral("Material Design Icons/") + file,
                                    library.filePath(folder + QLatin1Char('/') + file)));
        }

        // Created after the library folder and so destroyed before it: the combo box, a child of
        // the window, is gone before its font files are deleted.
        QWidget window;
        window.resize(260, 60);
        auto* combo = new CIconComboBox(&window);
        combo->setGeometry(10, 10, 240, 30);
        combo->SetIconFont(font, library.path() + QLatin1Char('/'), kFontAwesomeFolder);
        if (font == QLatin1String("Font Awesome"))
            FillFromTable(*combo, iconfont::FontAwesomeIcons, 14);
        else
            FillFromTable(*combo, iconfont::MaterialIcons, 14);
        // Row 1 is the first real icon; row 0 is "(none)".
        combo->setCurrentIndex(1);

        QCOMPARE(combo->GlyphFamily(), family);
        // The family really is there, not a substitute.
        QCOMPARE(QFontInfo(combo->GlyphFont()).family(), family);
        QCOMPARE(combo->GlyphFont().pointSize(), 12);
        // At 96 dpi this is 24 pixels and at 120 dpi 30, while the font size stays at 12 points.
        QCOMPARE(combo->view()->sizeHintForRow(1), ScaleForDpi(24, combo->Dpi()));

        // "(none)" has text but no glyph, so the box must stay empty. Row 2 is drawn selected to
        // show that the glyph stands out from the highlight too.
        QVERIFY(!GlyphBoxHasInk(DrawRow(*combo, 0)));
        QVERIFY(GlyphBoxHasInk(DrawRow(*combo, 1)));
        QVERIFY(GlyphBoxHasInk(DrawRow(*combo, 2, true)));

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        combo->showPopup();
        // The list view sits in a popup window of its own; that window is awaited and captured,
        // not the one holding the combo box.
        QWidget* list = combo->view()->window();
        QVERIFY(QTest::qWaitForWindowExposed(list));
        testing::SaveScreenshot(*list, screenshot);
        combo->hidePopup();
    }

    void libraryFontIsReleasedWithTheControl()
    {
        QTemporaryDir library;
        QVERIFY(QDir(library.path()).mkdir(QStringLiteral("Material Icons")));
        QVERIFY(QFile::copy(kLibrary + QStringLiteral("Material Design Icons/MaterialIcons-Regular.ttf"),
                            library.filePath(QStringLiteral("Material Icons/MaterialIcons-Regular.ttf"))));
        {
            // The inner block ends the control's life before the last check. The test needs a
            // machine where Material Icons is not installed, otherwise the family would still be
            // listed afterwards.
            CIconComboBox combo;
            combo.SetIconFont(QStringLiteral("Material Icons"), library.path() + QLatin1Char('/'));
            QVERIFY(QFontDatabase::families().contains(QStringLiteral("Material Icons")));
        }
        QVERIFY(!QFontDatabase::families().contains(QStringLiteral("Material Icons")));
    }

    void emptyListDrawsNothingButFocus()
    {
        CIconComboBox combo;
        combo.SetIconFont(QStringLiteral("Font Awesome"), QString(), kFontAwesomeFolder);
        // -1 is the index of a combo box with no current row. PaintRow must accept it and still
        // fill the background, which is compared at a point inside the row.
        const QImage row = DrawRow(combo, -1);
        QCOMPARE(row.pixelColor(5, 5), combo.palette().color(QPalette::Base));
        combo.resize(200, 30);
        combo.grab(); // paints the closed control without a current row
    }
};

QTEST_MAIN(IconComboBoxTest)
#include "iconcombobox_test.moc"

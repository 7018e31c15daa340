/*
 * Covers the icon list from name matching to pixels: how a typed query ranks against a name, how
 * typing selects on the closed control and filters the open list, which character stands for an
 * icon in a given font, and how the rows are painted. The matching rules are tested first on plain
 * strings; the typing tests then rely on them through a fixture of six rows whose numbers the
 * assertions use. The drawing tests paint single rows into images and look for pixels that differ
 * from the background. Font files are copied to temporary folders, so loading and releasing them
 * can be observed.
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
#include <QListView>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

using namespace corvane;
using namespace corvane::ui;

namespace {

const QString kFontAwesomeFolder = QStringLiteral(CORVANE_FONT_AWESOME);
const QString kLibrary = QStringLiteral(CORVANE_FONT_LIBRARY);

// The first count names of a built-in table, after "(none)".
template <typename Table> void FillFromTable(CIconComboBox& combo, const Table& table, int count)
{
    // "(none)" takes row 0, so table entry i ends up in row i + 1 and a count of 14 gives 15 rows.
    combo.addItem(QStringLiteral("(none)"));
    for (int i = 0; i < count; ++i)
        combo.addItem(QString::fromStdU16String(std::u16string(table[static_cast<std::size_t>(i)].name)));
}

// Row row drawn alone, selected or not, into an image of the row's size.
QImage DrawRow(CIconComboBox& combo, int row, bool selected = false)
{
    // A new QImage has undefined pixels and nothing is filled in here, so a test may read only
    // what PaintRow has painted, its background included.
    QImage image(200, combo.RowHeight(), QImage::Format_ARGB32);
    QPainter painter(&image);
    combo.PaintRow(painter, image.rect(), row, selected);
    return image;
}

// Whether any pixel of the glyph box (x from 2 to 20 at 96 dpi) differs from the row's background.
bool GlyphBoxHasInk(const QImage& row)
{
    // The top right corner lies far from the glyph box, so it shows the plain row colour. Taking
    // it from the same image makes the check work for selected rows too, where the background is
    // the highlight.
    const QColor background = row.pixelColor(row.width() - 1, 0);
    for (int y = 0; y < row.height(); ++y)
        for (int x = 2; x < 20; ++x)
            if (row.pixelColor(x, y) != background)
                return true;
    return false;
}

// A small list in a window of its own, with names that each way of finding an icon finds.
struct SearchFixture
{
    // window is declared before combo because combo's initializer passes its address. As the
    // parent it also deletes the combo box, so the raw pointer needs no delete.
    QWidget window;
    CIconComboBox* combo = new CIconComboBox(&window);

    SearchFixture()
    {
        // What is typed here goes on for as long as the test takes, however busy the machine.
        QApplication::setKeyboardInputInterval(60 * 60 * 1000);
        window.resize(260, 60);
        combo->setGeometry(10, 10, 240, 30);
        combo->SetIconFont(QStringLiteral("Material Icons"), kLibrary);
        // The rows are 0 "(none)", 1 "add shopping cart", 2 "card giftcard", 3 "shopping cart", 4
        // "cartoon" and 5 "home". Their order matters, as ties between equally good matches go to
        // the lower row.
        combo->addItems({QStringLiteral("(none)"), QStringLiteral("add shopping cart"),
                         QStringLiteral("card giftcard"), QStringLiteral("shopping cart"),
                         QStringLiteral("cartoon"), QStringLiteral("home")});
        window.show();
    }

    QStringList ShownRows() const
    {
        QStringList shown;
        // The filter hides rows in the view and leaves the model alone, so count() still covers
        // every name and the view has to be asked about each one.
        const auto* rows = static_cast<QListView*>(combo->view());
        for (int row = 0; row < combo->count(); ++row)
            if (!rows->isRowHidden(row))
                shown.append(combo->itemText(row));
        return shown;
    }
};

} // namespace

class IconComboBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void matchIconName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("match");
        // The grades are turned into ints because the data column is of type int; a failed
        // comparison then prints the two numbers.
        const int none = int(IconMatch::None), inside = int(IconMatch::Inside), words = int(IconMatch::Words),
                  start = int(IconMatch::Start);
        QTest::newRow("beginning") << "shopping cart"
                                   << "shop" << start;
        QTest::newRow("whole name, other case and separators") << "shopping cart"
                                                               << "Shopping-CART" << start;
        // The beginning is compared across the word break, so a query may stop in the middle of
        // the second word and still earn the highest grade.
        QTest::newRow("beginning across a word") << "shopping cart"
                                                 << "shopping ca" << start;
        QTest::newRow("a later word") << "shopping cart"
                                      << "cart" << words;
        QTest::newRow("the last of three words") << "add shopping cart"
                                                 << "cart" << words;
        // Each query word has to begin some word of the name, in whatever order: "cart" finds the
        // third word and "add" the first. The name does not begin with "cart add", so the grade is
        // Words and not Start.
        QTest::newRow("words in another order") << "add shopping cart"
                                                << "cart add" << words;
        QTest::newRow("font awesome's dashes") << "fa-cart-plus"
                                               << "cart" << words;
        QTest::newRow("underscores") << "add_shopping_cart"
                                     << "Cart" << words;
        QTest::newRow("inside a word") << "shopping cart"
                                       << "opping" << inside;
        // "giftcard" is one word, so "card" begins no word in it and ranks below a match such as
        // "cart" in "shopping cart".
        QTest::newRow("inside a word, not its beginning") << "giftcard"
                                                          << "card" << inside;
        // "cart" alone would match; "plus" is found nowhere and brings the whole query down to
        // None.
        QTest::newRow("every word must be found") << "shopping cart"
                                                  << "cart plus" << none;
        QTest::newRow("not there") << "home"
                                   << "cart" << none;
        QTest::newRow("nothing typed") << "home"
                                       << "" << none;
        // A query of separators holds no word, so it counts as nothing typed instead of matching
        // every name.
        QTest::newRow("only separators typed") << "home"
                                               << " - " << none;
        QTest::newRow("digits are words too") << "3d rotation"
                                              << "3d" << start;
    }

    void matchIconName()
    {
        QFETCH(QString, name);
        QFETCH(QString, query);
        QFETCH(int, match);
        QCOMPARE(int(MatchIconName(name, query)), match);
    }

    // On the closed control the typed letters select the best match: a name beginning with them before
    // one with a word beginning with them, and among equals the first; space opens the list.
    void typingOnTheClosedControlSelects()
    {
        SearchFixture fixture;
        CIconComboBox& combo = *fixture.combo;
        QVERIFY(QTest::qWaitForWindowExposed(&fixture.window));
        // Starting on "(none)" makes the first hit a real change, which the activation count
        // further down includes.
        combo.setCurrentIndex(0);
        combo.setFocus();
        QSignalSpy activated(&combo, &QComboBox::activated);

        // "c", "ca" and "car" all stay on row 2, the first name beginning with them. Only the "t"
        // rules out "card" and moves on to "cartoon", which begins with "cart" and so beats the
        // earlier row 1, where "cart" is a later word.
        QTest::keyClicks(&combo, QStringLiteral("cart"));
        QCOMPARE(combo.currentText(), QStringLiteral("cartoon"));
        // While a search is running the space belongs to it and does not open the list. "cart a"
        // asks for two words, and only "add shopping cart" has words beginning with both.
        QTest::keyClicks(&combo, QStringLiteral(" a"));
        QCOMPARE(combo.currentText(), QStringLiteral("add shopping cart"));
        // Letters that leave the selection where it is emit nothing, so seven keys give three
        // signals.
        QCOMPARE(activated.count(), 3); // card giftcard, cartoon, add shopping cart
        QCOMPARE(activated.last().at(0).toInt(), 1);

        // Letters that find nothing together start a new search.
        QTest::keyClicks(&combo, QStringLiteral("h"));
        QCOMPARE(combo.currentText(), QStringLiteral("home"));
        // The "(none)" row is not an icon and is never a search result, although its text contains
        // the query.
        QCOMPARE(combo.FindIcon(QStringLiteral("none")), -1);
        QCOMPARE(combo.FindIcon(QStringLiteral("gift")), 2);

        // With an interval of zero the running search has expired by the next key, so the space is
        // no longer taken as part of it and opens the list.
        QApplication::setKeyboardInputInterval(0);
        QTest::keyClick(&combo, Qt::Key_Space);
        QTRY_VERIFY(combo.view()->isVisible());
        combo.hidePopup();
    }

    // In the open list typing filters it to what it finds; Backspace takes letters back, a letter that
    // finds nothing is refused, and Enter chooses the best match.
    void typingInTheOpenListFilters()
    {
        SearchFixture fixture;
        CIconComboBox& combo = *fixture.combo;
        QVERIFY(QTest::qWaitForWindowExposed(&fixture.window));
        combo.setCurrentIndex(5);
        combo.showPopup();
        QAbstractItemView* list = combo.view();
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));

        QTest::keyClicks(list, QStringLiteral("cart"));
        QCOMPARE(combo.Filter(), QStringLiteral("cart"));
        const QStringList carts{QStringLiteral("add shopping cart"), QStringLiteral("shopping cart"),
                                QStringLiteral("cartoon")};
        // "card giftcard" drops out because "cart" occurs nowhere in it. The rows keep their order
        // in the list, while the current row goes to the best match: "cartoon" in row 4 begins
        // with the text.
        QCOMPARE(fixture.ShownRows(), carts);
        QCOMPARE(list->currentIndex().row(), 4);
        // "cartx" would leave no row, so the key is dropped and the filter stays as it was.
        QTest::keyClick(list, Qt::Key_X);
        QCOMPARE(combo.Filter(), QStringLiteral("cart"));
        QTest::keyClicks(list, QStringLiteral(" sh"));
        // "cart sh" needs both words, which removes "cartoon". Rows 1 and 3 now match equally
        // well, so the current row is the first of them.
        QCOMPARE(fixture.ShownRows(), carts.mid(0, 2));
        QCOMPARE(list->currentIndex().row(), 1);
        // Three steps back undo " sh", space included; the four that follow remove "cart" and
        // bring back all rows.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(list, Qt::Key_Backspace);
        QCOMPARE(fixture.ShownRows(), carts);
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(list, Qt::Key_Backspace);
        QCOMPARE(combo.Filter(), QString());
        QCOMPARE(fixture.ShownRows().size(), combo.count());

        // The spy starts only now, so the count of one below covers the choice made with Enter and
        // nothing from the filtering before it.
        QSignalSpy activated(&combo, &QComboBox::activated);
        // Row 3 begins with "shop", while row 1 only has a later word that does, so Enter takes
        // row 3 although row 1 stands above it.
        QTest::keyClicks(list, QStringLiteral("shop"));
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(combo.currentIndex(), 3);
        QCOMPARE(activated.count(), 1);
        // Closed, the list holds every name again for the next time it opens.
        QCOMPARE(combo.Filter(), QString());
        QCOMPARE(fixture.ShownRows().size(), combo.count());
    }

    void iconGlyph_data()
    {
        QTest::addColumn<QString>("font");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("glyph");
        QTest::newRow("font awesome") << "Font Awesome"
                                      << "glass" << QString(QChar(0xF000));
        QTest::newRow("font awesome by its other name") << "FontAwesome"
                                                        << "glass" << QString(QChar(0xF000));
        // The built-in Font Awesome table is searched case-sensitively, and a name it lacks gives
        // no glyph at all.
        QTest::newRow("font awesome compares exactly") << "Font Awesome"
                                                       << "Glass" << QString();
        QTest::newRow("material icons") << "Material Icons"
                                        << "3d rotation" << QString(QChar(0xE84D));
        // The underscore makes this a different name from "3d rotation" in the row above. Material
        // Icons answers an unknown name with the home glyph, not with an empty string as Font
        // Awesome does.
        QTest::newRow("material icons unknown name is home") << "Material Icons"
                                                             << "3d_rotation" << QString(QChar(0xE88A));
        // Any other font through its icon map: here the map file of the set-up's library.
        QTest::newRow("library font from its map, any case") << "Material Design Icons"
                                                             << "3D ROTATION" << QString(QChar(0xE84D));
        // With neither a table nor a map to look in, the icon name itself is returned as the text
        // to draw.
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
        // The Font Awesome folder stays empty: these lookups use the built-in table and need no
        // font file.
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
        // The name a font is chosen by and the family it is drawn with can differ, so each row
        // gives both.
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
            // Both folders get the font and its map. "Material Icons" takes its names from the
            // built-in table but still needs the font file, while "Material Design Icons" needs
            // both files.
            for (const QString& file :
                 {QStringLiteral("MaterialIcons-Regular.ttf"), QStringLiteral("MaterialIcons-Regular.ijmap")})
                QVERIFY(QFile::copy(kLibrary + QStringLiteral("Material Design Icons/") + file,
                                    library.filePath(folder + QLatin1Char('/') + file)));
        }

        QWidget window;
        window.resize(260, 60);
        auto* combo = new CIconComboBox(&window);
        combo->setGeometry(10, 10, 240, 30);
        // The folder is passed with its closing slash, the same form kLibrary has.
        combo->SetIconFont(font, library.path() + QLatin1Char('/'), kFontAwesomeFolder);
        if (font == QLatin1String("Font Awesome"))
            FillFromTable(*combo, iconfont::FontAwesomeIcons, 14);
        else
            FillFromTable(*combo, iconfont::MaterialIcons, 14);
        combo->setCurrentIndex(1);

        QCOMPARE(combo->GlyphFamily(), family);
        // The family really is there, not a substitute.
        QCOMPARE(QFontInfo(combo->GlyphFont()).family(), family);
        QCOMPARE(combo->GlyphFont().pointSize(), 12);
        // The row height is given for the control's own resolution, so the check does not depend
        // on the screen the test runs on.
        QCOMPARE(combo->view()->sizeHintForRow(1), ScaleForDpi(24, combo->Dpi()));

        // "(none)" must leave the glyph box empty, which also shows that ink found in the other
        // rows comes from their icons. Row 2 is drawn selected to see that its glyph stands out
        // from the highlight as well.
        QVERIFY(!GlyphBoxHasInk(DrawRow(*combo, 0)));
        QVERIFY(GlyphBoxHasInk(DrawRow(*combo, 1)));
        QVERIFY(GlyphBoxHasInk(DrawRow(*combo, 2, true)));

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        combo->showPopup();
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
            // The inner scope ends the control's life before the second look at the font list.
            // Both looks mean something only on a machine where no family of this name is
            // installed.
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
        // Row -1 is what a combo box has while nothing is selected. The sampled pixel lies inside
        // the glyph box and must show the palette's base colour.
        const QImage row = DrawRow(combo, -1);
        QCOMPARE(row.pixelColor(5, 5), combo.palette().color(QPalette::Base));
        combo.resize(200, 30);
        combo.grab(); // paints the closed control without a current row
    }
};

QTEST_MAIN(IconComboBoxTest)
#include "iconcombobox_test.moc"

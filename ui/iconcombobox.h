#pragma once

#include "iconfont/iconfontlibrary.h"
#include "sdk/archive.h"
#include "sdk/types.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFont>
#include <QHash>
#include <QRawFont>
#include <QString>

#include <memory>

namespace corvane::ui {

// The glyph text of iconName in iconFont: the built-in tables for Font Awesome and Material Icons,
// the font's icon map (through the library, whose cache remembers it) for any other font.
sdk::String IconGlyph(const iconfont::IconFontLibrary& library, const sdk::String& iconFont,
                      const sdk::String& iconName);

// How well a typed query finds an icon name, best last. Case, and the separators between words (blanks,
// "-", "_" and the like), do not count: "Shopping-Cart" is "shopping cart". Start: the name begins with
// the query. Words: every word of the query begins a word of the name, in any order ("cart" finds
// "add shopping cart", "cart shop" finds "shopping cart"). Inside: every word of the query lies somewhere
// in the name ("opping"). An empty query finds nothing.
enum class IconMatch
{
    None,
    Inside,
    Words,
    Start
};
IconMatch MatchIconName(const QString& name, const QString& query);

// A drop-down list of icon names, each row drawn with its glyph in the icon font. The dialog sets the
// font, then adds "(none)" and the names; a glyph is looked up only when its row is drawn, and rendered
// once per font, size and pixel ratio (the raster engine keeps the rendered glyphs of each font).
// Typing finds an icon by MatchIconName, the best match first and among equals the first in the list:
// on the closed control the typed letters select it, as a keyboard jump does (so names beginning with
// them still come first); in the open list they filter it down to the names they find, Backspace takes
// the last letter back, and closing the list shows every name again.
class CIconComboBox final : public QComboBox
{
    Q_OBJECT

public:
    explicit CIconComboBox(QWidget* parent = nullptr);
    ~CIconComboBox() override;

    // The icon font by its library name, and the folders its files are found in. The font's file is
    // registered with Qt for as long as the control uses it, so that its family really draws.
    void SetIconFont(const QString& iconFontName, const QString& libraryFolder,
                     const QString& fontAwesomeFolder = QString());

    // The family the glyphs are drawn in, and the 12-point font made of it.
    QString GlyphFamily() const { return glyphFont_.family(); }
    QFont GlyphFont() const { return glyphFont_; }
    // The screen's horizontal resolution, read once when the control was made.
    int Dpi() const { return dpi_; }
    // The height of every row.
    int RowHeight() const;

    // Draws row into rect: background, glyph box and name.
    void PaintRow(QPainter& painter, const QRect& rect, int row, bool selected);

    // The row of the icon that query finds best, or -1; "(none)" is never found.
    int FindIcon(const QString& query) const;
    // What the open list is filtered by; empty while it shows every name.
    QString Filter() const { return filter_; }

    void hidePopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ReleaseFont();
    // The glyph text of the icon named name, remembered for the font in use.
    const QString& GlyphOf(const QString& name);
    // Filters the open list by filter; false, and nothing changed, when it finds no icon.
    bool SetFilter(const QString& filter);
    iconfont::IconFontLibrary Library()
    {
        return {libraryFolderText_, fontAwesomeFolderText_, glyphCache_, files_};
    }

    sdk::String libraryFolderText_;
    sdk::String fontAwesomeFolderText_;
    sdk::StringMap glyphCache_;
    iconfont::IconFontFiles files_;
    QString iconFontName_;
    QFont glyphFont_;
    int dpi_;
    int registeredFont_ = -1;
    QHash<QString, QString> glyphs_;
    // The glyph font at the resolution last drawn at.
    QRawFont rawFont_;
    int rawFontDpi_ = 0;
    // What was typed on the closed control, and when last.
    QString search_;
    QElapsedTimer searchTyped_;
    QString filter_;
};

} // namespace corvane::ui

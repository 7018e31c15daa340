#pragma once

#include "iconfont/iconfontlibrary.h"
#include "sdk/archive.h"
#include "sdk/types.h"

#include <QComboBox>
#include <QFont>
#include <QString>

#include <memory>

namespace corvane::ui {

// The glyph text of iconName in iconFont: the built-in tables for Font Awesome and Material Icons,
// the font's icon map (through the library, whose cache remembers it) for any other font.
sdk::String IconGlyph(const iconfont::IconFontLibrary& library, const sdk::String& iconFont,
                      const sdk::String& iconName);

// A drop-down list of icon names, each row drawn with its glyph in the icon font. The dialog sets the
// font, then adds "(none)" and the names; a glyph is looked up only when its row is drawn.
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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ReleaseFont();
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
};

} // namespace corvane::ui

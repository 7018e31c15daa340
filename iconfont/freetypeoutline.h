#pragma once

#include "iconfont/glyphoutline.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>

// Glyph outlines read with FreeType from a font file that is read into memory, never installed.
namespace corvane::iconfont {

// Glyph outlines for one caller after another, keeping the last font file loaded for as long as its
// stamp (see FileStamp) shows that it is the same file with the same contents: it is compared on every
// call, and a file that changed less than settled before it was read is read again on the next call.
class GlyphOutliner
{
public:
    explicit GlyphOutliner(std::chrono::nanoseconds settled = std::chrono::seconds(2));
    ~GlyphOutliner();
    GlyphOutliner(const GlyphOutliner&) = delete;
    GlyphOutliner& operator=(const GlyphOutliner&) = delete;

    // The outline of the character glyph in the first face of fontFile at em size emSize pixels,
    // unhinted, y pointing down, placed as a one-line layout centred in a 1000 x 1000 rectangle places it:
    // the advance centred horizontally, the line box (ascent plus descent) centred vertically. Quadratic
    // segments come out as the equal cubic ones, coordinates rounded to integers. Empty when the file
    // cannot be loaded, has no outlines, or holds no glyph for the character.
    GlyphOutline Load(const std::filesystem::path& fontFile, char16_t character, std::int32_t emSize);

private:
    struct Font;
    std::chrono::nanoseconds settled_;
    std::unique_ptr<Font> font_;
};

} // namespace corvane::iconfont

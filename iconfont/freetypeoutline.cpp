#include "iconfont/freetypeoutline.h"

#include "iconfont/filestamp.h"
#include "sdk/textfile.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <cstddef>
#include <memory>
#include <string>

namespace corvane::iconfont {

namespace {

struct Vector
{
    double x = 0;
    double y = 0;
};

Vector FromFreeType(const FT_Vector& v)
{
    return {static_cast<double>(v.x), static_cast<double>(v.y)};
}

// Receives FreeType's segments (26.6 pixels, y up) and lays them out as outline points.
class Tracer
{
public:
    Tracer(GlyphOutline& outline, double originX, double baseline)
        : outline_(outline), originX_(originX), baseline_(baseline)
    {}

    void MoveTo(Vector to)
    {
        EndFigure();
        figureStart_ = outline_.size();
        Add(to, PointType::Start);
    }
    void LineTo(Vector to) { Add(to, PointType::Line); }
    void ConicTo(Vector control, Vector to)
    {
        // The cubic equal to a quadratic segment has its control points two thirds of the way
        // from each end to the quadratic control point.
        const Vector from = current_;
        Add({from.x + (control.x - from.x) * 2 / 3, from.y + (control.y - from.y) * 2 / 3},
            PointType::Bezier);
        Add({to.x + (control.x - to.x) * 2 / 3, to.y + (control.y - to.y) * 2 / 3}, PointType::Bezier);
        Add(to, PointType::Bezier);
    }
    void CubicTo(Vector control1, Vector control2, Vector to)
    {
        Add(control1, PointType::Bezier);
        Add(control2, PointType::Bezier);
        Add(to, PointType::Bezier);
    }

    // FreeType ends every contour with a line back to its start; the close flag draws that line, so the
    // point is dropped, and a figure left with its start point alone has no ink and goes too.
    void EndFigure()
    {
        if (figureStart_ == kNoFigure)
            return;
        const OutlinePoint start = outline_[figureStart_];
        if (outline_.size() - figureStart_ > 1 && outline_.back().type == PointType::Line &&
            outline_.back().x == start.x && outline_.back().y == start.y)
            outline_.pop_back();
        if (outline_.size() - figureStart_ < 2)
            outline_.resize(figureStart_);
        else
            outline_.back().type |= PointType::CloseFigure;
        figureStart_ = kNoFigure;
    }

private:
    static constexpr std::size_t kNoFigure = static_cast<std::size_t>(-1);

    // floor(value + 0.5), by truncation and a correction below zero, which is cheaper than the library call.
    static std::int32_t Round(double value)
    {
        const double shifted = value + 0.5;
        const auto whole = static_cast<std::int32_t>(shifted);
        return whole > shifted ? whole - 1 : whole;
    }

    void Add(Vector point, std::uint8_t type)
    {
        current_ = point;
        outline_.push_back({Round(originX_ + point.x / 64), Round(baseline_ - point.y / 64), type});
    }

    GlyphOutline& outline_;
    double originX_;
    double baseline_;
    Vector current_;
    std::size_t figureStart_ = kNoFigure;
};

int OnMoveTo(const FT_Vector* to, void* tracer)
{
    static_cast<Tracer*>(tracer)->MoveTo(FromFreeType(*to));
    return 0;
}

int OnLineTo(const FT_Vector* to, void* tracer)
{
    static_cast<Tracer*>(tracer)->LineTo(FromFreeType(*to));
    return 0;
}

int OnConicTo(const FT_Vector* control, const FT_Vector* to, void* tracer)
{
    static_cast<Tracer*>(tracer)->ConicTo(FromFreeType(*control), FromFreeType(*to));
    return 0;
}

int OnCubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* tracer)
{
    static_cast<Tracer*>(tracer)->CubicTo(FromFreeType(*control1), FromFreeType(*control2),
                                          FromFreeType(*to));
    return 0;
}

// The line box in font units: the Windows metrics where the font has them, else the horizontal header's.
void LineMetrics(FT_Face face, double& ascent, double& descent)
{
    ascent = face->ascender;
    descent = -face->descender;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 != nullptr && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        ascent = os2->usWinAscent;
        descent = os2->usWinDescent;
    }
}

} // namespace

// The FreeType library and the face of the font file loaded last, with the bytes it reads from.
struct GlyphOutliner::Font
{
    ~Font()
    {
        Release();
        if (library != nullptr)
            FT_Done_FreeType(library);
    }
    void Release()
    {
        if (face != nullptr)
            FT_Done_Face(face);
        face = nullptr;
        bytes.clear();
        bytes.shrink_to_fit();
        trusted = false;
    }

    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::string bytes;
    std::filesystem::path file;
    FileStamp stamp;
    bool trusted = false;
};

GlyphOutliner::GlyphOutliner(std::chrono::nanoseconds settled) : settled_(settled) {}

GlyphOutliner::~GlyphOutliner() = default;

GlyphOutline GlyphOutliner::Load(const std::filesystem::path& fontFile, char16_t character,
                                 std::int32_t emSize)
{
    GlyphOutline outline;
    if (character == 0 || emSize <= 0 || emSize > 0xFFFF)
        return outline;
    if (font_ == nullptr) {
        font_ = std::make_unique<Font>();
        if (FT_Init_FreeType(&font_->library) != 0)
            font_->library = nullptr;
    }
    Font& font = *font_;
    if (font.library == nullptr)
        return outline;
    // Only regular files are read (see sdk::IsRegularFile); stamped before reading, so that a change
    // while it is read shows as a different stamp on the next call.
    FileStamp stamp;
    if (!ReadFileStamp(fontFile, stamp)) {
        font.Release();
        return outline;
    }
    if (!font.trusted || stamp != font.stamp || fontFile != font.file) {
        font.Release();
        const std::int64_t readAt = StampClock();
        if (sdk::ReadFileBytes(fontFile, font.bytes) &&
            FT_New_Memory_Face(font.library, reinterpret_cast<const FT_Byte*>(font.bytes.data()),
                               static_cast<FT_Long>(font.bytes.size()), 0, &font.face) != 0)
            font.face = nullptr;
        if (font.face != nullptr && font.face->charmap == nullptr && font.face->num_charmaps > 0)
            FT_Set_Charmap(font.face, font.face->charmaps[0]);
        font.file = fontFile;
        font.stamp = stamp;
        font.trusted = IsSettled(stamp, readAt, settled_);
    }
    FT_Face f = font.face;
    if (f == nullptr || !FT_IS_SCALABLE(f) || f->units_per_EM == 0)
        return outline;
    const FT_UInt index = FT_Get_Char_Index(f, character);
    if (index == 0 || FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(emSize)) != 0 ||
        FT_Load_Glyph(f, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        f->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return outline;

    double ascent = 0;
    double descent = 0;
    LineMetrics(f, ascent, descent);
    const double scale = static_cast<double>(emSize) / f->units_per_EM;
    const double advance = static_cast<double>(f->glyph->linearHoriAdvance) / 65536;
    const double originX = (1000 - advance) / 2;
    const double baseline = (1000 - (ascent + descent) * scale) / 2 + ascent * scale;

    // A quadratic control point becomes at most three cubic points.
    outline.reserve(static_cast<std::size_t>(f->glyph->outline.n_points) * 3);
    Tracer tracer(outline, originX, baseline);
    const FT_Outline_Funcs funcs = {OnMoveTo, OnLineTo, OnConicTo, OnCubicTo, 0, 0};
    if (FT_Outline_Decompose(&f->glyph->outline, &funcs, &tracer) != 0) {
        outline.clear();
        return outline;
    }
    tracer.EndFigure();
    return outline;
}

} // namespace corvane::iconfont

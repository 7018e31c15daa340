#include "iconfont/svgpathwriter.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace corvane::iconfont {

namespace {

// The longest text one point can add: a space, "Z M" and two coordinates of 11 characters each, or
// its third of a Bezier segment with the separators.
constexpr std::size_t kMaxPerPoint = 28;

char* WriteInteger(char* out, std::int32_t value)
{
    std::uint32_t magnitude = static_cast<std::uint32_t>(value);
    if (value < 0) {
        *out++ = '-';
        magnitude = 0u - magnitude;
    }
    // Box coordinates mostly have one to three digits.
    if (magnitude < 10) {
        *out++ = static_cast<char>('0' + magnitude);
        return out;
    }
    if (magnitude < 100) {
        *out++ = static_cast<char>('0' + magnitude / 10);
        *out++ = static_cast<char>('0' + magnitude % 10);
        return out;
    }
    if (magnitude < 1000) {
        *out++ = static_cast<char>('0' + magnitude / 100);
        *out++ = static_cast<char>('0' + magnitude / 10 % 10);
        *out++ = static_cast<char>('0' + magnitude % 10);
        return out;
    }
    char digits[10];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (count > 0)
        *out++ = digits[--count];
    return out;
}

char* WriteCoordinates(char* out, const OutlinePoint& point)
{
    out = WriteInteger(out, point.x);
    *out++ = ' ';
    return WriteInteger(out, point.y);
}

char* WriteText(char* out, std::string_view text)
{
    for (char c : text)
        *out++ = c;
    return out;
}

// Nearest integer with halves rounded up, as points moved by a half unit are read back.
std::int32_t RoundHalfUp(float value)
{
    const float shifted = value + 0.5f;
    const auto whole = static_cast<std::int32_t>(shifted);
    return static_cast<float>(whole) > shifted ? whole - 1 : whole;
}

} // namespace

void ShiftToOrigin(GlyphOutline& outline)
{
    std::int32_t minX = 1000;
    std::int32_t minY = 1000;
    for (const OutlinePoint& point : outline) {
        minX = std::min(minX, point.x);
        minY = std::min(minY, point.y);
    }
    for (OutlinePoint& point : outline) {
        point.x -= minX;
        point.y -= minY;
    }
}

void CentreInBox(GlyphOutline& outline, std::int32_t boxSize)
{
    if (outline.empty())
        return;
    auto [left, right] = std::minmax_element(outline.begin(), outline.end(),
                                             [](const auto& a, const auto& b) { return a.x < b.x; });
    auto [top, bottom] = std::minmax_element(outline.begin(), outline.end(),
                                             [](const auto& a, const auto& b) { return a.y < b.y; });
    const std::int64_t width = std::int64_t{right->x} - left->x;
    const std::int64_t height = std::int64_t{bottom->y} - top->y;
    if (width >= boxSize)
        return;
    // Single precision, as the offsets were always computed.
    const float dx = static_cast<float>(boxSize - width) * 0.5f;
    const float dy = static_cast<float>(boxSize - height) * 0.5f;
    for (OutlinePoint& point : outline) {
        point.x = RoundHalfUp(static_cast<float>(point.x) + dx);
        point.y = RoundHalfUp(static_cast<float>(point.y) + dy);
    }
}

std::u16string WritePathData(const GlyphOutline& outline)
{
    // Written as bytes into a buffer large enough for any outline, then widened once.
    const std::size_t count = outline.size();
    std::string buffer(count * kMaxPerPoint, '\0');
    char* out = buffer.data();
    bool figureOpen = false;
    for (std::size_t i = 0; i < count; ++i) {
        if (i != 0)
            *out++ = ' ';
        const OutlinePoint& point = outline[i];
        switch (point.type & ~(PointType::DashMode | PointType::Marker)) {
        case PointType::Start:
            if (figureOpen)
                out = WriteText(out, "Z ");
            *out++ = 'M';
            out = WriteCoordinates(out, point);
            figureOpen = true;
            break;
        case PointType::Line:
            *out++ = 'L';
            out = WriteCoordinates(out, point);
            break;
        case PointType::Bezier:
        case PointType::Bezier | PointType::CloseFigure:
            // A segment cut short by the end of the outline is left out rather than read past the end.
            if (i + 2 < count) {
                *out++ = 'C';
                out = WriteCoordinates(out, point);
                out = WriteText(out, ", ");
                out = WriteCoordinates(out, outline[i + 1]);
                out = WriteText(out, ", ");
                out = WriteCoordinates(out, outline[i + 2]);
                i += 2;
            }
            break;
        case PointType::Line | PointType::CloseFigure:
            *out++ = 'L';
            out = WriteCoordinates(out, point);
            out = WriteText(out, "Z ");
            figureOpen = false;
            break;
        default:
            break;
        }
    }
    return std::u16string(buffer.data(), out);
}

std::u16string GlyphPathData(GlyphOutline outline, std::int32_t boxSize)
{
    if (outline.empty())
        return {};
    ShiftToOrigin(outline);
    CentreInBox(outline, boxSize);
    return WritePathData(outline);
}

} // namespace corvane::iconfont

#include "iconfont/svgpathwriter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace corvane::iconfont {

namespace {

void AppendInteger(std::u16string& out, std::int32_t value)
{
    std::int64_t magnitude = value;
    if (magnitude < 0) {
        out += u'-';
        magnitude = -magnitude;
    }
    char16_t digits[20];
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (count > 0)
        out += digits[--count];
}

void AppendCoordinates(std::u16string& out, const OutlinePoint& point)
{
    AppendInteger(out, point.x);
    out += u' ';
    AppendInteger(out, point.y);
}

// Nearest integer with halves rounded up, as points moved by a half unit are read back.
std::int32_t RoundHalfUp(float value)
{
    return static_cast<std::int32_t>(std::floor(value + 0.5f));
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
    std::u16string data;
    data.reserve(outline.size() * 10);
    bool figureOpen = false;
    const std::size_t count = outline.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i != 0)
            data += u' ';
        const OutlinePoint& point = outline[i];
        switch (point.type & ~(PointType::DashMode | PointType::Marker)) {
        case PointType::Start:
            if (figureOpen)
                data += u"Z ";
            data += u'M';
            AppendCoordinates(data, point);
            figureOpen = true;
            break;
        case PointType::Line:
            data += u'L';
            AppendCoordinates(data, point);
            break;
        case PointType::Bezier:
        case PointType::Bezier | PointType::CloseFigure:
            // A segment cut short by the end of the outline is left out rather than read past the end.
            if (i + 2 < count) {
                data += u'C';
                AppendCoordinates(data, point);
                data += u", ";
                AppendCoordinates(data, outline[i + 1]);
                data += u", ";
                AppendCoordinates(data, outline[i + 2]);
                i += 2;
            }
            break;
        case PointType::Line | PointType::CloseFigure:
            data += u'L';
            AppendCoordinates(data, point);
            data += u"Z ";
            figureOpen = false;
            break;
        default:
            break;
        }
    }
    return data;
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

#pragma once

#include <cstdint>
#include <vector>

// A glyph's outline as the path writer reads it: figures of points with integer coordinates,
// y pointing down. The point types keep the numbering of the graphics facility the stored markup
// was first made with, so that hand-made outlines read the same in every implementation.
namespace corvane::iconfont {

// The low bits say what a point is; CloseFigure on a figure's last point closes it.
namespace PointType {
inline constexpr std::uint8_t Start = 0x00;
inline constexpr std::uint8_t Line = 0x01;
// One of three points in a row: two control points and the segment's end.
inline constexpr std::uint8_t Bezier = 0x03;
// Dash mode and marker flags: carried, never meaningful here.
inline constexpr std::uint8_t DashMode = 0x10;
inline constexpr std::uint8_t Marker = 0x20;
inline constexpr std::uint8_t CloseFigure = 0x80;
} // namespace PointType

struct OutlinePoint
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint8_t type = PointType::Start;

    friend bool operator==(const OutlinePoint&, const OutlinePoint&) = default;
};

// Each figure is a Start point followed by Line points and Bezier triples; empty when there is no outline.
using GlyphOutline = std::vector<OutlinePoint>;

} // namespace corvane::iconfont

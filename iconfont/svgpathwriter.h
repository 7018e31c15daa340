#pragma once

#include "iconfont/glyphoutline.h"

#include <cstdint>
#include <string>

// Turns a glyph outline laid out in the 1000 x 1000 layout rectangle into the path data of an
// inline icon whose viewBox is a square of side boxSize.
namespace corvane::iconfont {

// Moves every point by the smallest x and the smallest y, each taken starting from 1000, so that the
// outline touches x = 0 and y = 0.
void ShiftToOrigin(GlyphOutline& outline);

// Centres the outline in the box by the box of all its points (control points included), rounding to
// the nearest integer; an outline at least boxSize wide is left where it is, vertically too.
void CentreInBox(GlyphOutline& outline, std::int32_t boxSize);

// SVG path data of the figures: "M", "L" and "C" commands separated by single spaces, "Z " after a
// closing line point and before the start of a figure that is still open.
std::u16string WritePathData(const GlyphOutline& outline);

// The three steps above on a laid-out outline; empty for an empty outline.
std::u16string GlyphPathData(GlyphOutline outline, std::int32_t boxSize);

} // namespace corvane::iconfont

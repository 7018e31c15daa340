#pragma once

#include "sdk/types.h"

#include <cstddef>

namespace corvane::sdk {

struct Point
{
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// A drawing tool created on a surface; 0 is no tool.
using ToolHandle = std::uint32_t;

// The host's drawing surface for the design view, in exact pixel coordinates.
// Like a device context it has one selected outline tool and one selected fill tool; selecting a tool
// returns the one selected before, so that a caller can put it back.
class DrawingSurface
{
public:
    virtual ~DrawingSurface() = default;

    // A solid outline of the given width, drawn inside the shapes it outlines.
    virtual ToolHandle CreateInnerOutline(Color color, std::int32_t width) = 0;
    // A solid fill.
    virtual ToolHandle CreateSolidFill(Color color) = 0;
    // Selects a tool created on this surface; returns the previously selected outline or fill.
    virtual ToolHandle SelectOutline(ToolHandle outline) = 0;
    virtual ToolHandle SelectFill(ToolHandle fill) = 0;
    // Releases a tool that is not selected any more.
    virtual void DeleteTool(ToolHandle tool) = 0;

    // Fills the polygon with the selected fill and draws the selected outline inside its edge.
    virtual void Polygon(const Point* points, std::size_t count) = 0;
    // Fills the rectangle (right and bottom exclusive) in one colour; the selected tools are not used.
    virtual void FillRect(const Rect& rect, Color color) = 0;
};

} // namespace corvane::sdk

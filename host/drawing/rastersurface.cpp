/*
 * Draws filled, outlined polygons and plain rectangles into a byte raster, and keeps the drawing
 * tools in a table keyed by handle. Creating a tool only adds an entry; selecting it makes its
 * handle current, and a polygon looks up the two current handles when it is drawn. Selecting
 * returns the handle that was current before, so that a caller can put it back before deleting its
 * own tool. Mistakes with handles are written to a list of messages instead of being thrown. Both
 * ways of drawing end in one pixel writer, which clips to the surface.
 */
#include "host/drawing/rastersurface.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace corvane::host {

// A negative size becomes zero, which gives an empty raster on which drawing changes nothing.
RasterSurface::RasterSurface(std::int32_t width, std::int32_t height, sdk::Color background)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(std::size_t(width_) * height_ * 3)
{
    // The stock tools hold handles 1 and 2, so created ones count up from 3 and 0 stays free to
    // report a refused selection.
    tools_[kStockOutline] = {true, 0x000000, 1};
    tools_[kStockFill] = {false, 0xFFFFFF, 0};
    FillRect({0, 0, width_, height_}, background);
}

sdk::ToolHandle RasterSurface::CreateInnerOutline(sdk::Color color, std::int32_t width)
{
    // A width below one still draws, one pixel wide, as a cosmetic pen does.
    tools_[nextTool_] = {true, color & 0xFFFFFF, std::max(width, 1)};
    return nextTool_++;
}

sdk::ToolHandle RasterSurface::CreateSolidFill(sdk::Color color)
{
    tools_[nextTool_] = {false, color & 0xFFFFFF, 0};
    return nextTool_++;
}

sdk::ToolHandle RasterSurface::Select(sdk::ToolHandle tool, bool outline)
{
    // A handle that is unknown or of the other kind leaves the current selection as it was, so the
    // tools Polygon looks up exist and have the right kind.
    const auto found = tools_.find(tool);
    if (found == tools_.end() || found->second.isOutline != outline) {
        misuse_.push_back("selected " +
                          std::string(found == tools_.end() ? "unknown tool " : "wrong kind of tool ") +
                          std::to_string(tool) + " as " + (outline ? "outline" : "fill"));
        return 0;
    }
    sdk::ToolHandle& selected = outline ? outline_ : fill_;
    return std::exchange(selected, tool);
}

sdk::ToolHandle RasterSurface::SelectOutline(sdk::ToolHandle outline)
{
    return Select(outline, true);
}

sdk::ToolHandle RasterSurface::SelectFill(sdk::ToolHandle fill)
{
    return Select(fill, false);
}

void RasterSurface::DeleteTool(sdk::ToolHandle tool)
{
    if (tool == kStockOutline || tool == kStockFill) {
        return;
    }
    // A selected tool stays in the table, because the next Polygon would otherwise throw when it
    // looks up the handle.
    if (tool == outline_ || tool == fill_) {
        misuse_.push_back("deleted tool " + std::to_string(tool) + " while it is selected");
        return;
    }
    if (tools_.erase(tool) == 0) {
        misuse_.push_back("deleted unknown tool " + std::to_string(tool));
    }
}

std::size_t RasterSurface::LiveTools() const
{
    // The two stock tools are never erased, so they are taken off the count.
    return tools_.size() - 2;
}

void RasterSurface::Put(std::int32_t x, std::int32_t y, sdk::Color color)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    // Red sits in the lowest byte of a color: 0x0000FF is stored as FF 00 00, pure red.
    std::uint8_t* p = &pixels_[(std::size_t(y) * width_ + x) * 3];
    p[0] = color & 0xFF;
    p[1] = (color >> 8) & 0xFF;
    p[2] = (color >> 16) & 0xFF;
}

void RasterSurface::FillRect(const sdk::Rect& rect, sdk::Color color)
{
    // Clipping the bounds first saves looping over pixels off the surface. Right and bottom are
    // exclusive, and an inverted rectangle draws nothing.
    const std::int32_t left = std::max(rect.left, 0);
    const std::int32_t top = std::max(rect.top, 0);
    const std::int32_t right = std::min(rect.right, width_);
    const std::int32_t bottom = std::min(rect.bottom, height_);
    for (std::int32_t y = top; y < bottom; ++y) {
        for (std::int32_t x = left; x < right; ++x) {
            Put(x, y, color);
        }
    }
}

void RasterSurface::Polygon(const sdk::Point* points, std::size_t count)
{
    if (count < 3) {
        return;
    }
    const Tool& outline = tools_.at(outline_);
    const Tool& fill = tools_.at(fill_);

    // The covered pixels are worked out over the polygon's bounds, kept to the surface plus a margin as
    // wide as the outline: pixels farther out can neither show nor move the visible outline.
    std::int64_t minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (std::size_t i = 1; i < count; ++i) {
        minX = std::min<std::int64_t>(minX, points[i].x);
        maxX = std::max<std::int64_t>(maxX, points[i].x);
        minY = std::min<std::int64_t>(minY, points[i].y);
        maxY = std::max<std::int64_t>(maxY, points[i].y);
    }
    const std::int64_t margin = outline.width + 1;
    const std::int64_t left = std::max(minX, -margin);
    const std::int64_t right = std::min(maxX, width_ + margin);
    const std::int64_t top = std::max(minY, -margin);
    const std::int64_t bottom = std::min(maxY, height_ + margin);
    if (left >= right || top >= bottom) {
        return;
    }
    const std::int64_t columns = right - left;
    const std::int64_t rows = bottom - top;
    std::vector<std::uint8_t> covered(std::size_t(columns * rows), 0);

    std::vector<double> crossings;
    for (std::int64_t row = 0; row < rows; ++row) {
        const double centreY = double(top + row) + 0.5;
        crossings.clear();
        for (std::size_t i = 0; i < count; ++i) {
            const sdk::Point& a = points[i];
            const sdk::Point& b = points[(i + 1) % count];
            // A horizontal edge has no single crossing with a row, and the division below would be
            // by zero.
            if (a.y == b.y) {
                continue;
            }
            const double y0 = std::min(a.y, b.y);
            const double y1 = std::max(a.y, b.y);
            // The half-open range keeps a corner shared by two edges from being counted twice,
            // which would upset the pairing of crossings.
            if (centreY < y0 || centreY >= y1) {
                continue;
            }
            crossings.push_back(a.x + (centreY - a.y) * double(b.x - a.x) / double(b.y - a.y));
        }
        // Sorted crossings pair up as entry and exit, which gives the even-odd rule. For 1.5 and
        // 4.2, first is 1 and last is 4, so pixels 1, 2 and 3 are covered, with centres 1.5, 2.5
        // and 3.5.
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // Pixels whose centre x + 0.5 lies in [from, to).
            const auto first = std::int64_t(std::ceil(crossings[i] - 0.5));
            const auto last = std::int64_t(std::ceil(crossings[i + 1] - 0.5));
            for (std::int64_t x = std::max(first, left); x < std::min(last, right); ++x) {
                covered[std::size_t(row * columns + (x - left))] = 1;
            }
        }
    }

    // The outline is what peeling the covered area width times takes away, one four-neighbour ring at a time,
    // so that a one-pixel outline of a slanted edge is a connected line one pixel thick.
    std::vector<std::uint8_t> inner = covered;
    for (std::int32_t ring = 0; ring < outline.width; ++ring) {
        // Each ring reads inner and writes to a copy; clearing pixels in place would expose their
        // neighbours within the same pass and eat through the whole shape.
        std::vector<std::uint8_t> next = inner;
        for (std::int64_t row = 0; row < rows; ++row) {
            for (std::int64_t column = 0; column < columns; ++column) {
                if (!inner[std::size_t(row * columns + column)]) {
                    continue;
                }
                // A neighbour outside the grid counts as uncovered. Where the margin cut the
                // polygon this makes a false edge, but with width 2 the grid starts at column -3
                // and peeling takes only -3 and -2, so column 0 is unaffected.
                const auto at = [&](std::int64_t r, std::int64_t c) {
                    return r >= 0 && r < rows && c >= 0 && c < columns && inner[std::size_t(r * columns + c)];
                };
                if (!at(row - 1, column) || !at(row + 1, column) || !at(row, column - 1) ||
                    !at(row, column + 1)) {
                    next[std::size_t(row * columns + column)] = 0;
                }
            }
        }
        inner = std::move(next);
    }

    for (std::int64_t row = 0; row < rows; ++row) {
        for (std::int64_t column = 0; column < columns; ++column) {
            const std::size_t index = std::size_t(row * columns + column);
            // Pixels that survived the peeling get the fill color and the other covered ones the
            // outline's. A 4 by 4 square with a one-pixel outline has 12 outline pixels around 4
            // filled ones.
            if (covered[index]) {
                Put(std::int32_t(left + column), std::int32_t(top + row),
                    inner[index] ? fill.color : outline.color);
            }
        }
    }
}

} // namespace corvane::host

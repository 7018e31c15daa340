#pragma once

#include "sdk/drawingsurface.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace corvane::host {

// A drawing surface over an RGB raster in exact pixel coordinates: pixel (x, y) is the square from
// (x, y) to (x + 1, y + 1). A polygon fills the pixels whose centres lie inside it (even-odd rule, centres
// on a left or top edge count), and its outline covers the filled pixels within the outline's width of the
// filled area's edge. Like a device context it starts with a stock outline (black, 1 pixel) and a stock
// fill (white) selected, and it keeps a book of misuse, so that a caller's tool handling can be checked.
class RasterSurface final : public sdk::DrawingSurface
{
public:
    // A surface of the given size, every pixel in background.
    RasterSurface(std::int32_t width, std::int32_t height, sdk::Color background = 0xFFFFFF);

    sdk::ToolHandle CreateInnerOutline(sdk::Color color, std::int32_t width) override;
    sdk::ToolHandle CreateSolidFill(sdk::Color color) override;
    sdk::ToolHandle SelectOutline(sdk::ToolHandle outline) override;
    sdk::ToolHandle SelectFill(sdk::ToolHandle fill) override;
    void DeleteTool(sdk::ToolHandle tool) override;
    void Polygon(const sdk::Point* points, std::size_t count) override;
    void FillRect(const sdk::Rect& rect, sdk::Color color) override;

    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    // Rows from top to bottom, three bytes red, green, blue per pixel.
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }

    sdk::ToolHandle SelectedOutline() const { return outline_; }
    sdk::ToolHandle SelectedFill() const { return fill_; }
    static constexpr sdk::ToolHandle kStockOutline = 1;
    static constexpr sdk::ToolHandle kStockFill = 2;
    // Created tools not yet released.
    std::size_t LiveTools() const;
    // What callers did wrong, one line each: unknown or wrong-kind handles, deleting selected tools.
    const std::vector<std::string>& Misuse() const { return misuse_; }

private:
    struct Tool
    {
        bool isOutline;
        sdk::Color color;
        std::int32_t width;
    };
    void Put(std::int32_t x, std::int32_t y, sdk::Color color);
    sdk::ToolHandle Select(sdk::ToolHandle tool, bool outline);

    std::int32_t width_;
    std::int32_t height_;
    std::vector<std::uint8_t> pixels_;
    std::map<sdk::ToolHandle, Tool> tools_;
    sdk::ToolHandle nextTool_ = 3;
    sdk::ToolHandle outline_ = kStockOutline;
    sdk::ToolHandle fill_ = kStockFill;
    std::vector<std::string> misuse_;
};

} // namespace corvane::host

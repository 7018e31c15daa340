/*
 * Draws small shapes on a RasterSurface and compares the pixels as text, so that a failed test
 * shows both pictures row by row. Polygons go through the surface's tool handles, which are
 * created and selected before drawing, while FillRect takes its colour directly. The last test
 * draws nothing and follows the handles themselves: what selecting returns, which calls are booked
 * as misuse and when a tool counts as live.
 */
#include "host/drawing/rastersurface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane::host {
namespace {

// In 0x00BBGGRR the fill is pure red and the outline pure blue, so reading the bytes in the wrong
// order would swap '#' and 'o' in the pictures.
constexpr sdk::Color kFill = 0x0000FF;
constexpr sdk::Color kOutline = 0xFF0000;

// The colour of a pixel of the surface's rows, as 0x00BBGGRR.
sdk::Color Pixel(const RasterSurface& surface, std::int32_t x, std::int32_t y)
{
    // Three bytes a pixel and no padding between rows: on a surface 10 wide, pixel (2, 1) starts
    // at byte (1 * 10 + 2) * 3 = 36. The point must lie on the surface.
    const std::uint8_t* p = &surface.Pixels()[(std::size_t(y) * surface.Width() + x) * 3];
    return sdk::Color(p[0]) | (sdk::Color(p[1]) << 8) | (sdk::Color(p[2]) << 16);
}

// The surface as rows of '#' (fill), 'o' (outline) and '.' (anything else).
std::string Picture(const RasterSurface& surface)
{
    std::string rows;
    for (std::int32_t y = 0; y < surface.Height(); ++y) {
        for (std::int32_t x = 0; x < surface.Width(); ++x) {
            const sdk::Color c = Pixel(surface, x, y);
            rows += c == kFill ? '#' : c == kOutline ? 'o' : '.';
        }
        rows += '\n';
    }
    return rows;
}

// Polygon takes only points, so both tools must be selected before the call.
std::string DrawPolygon(std::int32_t size, const std::vector<sdk::Point>& points, std::int32_t outlineWidth)
{
    RasterSurface surface(size, size);
    surface.SelectOutline(surface.CreateInnerOutline(kOutline, outlineWidth));
    surface.SelectFill(surface.CreateSolidFill(kFill));
    surface.Polygon(points.data(), points.size());
    return Picture(surface);
}

// Pixel centres inside fill; the outline lies on the filled side of every edge, one pixel per ring of width.
TEST(RasterSurface, PolygonCoversPixelCentresAndOutlinesInside)
{
    // The slanted edge is x + y = 8. In the top row the centre of pixel 6 gives 6.5 + 0.5 = 7 and
    // is inside; pixel 7 gives exactly 8, on the edge, and stays out. That leaves seven pixels.
    EXPECT_EQ(DrawPolygon(10, {{0, 0}, {8, 0}, {0, 8}}, 1), "ooooooo...\n"
                                                            "o####o....\n"
                                                            "o###o.....\n"
                                                            "o##o......\n"
                                                            "o#o.......\n"
                                                            "oo........\n"
                                                            "o.........\n"
                                                            "..........\n"
                                                            "..........\n"
                                                            "..........\n");
    // The square covers pixels 1 to 6 each way. Two rings of outline take 1, 2, 5 and 6, which
    // leaves a 2 by 2 fill.
    EXPECT_EQ(DrawPolygon(8, {{1, 1}, {7, 1}, {7, 7}, {1, 7}}, 2), "........\n"
                                                                   ".oooooo.\n"
                                                                   ".oooooo.\n"
                                                                   ".oo##oo.\n"
                                                                   ".oo##oo.\n"
                                                                   ".oooooo.\n"
                                                                   ".oooooo.\n"
                                                                   "........\n");
    // A shape running off the surface keeps its outline on its own edges, not on the surface's.
    EXPECT_EQ(DrawPolygon(6, {{-5, -5}, {4, -5}, {4, 4}, {-5, 4}}, 1), "###o..\n"
                                                                       "###o..\n"
                                                                       "###o..\n"
                                                                       "oooo..\n"
                                                                       "......\n"
                                                                       "......\n");
}

TEST(RasterSurface, FillRectIsRightAndBottomExclusiveAndClipped)
{
    RasterSurface surface(5, 3);
    // Left, top, right, bottom: columns 1 and 2 of row 1.
    surface.FillRect({1, 1, 3, 2}, kFill);
    // Reaches over the surface on three sides; column 4 of rows 0 to 2 is what remains.
    surface.FillRect({4, -2, 9, 9}, kOutline);
    surface.FillRect({2, 2, 2, 3}, kFill); // empty
    EXPECT_EQ(Picture(surface), "....o\n"
                                ".##.o\n"
                                "....o\n");
}

TEST(RasterSurface, KeepsABookOfToolMisuse)
{
    RasterSurface surface(4, 4);
    EXPECT_EQ(surface.SelectedOutline(), RasterSurface::kStockOutline);
    EXPECT_EQ(surface.SelectedFill(), RasterSurface::kStockFill);
    const sdk::ToolHandle outline = surface.CreateInnerOutline(kOutline, 1);
    const sdk::ToolHandle fill = surface.CreateSolidFill(kFill);
    // The stock tools are selected from the start but are not counted as live.
    EXPECT_EQ(surface.LiveTools(), 2u);

    // Selecting returns the handle selected before, so a caller can put it back; a refused
    // selection returns 0.
    EXPECT_EQ(surface.SelectOutline(outline), RasterSurface::kStockOutline);
    EXPECT_EQ(surface.SelectFill(outline), 0u) << "an outline is no fill";
    EXPECT_EQ(surface.SelectFill(99), 0u) << "unknown handle";
    surface.DeleteTool(outline); // still selected
    // One entry each for the wrong kind of tool, the unknown handle and the deletion of a selected
    // tool. That deletion is refused, so the outline stays selected.
    EXPECT_EQ(surface.Misuse().size(), 3u);
    EXPECT_EQ(surface.SelectedOutline(), outline);

    // Putting the stock outline back frees the other one for deletion. The fill was never
    // selected, so it can go at once.
    EXPECT_EQ(surface.SelectOutline(RasterSurface::kStockOutline), outline);
    surface.DeleteTool(outline);
    surface.DeleteTool(fill);
    surface.DeleteTool(RasterSurface::kStockFill); // stock tools are never released, as with a device context
    EXPECT_EQ(surface.LiveTools(), 0u);
    EXPECT_EQ(surface.Misuse().size(), 3u);
    surface.DeleteTool(fill);
    EXPECT_EQ(surface.Misuse().size(), 4u) << "released twice";
}

} // namespace
} // namespace corvane::host

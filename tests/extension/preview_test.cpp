/*
 * Checks what Draw puts on a surface, without a real screen. RecordingSurface takes the place of
 * the device: it hands out numbered tools, notes wrong selections and deletions in faults, and
 * keeps each polygon and filled rectangle with its colours. The tests call Draw on a fresh object
 * and surface and then compare the records with the triangle in the menu's corner, the three bars
 * of the icon and the tools left behind.
 */
#include "extension/vantrelextension.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace corvane::extension {
namespace {

using sdk::Point;
using sdk::Rect;
using sdk::ToolHandle;

// Records what Draw asks of the surface and keeps the tool book like a device context:
// two stock tools selected at the start, created tools numbered from 10.
class RecordingSurface : public sdk::DrawingSurface
{
public:
    struct Tool
    {
        bool outline;
        Color color;
        std::int32_t width;
    };
    // Holds copies of the tools, because Draw has deleted its own by the time a test looks at the
    // record.
    struct PolygonCall
    {
        std::vector<Point> points;
        Tool outline;
        Tool fill;
    };
    struct RectCall
    {
        Rect rect;
        Color color;
    };

    static constexpr ToolHandle kStockOutline = 1;
    static constexpr ToolHandle kStockFill = 2;

    RecordingSurface()
    {
        tools[kStockOutline] = {true, 0x000000, 1};
        tools[kStockFill] = {false, 0xFFFFFF, 0};
    }

    ToolHandle CreateInnerOutline(Color color, std::int32_t width) override
    {
        tools[next] = {true, color, width};
        created.push_back(next);
        return next++;
    }
    ToolHandle CreateSolidFill(Color color) override
    {
        tools[next] = {false, color, 0};
        created.push_back(next);
        return next++;
    }
    // After the swap, tool holds the handle selected before, which the caller needs to put it back
    // later. An unknown handle or a fill is noted as a fault, answered with 0, and leaves the
    // selection as it is.
    ToolHandle SelectOutline(ToolHandle tool) override
    {
        // The count comes first because tools[tool] would add an unknown handle to the map.
        if (!tools.count(tool) || !tools[tool].outline) {
            faults.push_back("selected a non-outline as outline");
            return 0;
        }
        std::swap(tool, outline);
        return tool;
    }
    ToolHandle SelectFill(ToolHandle tool) override
    {
        if (!tools.count(tool) || tools[tool].outline) {
            faults.push_back("selected a non-fill as fill");
            return 0;
        }
        std::swap(tool, fill);
        return tool;
    }
    void DeleteTool(ToolHandle tool) override
    {
        // Notes the fault but still goes on to erase the tool, so a later Polygon call would throw
        // from at().
        if (tool == outline || tool == fill) {
            faults.push_back("deleted a selected tool");
        }
        if (tools.erase(tool) == 0) {
            faults.push_back("deleted an unknown tool");
        }
    }
    void Polygon(const Point* points, std::size_t count) override
    {
        polygons.push_back({{points, points + count}, tools.at(outline), tools.at(fill)});
    }
    void FillRect(const Rect& rect, Color color) override { rects.push_back({rect, color}); }

    std::map<ToolHandle, Tool> tools;
    ToolHandle outline = kStockOutline;
    ToolHandle fill = kStockFill;
    ToolHandle next = 10;
    std::vector<ToolHandle> created;
    std::vector<std::string> faults;
    std::vector<PolygonCall> polygons;
    std::vector<RectCall> rects;
};

std::vector<std::pair<int, int>> Corners(const std::vector<Point>& points)
{
    std::vector<std::pair<int, int>> result;
    for (const Point& p : points) {
        result.emplace_back(p.x, p.y);
    }
    return result;
}

// The triangle by corner, the bar size from the point table and the offsets with their two rounding orders.
TEST(Draw, TriangleAndBarsByCornerSizeAndRectangle)
{
    struct Case
    {
        const char* name;
        std::int32_t position;
        std::int32_t fontSize;
        Rect rect;
        std::vector<std::pair<int, int>> triangle;
        // Offsets from the left and top of the rectangle, not surface coordinates, so the row with
        // the moved rectangle has 19 again.
        int barLeft, firstBarTop, width, height;
    };
    // At 12 points the icon is 24 wide, so a side of 100 leaves 76 free: a quarter is 19 and three
    // quarters are 57. The right-hand corners use 57 across and the bottom ones 57 down. At 7
    // points 87 are free, and a quarter of that is cut to 21.
    const std::vector<Case> cases = {
        {"top-left default", 0, 12, {0, 0, 100, 100}, {{0, 0}, {100, 0}, {0, 100}}, 19, 19, 24, 4},
        {"top-right", 1, 12, {0, 0, 100, 100}, {{0, 0}, {100, 0}, {100, 100}}, 57, 19, 24, 4},
        {"bottom-left", 2, 12, {0, 0, 100, 100}, {{0, 0}, {100, 100}, {0, 100}}, 19, 57, 24, 4},
        {"bottom-right", 3, 12, {0, 0, 100, 100}, {{100, 0}, {100, 100}, {0, 100}}, 57, 57, 24, 4},
        // Free space 10 both ways: the quarter then triple gives 6, the triple then quarter 7.
        {"rounding orders differ", 3, 12, {0, 0, 34, 34}, {{34, 0}, {34, 34}, {0, 34}}, 6, 7, 24, 4},
        // 7 points is "9.3" pixels: 9, so the icon is 13 wide and its bars 2 high.
        {"fractional pixel size", 0, 7, {0, 0, 100, 100}, {{0, 0}, {100, 0}, {0, 100}}, 21, 21, 13, 2},
        {"offset rectangle", 0, 12, {10, 20, 110, 120}, {{10, 20}, {110, 20}, {10, 120}}, 19, 19, 24, 4},
        // Less room than the icon: the offsets go negative, truncated towards zero, and nothing clips.
        {"smaller than the icon", 3, 12, {0, 0, 16, 16}, {{16, 0}, {16, 16}, {0, 16}}, -6, -6, 24, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVantrelExtension object;
        object.position = c.position;
        object.fontSize = c.fontSize;
        object.backgroundColor = 0x123456;
        object.textColor = 0xABCDEF;
        RecordingSurface surface;
        object.Draw(surface, c.rect);

        ASSERT_EQ(surface.polygons.size(), 1u);
        EXPECT_EQ(Corners(surface.polygons[0].points), c.triangle);
        EXPECT_EQ(surface.polygons[0].fill.color, 0x123456u);
        EXPECT_EQ(surface.polygons[0].outline.color, 0x123456u);
        EXPECT_EQ(surface.polygons[0].outline.width, 1);

        ASSERT_EQ(surface.rects.size(), 3u);
        for (int bar = 0; bar < 3; ++bar) {
            // The gap between bars is as high as a bar, so each starts two heights below the one
            // before: 19, 27 and 35 in the first row.
            const int left = c.rect.left + c.barLeft;
            const int top = c.rect.top + c.firstBarTop + bar * 2 * c.height;
            EXPECT_EQ(surface.rects[bar].rect, (Rect{left, top, left + c.width, top + c.height})) << bar;
            EXPECT_EQ(surface.rects[bar].color, 0xABCDEFu);
        }
    }
}

TEST(Draw, PutsBackTheSelectedToolsAndReleasesItsOwn)
{
    // Position 7 is no corner, so that run covers the path without a triangle, where the tools
    // must be left in order too.
    for (std::int32_t position : {0, 3, 7}) {
        SCOPED_TRACE(position);
        CVantrelExtension object;
        object.position = position;
        RecordingSurface surface;
        object.Draw(surface, {0, 0, 50, 50});
        // The message is built only when the expectation fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(surface.faults.empty()) << surface.faults.front();
        EXPECT_EQ(surface.outline, RecordingSurface::kStockOutline);
        EXPECT_EQ(surface.fill, RecordingSurface::kStockFill);
        for (ToolHandle tool : surface.created) {
            EXPECT_EQ(surface.tools.count(tool), 0u) << "tool " << tool << " not released";
        }
    }
}

TEST(Draw, UnknownCornerDrawsTheBarsAtTheRectangleOrigin)
{
    CVantrelExtension object;
    object.position = 9;
    RecordingSurface surface;
    object.Draw(surface, {5, 5, 105, 105});
    EXPECT_TRUE(surface.polygons.empty());
    ASSERT_EQ(surface.rects.size(), 3u);
    // No corner means no offset: with a width of 24 and a height of 4, the first bar runs from 5
    // to 29 across and from 5 to 9 down.
    EXPECT_EQ(surface.rects[0].rect, (Rect{5, 5, 29, 9}));
}

} // namespace
} // namespace corvane::extension

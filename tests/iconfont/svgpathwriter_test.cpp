#include "iconfont/svgpathwriter.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane::iconfont {
namespace {

constexpr std::uint8_t kStart = PointType::Start;
constexpr std::uint8_t kLine = PointType::Line;
constexpr std::uint8_t kBezier = PointType::Bezier;
constexpr std::uint8_t kClosingLine = PointType::Line | PointType::CloseFigure;
constexpr std::uint8_t kClosingBezier = PointType::Bezier | PointType::CloseFigure;

// A rectangle 100 by 140 as the layout places it, in a box of 160.
const GlyphOutline kLaidOutRectangle = {
    {450, 430, kStart}, {550, 430, kLine}, {550, 570, kLine}, {450, 570, kClosingLine}};

TEST(GlyphPathData, ShiftsTheLaidOutOutlineToTheOriginAndCentresIt)
{
    EXPECT_EQ(GlyphPathData(kLaidOutRectangle, 160), u"M30 10 L130 10 L130 150 L30 150Z ");
}

TEST(GlyphPathData, EmptyOutlineGivesEmptyData)
{
    EXPECT_EQ(GlyphPathData({}, 160), u"");
}

struct WriterCase
{
    const char* name;
    GlyphOutline outline;
    std::u16string data;
};

class WritePathDataTest : public testing::TestWithParam<WriterCase>
{
};

TEST_P(WritePathDataTest, WritesTheFigures)
{
    EXPECT_EQ(WritePathData(GetParam().outline), GetParam().data);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, WritePathDataTest,
    testing::Values(
        // A figure closed by a closing line is followed by a space before the next start: two spaces.
        WriterCase{"ClosingLineThenNextFigure",
                   {{10, 20, kStart},
                    {30, 20, kBezier},
                    {40, 30, kBezier},
                    {40, 50, kBezier},
                    {10, 50, kClosingLine},
                    {20, 30, kStart},
                    {30, 30, kLine},
                    {30, 40, kClosingLine}},
                   u"M10 20 C30 20, 40 30, 40 50 L10 50Z  M20 30 L30 30 L30 40Z "},
        // A figure ending in a Bezier segment is closed only by the next start; the last one stays open.
        WriterCase{"BezierFigureClosedByNextStart",
                   {{0, 0, kStart},
                    {10, 0, kLine},
                    {10, 5, kBezier},
                    {5, 10, kBezier},
                    {0, 10, kClosingBezier},
                    {20, 20, kStart},
                    {30, 20, kLine}},
                   u"M0 0 L10 0 C10 5, 5 10, 0 10 Z M20 20 L30 20"},
        WriterCase{"LastFigureEndingInBezierHasNoZ",
                   {{0, 0, kStart}, {4, 0, kBezier}, {8, 4, kBezier}, {8, 8, kClosingBezier}},
                   u"M0 0 C4 0, 8 4, 8 8"},
        WriterCase{"NumbersOfEveryLength",
                   {{-2147483647 - 1, 1000, kStart}, {123456, -99, kLine}, {7, -5, kClosingLine}},
                   u"M-2147483648 1000 L123456 -99 L7 -5Z "},
        // Dash-mode and marker flags are ignored; unknown types write nothing but their separator.
        WriterCase{"FlagsIgnoredAndUnknownTypesSkipped",
                   {{1, 1, kStart | PointType::Marker},
                    {2, 2, 0x02},
                    {3, 3, kLine | PointType::DashMode},
                    {4, 4, PointType::CloseFigure},
                    {5, 5, kClosingLine | PointType::Marker}},
                   u"M1 1  L3 3  L5 5Z "},
        // A Bezier segment cut short by the end of the outline is not read past the last point.
        WriterCase{"IncompleteBezierAtTheEnd",
                   {{0, 0, kStart}, {1, 0, kLine}, {2, 0, kBezier}, {3, 0, kBezier}},
                   u"M0 0 L1 0  "}),
    [](const testing::TestParamInfo<WriterCase>& row) { return std::string(row.param.name); });

TEST(ShiftToOrigin, MinimaAreTakenStartingFrom1000)
{
    GlyphOutline outline = {{1200, 1500, kStart}, {1300, 999, kClosingLine}};
    ShiftToOrigin(outline);
    EXPECT_EQ(outline, (GlyphOutline{{200, 501, kStart}, {300, 0, kClosingLine}}));
}

struct CentreCase
{
    const char* name;
    GlyphOutline outline;
    std::int32_t boxSize;
    GlyphOutline centred;
};

class CentreInBoxTest : public testing::TestWithParam<CentreCase>
{
};

TEST_P(CentreInBoxTest, MovesOnlyNarrowOutlines)
{
    GlyphOutline outline = GetParam().outline;
    CentreInBox(outline, GetParam().boxSize);
    EXPECT_EQ(outline, GetParam().centred);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, CentreInBoxTest,
    testing::Values(
        // Odd differences leave half units, which round up.
        CentreCase{
            "HalfUnitsRoundUp", {{0, 0, kStart}, {9, 7, kLine}}, 20, {{6, 7, kStart}, {15, 14, kLine}}},
        // A tall but narrow outline moves up: its vertical offset is negative.
        CentreCase{
            "TallOutlineMovesUp", {{0, 0, kStart}, {10, 31, kLine}}, 20, {{5, -5, kStart}, {15, 26, kLine}}},
        // Control points count towards the box.
        CentreCase{"ControlPointsCount",
                   {{0, 0, kStart}, {0, 0, kBezier}, {16, 4, kBezier}, {4, 4, kClosingBezier}},
                   20,
                   {{2, 8, kStart}, {2, 8, kBezier}, {18, 12, kBezier}, {6, 12, kClosingBezier}}},
        // As wide as the box or wider: not moved in either direction.
        CentreCase{"AsWideAsTheBox", {{0, 0, kStart}, {20, 4, kLine}}, 20, {{0, 0, kStart}, {20, 4, kLine}}},
        CentreCase{
            "WiderThanTheBox", {{0, 0, kStart}, {25, 4, kLine}}, 20, {{0, 0, kStart}, {25, 4, kLine}}}),
    [](const testing::TestParamInfo<CentreCase>& row) { return std::string(row.param.name); });

} // namespace
} // namespace corvane::iconfont

#include "iconfont/freetypeoutline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace corvane::iconfont {
namespace {

namespace fs = std::filesystem;

const fs::path kFontAwesome = fs::path(CORVANE_FONT_AWESOME) / "fontawesome-webfont.ttf";
const fs::path kMaterialIcons =
    fs::path(CORVANE_FONT_LIBRARY) / "Material Design Icons" / "MaterialIcons-Regular.ttf";

// Figures as the path writer expects them: a start point, lines and whole Bezier triples, the close flag
// on the last point only, and no closing point that merely repeats the start.
testing::AssertionResult WellFormed(const GlyphOutline& outline)
{
    std::size_t i = 0;
    while (i < outline.size()) {
        const std::size_t start = i;
        if (outline[i].type != PointType::Start)
            return testing::AssertionFailure() << "point " << i << " should start a figure";
        ++i;
        while (i < outline.size() && outline[i].type != PointType::Start) {
            const std::uint8_t kind = outline[i].type & ~PointType::CloseFigure;
            const std::size_t end = kind == PointType::Bezier ? i + 2 : i;
            if (kind != PointType::Line && kind != PointType::Bezier)
                return testing::AssertionFailure() << "point " << i << " has type " << int(outline[i].type);
            if (end >= outline.size() ||
                (kind == PointType::Bezier && (outline[i + 1].type != PointType::Bezier ||
                                               (outline[end].type & 0x7f) != PointType::Bezier)))
                return testing::AssertionFailure() << "Bezier segment at " << i << " is not a triple";
            const bool last = end + 1 == outline.size() || outline[end + 1].type == PointType::Start;
            const bool closes = (outline[end].type & PointType::CloseFigure) != 0;
            if (closes != last)
                return testing::AssertionFailure() << "close flag misplaced at " << end;
            if (last && kind == PointType::Line && outline[end].x == outline[start].x &&
                outline[end].y == outline[start].y)
                return testing::AssertionFailure() << "figure at " << start << " repeats its start";
            i = end + 1;
        }
        if (i == start + 1)
            return testing::AssertionFailure() << "figure at " << start << " is a lone point";
    }
    return testing::AssertionSuccess();
}

// The outline a new outliner gives, as a caller's first load finds it.
GlyphOutline FreshOutline(const fs::path& fontFile, char16_t character, std::int32_t emSize)
{
    return GlyphOutliner().Load(fontFile, character, emSize);
}

TEST(GlyphOutlineLoad, GlyphsComeAsClosedFigures)
{
    struct Row
    {
        const fs::path& file;
        char16_t character;
        std::size_t figures;
    };
    // Envelope, home, a ring (hole), a camera (two holes); Material home, settings (hole) and alarm.
    for (const Row& row :
         {Row{kFontAwesome, 0xf0e0, 2}, Row{kFontAwesome, 0xf015, 2}, Row{kFontAwesome, 0xf10c, 2},
          Row{kFontAwesome, 0xf030, 3}, Row{kMaterialIcons, 0xe88a, 1}, Row{kMaterialIcons, 0xe8b8, 2},
          Row{kMaterialIcons, 0xe855, 5}}) {
        const GlyphOutline outline = FreshOutline(row.file, row.character, 160);
        EXPECT_TRUE(WellFormed(outline)) << std::hex << int(row.character);
        EXPECT_EQ(std::count_if(outline.begin(), outline.end(),
                                [](const OutlinePoint& p) { return p.type == PointType::Start; }),
                  row.figures)
            << std::hex << int(row.character);
    }
}

// The envelope is exactly one em wide and as tall as the line box is deep below the top: its advance is
// centred in the 1000 units, and the line box (ascent 1536 plus descent 256 of 1792) is too.
TEST(GlyphOutlineLoad, PlacedAsACentredLineInTheLayoutRectangle)
{
    const GlyphOutline outline = FreshOutline(kFontAwesome, 0xf0e0, 160);
    ASSERT_FALSE(outline.empty());
    const auto [left, right] = std::minmax_element(outline.begin(), outline.end(),
                                                   [](const auto& a, const auto& b) { return a.x < b.x; });
    const auto [top, bottom] = std::minmax_element(outline.begin(), outline.end(),
                                                   [](const auto& a, const auto& b) { return a.y < b.y; });
    EXPECT_EQ(left->x, 420);
    EXPECT_EQ(right->x, 580);
    // The glyph stays inside the line box.
    EXPECT_GE(top->y, 420);
    EXPECT_LE(bottom->y, 580);
    EXPECT_GT(bottom->y - top->y, 100);
    // Twice the em size: the outline doubles about the layout's centre.
    const GlyphOutline large = FreshOutline(kFontAwesome, 0xf0e0, 320);
    ASSERT_EQ(large.size(), outline.size());
    EXPECT_EQ(
        std::min_element(large.begin(), large.end(), [](const auto& a, const auto& b) { return a.x < b.x; })
            ->x,
        340);
}

TEST(GlyphOutlineLoad, NothingToTraceGivesNoOutline)
{
    std::string pattern = (fs::temp_directory_path() / "corvane-outline-XXXXXX").string();
    const fs::path folder = mkdtemp(pattern.data());
    std::ofstream(folder / "text.ttf") << "not a font";
    {
        std::string head(2048, '\0');
        std::ifstream(kFontAwesome, std::ios::binary).read(head.data(), 2048);
        std::ofstream(folder / "cut.ttf", std::ios::binary) << head;
    }
    struct Row
    {
        fs::path file;
        char16_t character;
        int emSize;
    };
    for (const Row& row :
         {Row{folder / "missing.ttf", 0xf0e0, 160}, Row{folder / "text.ttf", 0xf0e0, 160},
          Row{folder / "cut.ttf", 0xf0e0, 160}, Row{folder, 0xf0e0, 160}, Row{kFontAwesome, 0, 160},
          Row{kFontAwesome, u'A', 160}, Row{kMaterialIcons, 0xf100, 160}, Row{kFontAwesome, 0xf0e0, 0}}) {
        EXPECT_TRUE(FreshOutline(row.file, row.character, row.emSize).empty())
            << row.file << " " << std::hex << int(row.character) << " " << row.emSize;
    }
    fs::remove_all(folder);
}

// One outliner over calls that each find the font file as it is now: the same file stays loaded, any
// other contents at the same path are traced as a fresh load traces them.
TEST(GlyphOutliner, TracesTheFileAsItIsAtEveryCall)
{
    std::string pattern = (fs::temp_directory_path() / "corvane-outliner-XXXXXX").string();
    const fs::path folder = mkdtemp(pattern.data());
    const fs::path font = folder / "icons.ttf";
    const auto place = [&](const fs::path& from) {
        fs::copy_file(from, folder / "next.ttf");
        // Kept apart from the earlier copy even on a file system that reuses the inode at once.
        fs::last_write_time(folder / "next.ttf", fs::file_time_type::clock::now() - std::chrono::hours(1));
        fs::rename(folder / "next.ttf", font);
    };
    const GlyphOutline awesome = FreshOutline(kFontAwesome, 0xf0e0, 160);
    const GlyphOutline material = FreshOutline(kMaterialIcons, 0xe8b8, 160);
    ASSERT_FALSE(awesome.empty());
    ASSERT_FALSE(material.empty());

    // Everything counts as settled at once, so that the kept face is really used.
    GlyphOutliner outliner{std::chrono::nanoseconds(0)};
    place(kFontAwesome);
    EXPECT_EQ(outliner.Load(font, 0xf0e0, 160), awesome);
    EXPECT_EQ(outliner.Load(font, 0xf0e0, 160), awesome);
    EXPECT_EQ(outliner.Load(font, 0xf0e0, 320), FreshOutline(kFontAwesome, 0xf0e0, 320));
    place(kMaterialIcons);
    EXPECT_EQ(outliner.Load(font, 0xe8b8, 160), material);
    EXPECT_TRUE(outliner.Load(font, 0xf0e0, 160).empty());
    fs::remove(font);
    EXPECT_TRUE(outliner.Load(font, 0xe8b8, 160).empty());
    fs::remove_all(folder);
}

} // namespace
} // namespace corvane::iconfont

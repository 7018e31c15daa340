#include "codegen_testing.h"

#include <gtest/gtest.h>

namespace corvane::codegen::testing {
namespace {

// The checkbox's menu: only the toggle's triangle and the items take the pointer. The container's box
// lets it through, and the toggle's icon layer and the items' ends are cut to the triangle each corner
// shows, a pixel wider.
TEST(CssHitAreas, TheTrianglesOfEveryCorner)
{
    const struct
    {
        std::int32_t position;
        const char* itemEnd;
        const char* clip;
    } cases[] = {
        {0, ".$ID$-item::after", "polygon(-1px -1px, calc(100% + 2px) -1px, -1px calc(100% + 2px))"},
        {1, ".$ID$-item::before",
         "polygon(-2px -1px, calc(100% + 1px) -1px, calc(100% + 1px) calc(100% + 2px))"},
        {2, ".$ID$-item::after",
         "polygon(-1px -2px, -1px calc(100% + 1px), calc(100% + 2px) calc(100% + 1px))"},
        {3, ".$ID$-item::before",
         "polygon(calc(100% + 1px) -2px, calc(100% + 1px) calc(100% + 1px), -2px calc(100% + 1px))"},
    };
    for (const auto& c : cases) {
        {
            SCOPED_TRACE(c.position);
            Menu menu;
            menu.position = c.position;
            const std::string css = Utf8(menu.GetCSS());
            EXPECT_NE(RuleOf(css, ".$ID$").find("   pointer-events: none;"), std::string::npos);
            EXPECT_EQ(RuleOf(css, ".$ID$-item"), Lines({".$ID$-item", "{", "   pointer-events: auto;", "}"}));
            const std::string clip = std::string("   clip-path: ") + c.clip + ";";
            EXPECT_EQ(RuleOf(css, c.itemEnd), Lines({c.itemEnd, "{", clip, "}"}));
            EXPECT_EQ(RuleOf(css, ".$ID$-close::before"),
                      Lines({".$ID$-close::before", "{", "   pointer-events: auto;", clip, "}"}));
        }
    }
}

} // namespace
} // namespace corvane::codegen::testing

/*
 * Pins down the plain text rules for icon font names: which spellings select a built-in font, and
 * how an icon name becomes a class name. Matching is exact in case and spacing, and an unmatched
 * name counts as a library font.
 */
#include "iconfont/iconfontnames.h"

#include <gtest/gtest.h>

namespace corvane::iconfont {
namespace {

TEST(TextTest, FontNameTestsAreExact)
{
    EXPECT_TRUE(IsFontAwesome(u"Font Awesome"));
    EXPECT_TRUE(IsFontAwesome(u"FontAwesome"));
    EXPECT_FALSE(IsFontAwesome(u"font awesome"));
    EXPECT_FALSE(IsFontAwesome(u"Font Awesome 5"));
    EXPECT_TRUE(IsMaterialIcons(u"Material Icons"));
    EXPECT_FALSE(IsMaterialIcons(u"MaterialIcons"));
    EXPECT_FALSE(IsMaterialIcons(u"Material Icons "));
}

TEST(TextTest, IconClassNameReplacesSpacesAndFullStops)
{
    EXPECT_EQ(IconClassName(u"arrow up.alt"), u"arrow-up-alt");
    EXPECT_EQ(IconClassName(u"a_b-c"), u"a_b-c");
    // Each character is replaced by itself, so runs are not merged: full stop, space, full stop
    // give three hyphens.
    EXPECT_EQ(IconClassName(u". ."), u"---");
}

TEST(TextTest, KindOfIconFont)
{
    EXPECT_EQ(KindOfIconFont(u"Font Awesome"), IconFontKind::FontAwesome);
    EXPECT_EQ(KindOfIconFont(u"FontAwesome"), IconFontKind::FontAwesome);
    EXPECT_EQ(KindOfIconFont(u"Material Icons"), IconFontKind::MaterialIcons);
    EXPECT_EQ(KindOfIconFont(u"Material icons"), IconFontKind::Library);
    EXPECT_EQ(KindOfIconFont(u"Glyphicons Halflings"), IconFontKind::Library);
}

} // namespace
} // namespace corvane::iconfont

/*
 * Pins down what a CVantrelExtension answers and stores when it is driven directly, without the
 * host program. A new object starts with a default menu and settings; the tests call setters and
 * then read public fields or getters to see what changed. Much of the interest lies in side
 * effects: SetDefaults appends items while it resets some fields and keeps others, and GetCSS can
 * write to widthBasis. Saving is covered by a round trip through sdk::Archive, from one object's
 * bytes into a second object.
 */
#include "extension/vantrelextension.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane::extension {
namespace {

// Constructing the object is enough to fill the menu and settings; no SetDefaults call is needed
// first. A changed default in the class has to be changed here as well.
TEST(ExtensionObjectTest, NewObjectHoldsTheDefaultMenu)
{
    CVantrelExtension object;

    struct Expected
    {
        const char16_t* text;
        const char16_t* icon;
        Color color;
    };
    // The order is part of the expectation, because entries are compared by index. The greys
    // darken from #C0C0C0 to #383838.
    const Expected expected[] = {
        {u"Email", u"envelope", 0xC0C0C0},      {u"Facebook", u"facebook", 0x949494},
        {u"Instagram", u"instagram", 0x808080}, {u"Twitter", u"twitter", 0x606060},
        {u"YouTube", u"youtube", 0x383838},
    };
    // This has to be an ASSERT: the loop indexes object.items up to the expected size, so a
    // shorter list must end the test here.
    ASSERT_EQ(object.items.GetCount(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const CMenuItem& item = object.items[i];
        EXPECT_EQ(item.text, expected[i].text);
        EXPECT_EQ(item.icon, expected[i].icon);
        EXPECT_EQ(item.color, expected[i].color);
        EXPECT_TRUE(item.url.empty());
        EXPECT_TRUE(item.target.empty());
        EXPECT_TRUE(item.textCopy.empty());
        EXPECT_TRUE(item.children.IsEmpty());
    }

    EXPECT_EQ(object.objectId, 0);
    EXPECT_EQ(object.textColor, 0xFFFFFFu);
    EXPECT_EQ(object.textHoverColor, 0xC8C8C8u);
    EXPECT_EQ(object.backgroundColor, 0x000000u);
    EXPECT_EQ(object.fontName, u"Arial");
    EXPECT_EQ(object.fontSize, 12);
    EXPECT_EQ(object.fontStyle, 0);
    EXPECT_EQ(object.textAlign, 1);
    EXPECT_EQ(object.position, 0);
    EXPECT_EQ(object.widthBasis, u"4.8");
    EXPECT_EQ(object.zIndex, u"999");
    EXPECT_EQ(object.duration, 200);
    EXPECT_EQ(object.easing, 5);
    EXPECT_EQ(object.hoverTransition, 200);
    // -1 is the state before any LoadBreakpointData call, which replaces it with the number it is
    // given.
    EXPECT_EQ(object.currentBreakpoint, -1);
    EXPECT_TRUE(object.breakpointData.empty());
    EXPECT_EQ(object.iconFontName, u"Font Awesome");
    EXPECT_TRUE(object.fontLibraryFolder.empty());
    EXPECT_TRUE(object.fontAwesomeFolder.empty());
    EXPECT_EQ(object.inlineSvgIcons, 0);
    EXPECT_TRUE(object.publishFolders.empty());
    EXPECT_TRUE(object.glyphCache.empty());
    EXPECT_EQ(object.bounds, sdk::Rect{});
}

// The constructor has already put five items in the list, so a second run of the defaults lands at
// indexes 5 to 9 and makes ten. The edited item 0 shows that existing entries are not overwritten.
TEST(ExtensionObjectTest, SetDefaultsAppendsWithoutEmptyingTheList)
{
    CVantrelExtension object;
    object.items[0].text = u"Mine";
    object.SetDefaults();
    ASSERT_EQ(object.items.GetCount(), 10u);
    EXPECT_EQ(object.items[0].text, u"Mine");
    EXPECT_EQ(object.items[5].text, u"Email");
    EXPECT_EQ(object.items[9].text, u"YouTube");
}

TEST(ExtensionObjectTest, SetDefaultsKeepsWhatTheHostHandedOver)
{
    // Each field checked below first gets a value other than its default, so a reset and a kept
    // value can be told apart.
    CVantrelExtension object;
    object.Move({1, 2, 3, 4});
    object.SetPublishFolders({u"png|images"});
    object.SetFontLibraryFolder(u"/lib/", u"/fa/");
    object.LoadBreakpointData(3, 0);
    object.breakpointData[u"3"] = u"kept";
    object.SetID(42);
    object.fontName = u"Verdana";

    object.SetDefaults();
    EXPECT_EQ(object.objectId, 0);
    EXPECT_EQ(object.fontName, u"Arial");
    // SetFontLibraryFolder set both folders in one call, yet only the first is reset; the Font
    // Awesome folder outlives SetDefaults.
    EXPECT_TRUE(object.fontLibraryFolder.empty());
    EXPECT_EQ(object.fontAwesomeFolder, u"/fa/");
    EXPECT_EQ(object.bounds, (sdk::Rect{1, 2, 3, 4}));
    EXPECT_EQ(object.publishFolders, StringList{u"png|images"});
    EXPECT_EQ(object.currentBreakpoint, 3);
    EXPECT_EQ(object.breakpointData.at(u"3"), u"kept");
}

// Every operation the table answers without further work.
TEST(ExtensionObjectTest, SimpleOperationsGiveTheirFixedAnswers)
{
    CVantrelExtension object;
    EXPECT_EQ(object.GetVersion(), 11);
    EXPECT_EQ(object.UseDIV(), 0);
    EXPECT_EQ(object.IncludePngFix(), 0);
    EXPECT_EQ(object.GetAssetCount(), 0);
    EXPECT_EQ(object.GetDisplayMode(), 0);
    // Both start at 0, so the 16 can only come from GetMinimumSize writing through its reference
    // parameters.
    std::int32_t width = 0, height = 0;
    object.GetMinimumSize(width, height);
    EXPECT_EQ(width, 16);
    EXPECT_EQ(height, 16);

    EXPECT_EQ(object.GetBkColor(), u"");
    EXPECT_EQ(object.GetBkImage(), u"");
    EXPECT_EQ(object.GetUniqueName(), u"");
    EXPECT_EQ(object.GetStartofPageHTML(), u"");
    EXPECT_EQ(object.GetDocumentReadyScript(), u"");
    EXPECT_EQ(object.GetTheme(), u"");
    EXPECT_EQ(object.GetBeginOfBodyHTML(), u"");
    EXPECT_EQ(object.GetEndOfBodyHTML(), u"");
    EXPECT_EQ(object.GetHeaderHtml(), u"");
    // The asset count is 0, so each of these indexes is out of range, negative ones included; the
    // answer is an empty string and not a failure.
    for (std::int32_t index : {-1, 0, 4, 1000}) {
        EXPECT_EQ(object.GetAssetFileName(index), u"") << index;
    }
}

TEST(ExtensionObjectTest, IgnoredSettersChangeNothing)
{
    CVantrelExtension object;
    // An untouched second object supplies the expected items and font, so this test need not
    // repeat the default values.
    CVantrelExtension reference;
    object.SetUniqueName(u"name");
    object.SetAssetFileName(0, u"asset.png");
    object.SetStyleSheet(u"body {}");
    object.SetRootFolder(u"/root/");
    object.SetSharedFolder(u"/shared/");
    EXPECT_EQ(object.GetUniqueName(), u"");
    EXPECT_EQ(object.GetAssetFileName(0), u"");
    EXPECT_EQ(object.items, reference.items);
    EXPECT_EQ(object.fontName, reference.fontName);
}

// Setters are called twice where it matters: the second Move and the second SetPublishFolders
// replace the first value and do not merge with it. Move also takes negative coordinates as they
// are.
TEST(ExtensionObjectTest, SettersStoreTheHostsValues)
{
    CVantrelExtension object;
    object.Move({10, 20, 110, 220});
    object.Move({-5, -6, 7, 8});
    EXPECT_EQ(object.bounds, (sdk::Rect{-5, -6, 7, 8}));

    object.SetID(7);
    EXPECT_EQ(object.objectId, 7);

    object.SetPublishFolders({u"png|images", u"pdf|docs"});
    object.SetPublishFolders({u"gif|pics"});
    EXPECT_EQ(object.publishFolders, StringList{u"gif|pics"});

    object.SetFontLibraryFolder(u"/usr/share/iconfonts/", u"/usr/share/fa/");
    EXPECT_EQ(object.fontLibraryFolder, u"/usr/share/iconfonts/");
    EXPECT_EQ(object.fontAwesomeFolder, u"/usr/share/fa/");

    // Each object keeps its own folders.
    CVantrelExtension other;
    EXPECT_TRUE(other.fontLibraryFolder.empty());
    EXPECT_TRUE(other.fontAwesomeFolder.empty());
}

// The file is appended at the end of the caller's list, and only if it is not there yet. The font
// name counts with or without its space, but the comparison is case-sensitive, and any use of
// inline icons leaves the list alone.
TEST(ExtensionObjectTest, IncludeResourceAddsTheFontAwesomeFileOnlyForFontAwesomeFonts)
{
    const String file = u"fontawesome-webfont.ttf";
    struct Case
    {
        const char* name;
        String iconFont;
        std::int32_t inlineSvg;
        StringList before;
        StringList after;
    };
    const Case cases[] = {
        {"default font", u"Font Awesome", 0, {}, {file}},
        {"name without space", u"FontAwesome", 0, {u"a.css"}, {u"a.css", file}},
        {"already listed", u"Font Awesome", 0, {file}, {file}},
        {"other font", u"Material Icons", 0, {}, {}},
        {"case differs", u"font awesome", 0, {}, {}},
        {"inline svg", u"Font Awesome", 1, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVantrelExtension object;
        object.iconFontName = c.iconFont;
        object.inlineSvgIcons = c.inlineSvg;
        StringList list = c.before;
        object.IncludeResource(list);
        EXPECT_EQ(list, c.after);
    }
}

// Duplicates are found by exact comparison, so "arial" does not stand in for "Arial" and both
// stay. An empty font name is added like any other, and also just once.
TEST(ExtensionObjectTest, IncludeFontsAddsTheTextFontOnce)
{
    CVantrelExtension object;
    StringList fonts = {u"arial"};
    object.IncludeFonts(fonts);
    object.IncludeFonts(fonts);
    EXPECT_EQ(fonts, (StringList{u"arial", u"Arial"}));

    object.fontName.clear();
    object.IncludeFonts(fonts);
    object.IncludeFonts(fonts);
    EXPECT_EQ(fonts, (StringList{u"arial", u"Arial", u""}));
}

TEST(ExtensionObjectTest, GetFontLibraryNamesTheIconFontUnlessIconsAreInline)
{
    CVantrelExtension object;
    EXPECT_EQ(object.GetFontLibrary(), u"Font Awesome");
    object.iconFontName = u"Material Icons";
    EXPECT_EQ(object.GetFontLibrary(), u"Material Icons");
    // Inline icons win over the font name: iconFontName still holds "Material Icons", but no
    // library is reported.
    object.inlineSvgIcons = 1;
    EXPECT_EQ(object.GetFontLibrary(), u"");
}

TEST(ExtensionObjectTest, BreakpointsAreRecordedButChangeNothing)
{
    CVantrelExtension object;
    object.breakpointData = {{u"2", u"two"}, {u"7", u"seven"}};
    // Copies taken before the calls, so that the comparison at the end would show any entry or
    // item the breakpoint calls had altered.
    const StringMap stored = object.breakpointData;
    const MenuItemList items = object.items;

    EXPECT_EQ(object.GetBreakPointCSS(0, 0, 0, 0), u"");
    object.LoadBreakpointData(2, 0);
    EXPECT_EQ(object.currentBreakpoint, 2);
    object.LoadBreakpointData(5, 99);
    EXPECT_EQ(object.currentBreakpoint, 5);
    // Storing after breakpoint 5 was loaded adds no "5" entry to the map; currentBreakpoint is the
    // one field here that moves.
    object.StoreBreakpointData();
    EXPECT_EQ(object.GetBreakPointCSS(1, 2, 3, 4), u"");

    EXPECT_EQ(object.breakpointData, stored);
    EXPECT_EQ(object.items, items);
    EXPECT_EQ(object.fontName, u"Arial");
}

TEST(ExtensionObjectTest, BreakpointDataSurvivesSavingAndLoading)
{
    CVantrelExtension original;
    original.breakpointData = {{u"1", u"one"}, {u"768", u"tablet"}};
    original.LoadBreakpointData(1, 0);
    original.StoreBreakpointData();

    // The byte vector outlives both archives. Each archive has its own block, so the storing one
    // is destroyed before the loading one is created on the same bytes.
    std::vector<std::uint8_t> bytes;
    {
        sdk::Archive store(bytes, sdk::Archive::Mode::Store);
        original.Serialize(store);
    }
    CVantrelExtension loaded;
    {
        sdk::Archive load(bytes, sdk::Archive::Mode::Load);
        loaded.Serialize(load);
    }
    // The loaded object selects 768 where the original selected 1. The maps must match all the
    // same, since they do not depend on the current breakpoint.
    loaded.LoadBreakpointData(768, 0);
    loaded.StoreBreakpointData();
    EXPECT_EQ(loaded.breakpointData, original.breakpointData);
}

TEST(ExtensionObjectTest, PropertiesCallsTheSheetGivenAtConstruction)
{
    // These are static so that the lambda can use them without capturing anything. It records
    // which object and parent it was called with.
    static CVantrelExtension* seenObject = nullptr;
    static sdk::WindowHandle seenParent = nullptr;
    static int calls = 0;
    const PropertiesFunction sheet = [](CVantrelExtension& object, sdk::WindowHandle parent) {
        seenObject = &object;
        seenParent = parent;
        ++calls;
    };

    CVantrelExtension object(sheet);
    // Only the address of this int matters: it serves as a window handle that the sheet stores and
    // the test compares, without reading through it.
    int parent = 0;
    object.Properties(&parent);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seenObject, &object);
    EXPECT_EQ(seenParent, &parent);

    CVantrelExtension withoutSheet;
    withoutSheet.Properties(&parent); // shows nothing
    EXPECT_EQ(calls, 1);
}

// GetCSS is not a pure read. With an empty widthBasis it writes "4.8" back into the object, so the
// style sheet equals that of a new menu and the field is changed afterwards.
TEST(ExtensionObjectTest, GetCssStoresTheDefaultForAnEmptyWidthBasis)
{
    CVantrelExtension menu;
    const String reference = menu.GetCSS();
    menu.widthBasis.clear();
    EXPECT_EQ(menu.GetCSS(), reference);
    EXPECT_EQ(menu.widthBasis, u"4.8");
}

} // namespace
} // namespace corvane::extension

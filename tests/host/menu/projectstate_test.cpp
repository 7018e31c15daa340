/*
 * Tests how a menu's state passes between three forms: the ProjectState in memory, the archive
 * bytes of WriteProjectState and ReadProjectState, and the JSON of ProjectStateToJson and
 * ApplyProjectJson. ApplyProjectJson changes the state it is handed, so what it leaves alone
 * matters as much as what it sets, and whole states are compared with ==. The longer tests run
 * tables of descriptions, each on its own copy of a state, so no case sees what an earlier one
 * did. Refusals differ by type: HostError for a description or a surplus byte,
 * sdk::ArchiveException for bytes that end early or claim too much.
 */
#include "host/common/hosterror.h"
#include "host/menu/projectstate.h"

#include <gtest/gtest.h>

namespace corvane::host {
namespace {

using Json = nlohmann::ordered_json;

// Each value must be one that ApplyProjectJson accepts, since the round trip writes this state as
// JSON and reads it back: fontSize 72 lies within 1 to 96, for example. Other tests count on
// values such as position 3 and inlineSvgIcons 1 differing from what they set.
ProjectState Unusual()
{
    ProjectState state;
    state.schema = 7;
    state.objectId = -3;
    ProjectItem leaf{u"Tiefe", u"file://C:\\a\\b.pdf", u"_blank", u"star", u"copy", 0x00ABCDEF, {}};
    ProjectItem middle{u"Middle", u"", u"", u"", u"", 0x01000000, {leaf}};
    state.items = {ProjectItem{u"Ünïcødé ✓", u"mailto:a@b.c", u"", u"envelope", u"", 0xC0C0C0, {middle}},
                   ProjectItem{}};
    state.fontName = u"Times New Roman";
    state.fontSize = 72;
    // fontStyle, textAlign, position and easing stand at the highest number a description may
    // give: 3, 2, 3 and 14. One more is refused in each case.
    state.fontStyle = 3;
    state.textAlign = 2;
    state.position = 3;
    state.widthBasis = u"3.25";
    state.textColor = 0xFFFFFFFF;
    state.textHoverColor = 0x123456;
    state.backgroundColor = 0;
    state.duration = -1;
    state.easing = 14;
    state.hoverTransition = 0;
    state.zIndex = u"";
    state.breakpointData = {{u"2", u"two"}, {u"10", u""}};
    state.iconFontName = u"Material Icons";
    state.inlineSvgIcons = 1;
    return state;
}

TEST(ProjectState, ArchiveBytesAndJsonBothRoundTrip)
{
    const ProjectState state = Unusual();
    EXPECT_EQ(ReadProjectState(WriteProjectState(state)), state);

    const Json json = ProjectStateToJson(state);
    EXPECT_EQ(json["items"][0]["color"], "#C0C0C0");
    EXPECT_EQ(json["textColor"], 0xFFFFFFFFu) << "a colour with a top byte stays an integer";
    ProjectState back;
    ApplyProjectJson(json, back);
    EXPECT_EQ(back, state);
}

TEST(ProjectState, MembersLeftOutKeepTheirValues)
{
    ProjectState state = Unusual();
    // Applied over Unusual and not over a default state, so that a member wrongly reset to its
    // default cannot pass for one that was kept.
    ApplyProjectJson(Json::parse(R"({"position": 1, "backgroundColor": "#0a0B0c",
                                     "items": [{"text": "Only", "children": [{}]}], "inlineSvgIcons": false})"),
                     state);
    EXPECT_EQ(state.position, 1);
    // The text gives red first, while the stored number holds red in its lowest byte: 0A, 0B, 0C
    // becomes 0x0C0B0A.
    EXPECT_EQ(state.backgroundColor, 0x0C0B0Au);
    EXPECT_EQ(state.inlineSvgIcons, 0);
    EXPECT_EQ(state.fontName, u"Times New Roman");
    EXPECT_EQ(state.breakpointData.size(), 2u);
    // The given list replaces the old one instead of being merged into it: Unusual has two items
    // and one is left. This is an ASSERT because the next check reads items[0].
    ASSERT_EQ(state.items.size(), 1u);
    // Inside an item a left-out member takes a new item's value.
    EXPECT_EQ(state.items[0], (ProjectItem{u"Only", u"", u"", u"", u"", 0x0000FF, {ProjectItem{}}}));
}

TEST(ProjectState, BadDescriptionsAreRefusedWholeAndNamed)
{
    // A message shows the first 60 of these letters and three dots. The cases put the text where a
    // member, an item member, a breakpoint key and a colour value stand, so the cut is checked in
    // each of those messages.
    const std::string longName(100'000, 'n');
    const std::string shownName = std::string(60, 'n') + "...";
    const struct
    {
        std::string json;
        std::string message;
    } cases[] = {
        {R"([])", "must be a JSON object"},
        {R"({"fontsize": 12})", "fontsize: unknown member of the menu description; did you mean fontSize? "
                                "(known: schema, objectId, items, fontName, fontSize,"},
        {R"({"positon": 1})", "positon: unknown member of the menu description; did you mean position?"},
        {R"({"toggleLable": "x"})", "toggleLable: unknown member of the menu description; did you mean "
                                    "toggleLabel?"},
        {R"({"fontSize": "12"})", "fontSize: must be an integer from 1 to 96 (points)"},
        {R"({"easing": 1.5})", "easing: must be an integer from 0 to 14"},
        {R"({"fontSize": 12.5})", "fontSize: must be an integer"},
        {R"({"duration": 2147483648})", "duration: must fit"},
        {R"({"fontName": 3})", "fontName: must be a string"},
        {R"({"textColor": "#12345"})", "textColor: a colour must be"},
        {R"({"textColor": "reddish"})",
         "textColor: a colour must be \"#RGB\", \"#RRGGBB\", a CSS colour name"},
        {R"x({"items": [{"color": "rgba(0, 0, 0, 0.5)"}]})x", "items[0].color: a colour must be"},
        {R"({"position": "middle"})", "position: must be one of \"top-left\" (0), \"top-right\" (1), "
                                      "\"bottom-left\" (2), \"bottom-right\" (3), not \"middle\""},
        {R"({"position": true})", "position: must be one of \"top-left\" (0),"},
        {R"({"textAlign": "justify"})",
         "textAlign: must be one of \"left\" (0), \"center\" (1), \"right\" (2)"},
        {R"({"fontStyle": "oblique"})",
         "fontStyle: must be one of \"normal\" (0), \"italic\" (1), \"bold\" (2), "
         "\"bold-italic\" (3)"},
        {R"({"textColor": -1})", "textColor: a colour must be"},
        {R"({"items": {}})", "items: must be an array"},
        {R"({"items": [{"text": "a"}, 5]})", "items[1]: an item must be an object"},
        {R"({"items": [{"children": [{"colour": 1}]}]})",
         "items[0].children[0].colour: unknown item member; did you mean color? (known: text, url, target, "
         "icon, textCopy, color, children)"},
        {R"({"breakpointData": {"1": 2}})", "breakpointData.1: must be a string"},
        // Values the menu gives no meaning to.
        {R"({"position": 4})",
         "position: must be one of \"top-left\" (0), \"top-right\" (1), \"bottom-left\" "
         "(2), \"bottom-right\" (3), not 4"},
        {R"({"position": -1})", "position: must be one of"},
        {R"({"textAlign": 3})", "textAlign: must be one of"},
        {R"({"fontStyle": 4})", "fontStyle: must be one of"},
        {R"({"fontSize": 0})", "fontSize: must be from 1 to 96"},
        {R"({"fontSize": 97})", "fontSize: must be from 1 to 96"},
        {R"({"easing": 15})", "easing: must be from 0 to 14"},
        {R"({"inlineSvgIcons": 2})", "inlineSvgIcons: must be from 0 to 1"},
        {R"({"accessible": 2})", "accessible: must be from 0 to 1 (0 off, 1 on), not 2"},
        {R"({"accessible": "1"})", "accessible: must be an integer or true/false"},
        {R"({"toggleLabel": 1})", "toggleLabel: must be a string"},
        // Names and values too long for one line are cut, and a name that long gets no guess.
        {R"({")" + longName + R"(": 1})",
         shownName + ": unknown member of the menu description (known: schema, objectId,"},
        {R"({"items": [{"children": [{")" + longName + R"(": 1}]}]})",
         "items[0].children[0]." + shownName + ": unknown item member (known: text,"},
        {R"({"breakpointData": {")" + longName + R"(": 1}})", "breakpointData." + shownName + ": must be a"},
        {R"({"textColor": ")" + longName + R"("})", "not \"" + shownName + "\""},
        // A zero in a name would end the message.
        {R"({"a\u0000\n": 1})", R"(a\u0000\u000A: unknown member)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json.substr(0, 100));
        ProjectState state = Unusual();
        try {
            // Json::parse throws an exception type of its own, which the handler below does not
            // take, so a case with broken JSON fails the test instead of counting as a refusal.
            ApplyProjectJson(Json::parse(c.json), state);
            ADD_FAILURE() << "accepted";
        } catch (const HostError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.message), std::string::npos) << message.substr(0, 500);
            EXPECT_LT(message.size(), 500u);
        }
        // Matters most where the fault comes late: in {"items": [{"text": "a"}, 5]} the first item
        // is good, so a reader that stored items as it went would already have changed the list.
        EXPECT_EQ(state, Unusual()) << "a refused description changes nothing";
    }
}

// Colours, corners, styles and alignments as a web designer writes them store the very numbers and bytes
// that the numbers give.
TEST(ProjectState, ValuesByNameStoreTheirNumbers)
{
    // navy has red 0, green 0 and blue 0x80, and blue is the highest of the three bytes, so its
    // number is 0x800000 or 8388608. "#f80" doubles each digit to FF8800. "BOLD" and "Bottom
    // Right" show that case does not matter and that a space may stand for the hyphen.
    const struct
    {
        const char* named;
        const char* numbered;
    } cases[] = {
        {R"({"position": "top-left"})", R"({"position": 0})"},
        {R"({"position": "top-right"})", R"({"position": 1})"},
        {R"({"position": "bottom-left"})", R"({"position": 2})"},
        {R"({"position": "Bottom Right"})", R"({"position": 3})"},
        {R"({"fontStyle": "normal"})", R"({"fontStyle": 0})"},
        {R"({"fontStyle": "italic"})", R"({"fontStyle": 1})"},
        {R"({"fontStyle": "BOLD"})", R"({"fontStyle": 2})"},
        {R"({"fontStyle": "bold italic"})", R"({"fontStyle": 3})"},
        {R"({"textAlign": "left"})", R"({"textAlign": 0})"},
        {R"({"textAlign": "center"})", R"({"textAlign": 1})"},
        {R"({"textAlign": "right"})", R"({"textAlign": 2})"},
        {R"({"textColor": "#f80"})", R"({"textColor": "#FF8800"})"},
        {R"({"textHoverColor": "navy"})", R"({"textHoverColor": 8388608})"},
        {R"x({"backgroundColor": "rgb(16, 32, 48)"})x", R"({"backgroundColor": "#102030"})"},
        {R"({"items": [{"color": "White"}]})", R"({"items": [{"color": "#FFFFFF"}]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        // Each name differs from what one of the two states holds, so a name left unapplied shows.
        for (const ProjectState& base : {ProjectState(), Unusual()}) {
            ProjectState named = base;
            ApplyProjectJson(Json::parse(c.named), named);
            ProjectState numbered = base;
            ApplyProjectJson(Json::parse(c.numbered), numbered);
            EXPECT_EQ(WriteProjectState(named), WriteProjectState(numbered));
            // dump keeps writing numbers, so its output stays what it was.
            EXPECT_EQ(ProjectStateToJson(named), ProjectStateToJson(numbered));
        }
    }
}

// The options kept in breakpointData have members of their own; entries given inside breakpointData mean
// the same, whatever the members' order.
TEST(ProjectState, BreakpointOptionsByName)
{
    const sdk::StringMap on = {{u"corvane.accessible", u"1"}};
    const sdk::StringMap named = {{u"corvane.accessible", u"1"}, {u"corvane.toggleLabel", u"Nav"}};
    const struct
    {
        const char* json;
        // The whole breakpoint data expected afterwards, so an entry left behind fails too. Off
        // and an empty label are stored as no entry: accessible 0 removes the "1" that
        // breakpointData gave, which leaves nothing.
        sdk::StringMap entries;
    } cases[] = {
        {R"({"accessible": 1})", on},
        {R"({"accessible": true, "toggleLabel": "Nav"})", named},
        {R"({"breakpointData": {"corvane.accessible": "1", "corvane.toggleLabel": "Nav"}})", named},
        {R"({"accessible": 1, "breakpointData": {"768": "x"}})",
         {{u"768", u"x"}, {u"corvane.accessible", u"1"}}},
        {R"({"breakpointData": {"corvane.accessible": "1"}, "accessible": 0})", {}},
        {R"({"breakpointData": {"corvane.toggleLabel": "Nav"}, "toggleLabel": ""})", {}},
        {R"({"navLabel": "Main"})", {{u"corvane.navLabel", u"Main"}}},
    };
    // A state whose every value a description may hold.
    ProjectState valid;
    // The state's own JSON is applied again below, and ApplyProjectJson takes a fontSize only from
    // 1 to 96.
    valid.fontSize = 12;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        ProjectState state = valid;
        ApplyProjectJson(Json::parse(c.json), state);
        EXPECT_EQ(state.breakpointData, c.entries);
        ProjectState back;
        ApplyProjectJson(ProjectStateToJson(state), back);
        EXPECT_EQ(back, state);
    }

    ProjectState state = valid;
    state.breakpointData = named;
    const Json json = ProjectStateToJson(state);
    EXPECT_EQ(json["accessible"], 1);
    EXPECT_EQ(json["toggleLabel"], "Nav");
    EXPECT_EQ(json["breakpointData"], Json::object()) << "written by their names only";
    // Values that the members cannot give back stay among the breakpoint data, so that they come back too.
    state.breakpointData = {{u"corvane.accessible", u"yes"}, {u"corvane.toggleLabel", u""}};
    // "yes" is neither 0 nor 1, and an empty toggleLabel would remove its entry when read, as in
    // the table above. Written as members both would be lost, so they stay under their full keys.
    const Json odd = ProjectStateToJson(state);
    EXPECT_FALSE(odd.contains("accessible"));
    EXPECT_FALSE(odd.contains("toggleLabel"));
    ProjectState back;
    ApplyProjectJson(odd, back);
    EXPECT_EQ(back.breakpointData, state.breakpointData);
    EXPECT_FALSE(ProjectStateToJson(ProjectState()).contains("accessible")) << "a menu without the option";
}

TEST(ProjectState, RefusesNestingDeeperThanTheObjectReads)
{
    std::string deep = R"({"items": )";
    // The bound is inclusive, so this runs kMaxProjectItemDepth + 2 times, two levels past the
    // limit. The closing loop must run as often, or Json::parse would throw its own exception in
    // place of the expected HostError.
    for (int i = 0; i <= kMaxProjectItemDepth + 1; ++i) {
        deep += R"([{"children": )";
    }
    deep += "[]";
    for (int i = 0; i <= kMaxProjectItemDepth + 1; ++i) {
        deep += "}]";
    }
    deep += "}";
    ProjectState state;
    EXPECT_THROW(ApplyProjectJson(Json::parse(deep), state), HostError);
}

// A description takes the items the object reads back: kMaxProjectItemDepth levels, the deepest with an
// empty list of children, and no level more.
TEST(ProjectState, TakesItemsAsDeepAsTheObjectReads)
{
    // chain(2) gives {"items": [{"children": [{"children": []}]}]}: two items, the inner one with
    // an empty list.
    const auto chain = [](int levels) {
        std::string text = R"({"items": )";
        for (int i = 0; i < levels; ++i) {
            text += R"([{"children": )";
        }
        text += "[]";
        for (int i = 0; i < levels; ++i) {
            text += "}]";
        }
        return text + "}";
    };
    ProjectState state;
    // Asserted because the next line writes this state: had the description been refused, the
    // state would hold no deep items and the archive check would pass without testing the depth.
    ASSERT_NO_THROW(ApplyProjectJson(Json::parse(chain(kMaxProjectItemDepth)), state));
    EXPECT_NO_THROW(ReadProjectState(WriteProjectState(state)));
    EXPECT_THROW(ApplyProjectJson(Json::parse(chain(kMaxProjectItemDepth + 1)), state), HostError);
}

TEST(ProjectState, DamagedBytesAreRefused)
{
    std::vector<std::uint8_t> bytes = WriteProjectState(Unusual());
    std::vector<std::uint8_t> longer = bytes;
    longer.push_back(0);
    EXPECT_THROW(ReadProjectState(longer), HostError);
    bytes.pop_back();
    // Too few bytes fail inside the archive, hence ArchiveException, while the surplus byte above
    // gives HostError.
    EXPECT_THROW(ReadProjectState(bytes), sdk::ArchiveException);
    // A count far beyond what the bytes can hold.
    std::vector<std::uint8_t> huge = {100, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
    // The exception type matters: trying to reserve room for the count before checking it could
    // end in std::bad_alloc, which would fail this check.
    EXPECT_THROW(ReadProjectState(huge), sdk::ArchiveException);
}

} // namespace
} // namespace corvane::host

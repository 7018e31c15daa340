#include "host/common/hosterror.h"
#include "host/menu/jsondescription.h"
#include "host/menu/projectstate.h"

#include <gtest/gtest.h>

namespace corvane::host {
namespace {

// A description whose items nest depth levels deep, each the only child of the one above.
std::string NestedItems(int depth)
{
    std::string text = R"({"items": )";
    for (int i = 0; i < depth; ++i) {
        text += R"([{"children": )";
    }
    text += "[]";
    for (int i = 0; i < depth; ++i) {
        text += "}]";
    }
    return text + "}";
}

std::string Repeated(const std::string& part, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += part;
    }
    return text;
}

// An object of count members m0, m1, ..., then the members of more.
std::string ManyMembers(int count, const std::string& more = "")
{
    std::string text = "{";
    for (int i = 0; i < count; ++i) {
        text += (i > 0 ? ",\"m" : "\"m") + std::to_string(i) + "\": 1";
    }
    return text + more + "}";
}

TEST(JsonDescription, RefusedTextsAreNamed)
{
    const struct
    {
        std::string json;
        std::string message; // empty: accepted
    } cases[] = {
        {R"({"position": 1, "position": 2})", "position: given twice"},
        {R"({"items": [{"text": "a"}, {"text": "b", "url": "", "text": "c"}]})",
         "items[1].text: given twice"},
        {R"({"items": [{"children": [[], {"url": "", "url": ""}]}]})",
         "items[0].children[1].url: given twice"},
        {R"({"items": [1, "x", {"icon": "a", "icon": "b"}]})", "items[2].icon: given twice"},
        {R"({"breakpointData": {"1": "a", "1": "b"}})", "breakpointData.1: given twice"},
        // Large objects find their names in a table.
        {ManyMembers(5000), ""},
        {ManyMembers(5000, R"(, "m4999": 2)"), "m4999: given twice"},
        {ManyMembers(5000, R"(, "m0": 2)"), "m0: given twice"},
        {R"({"breakpointData": )" + ManyMembers(100, R"(, "m7": "x")") + "}",
         "breakpointData.m7: given twice"},
        // The same name in different objects, and a value equal to a name, are no repeat.
        {R"({"text": {"text": 1}, "items": [{"text": "text"}, {"text": "text"}]})", ""},
        // Syntax errors say where, in the host's words.
        {R"({"position": 1,)", "bad JSON at line 1, column 16: the text ends before the description does"},
        {"{\"a\": 1,\n  \"b\": tru}", "bad JSON at line 2, column 11: \"}\" is not what JSON allows there"},
        {"{\"a\": \"x\ty\"}", "bad JSON at line 1, column 9: byte 0x09 is not what JSON allows there"},
        // The library's reader would stop at a zero byte and take what came before.
        {std::string("{\"position\": 1}\0garbage", 23),
         "bad JSON at line 1, column 16: byte 0x00 is not what JSON allows there"},
        {std::string("{\"fontName\": \"a\0b\"}", 19), "bad JSON at line 1, column 16: byte 0x00"},
        // A number no double holds, by the member that holds it.
        {"{\"position\":\n  1e400}", "position: the number 1e400 is too large (line 2, column 3)"},
        {R"({"items": [{}, {"color": -1e999}]})", "items[1].color: the number -1e999 is too large"},
        {"{\"breakpointData\": {\"1\": 1" + std::string(400, '0') + "}}",
         "breakpointData.1: the number 1" + std::string(59, '0') + "... is too large"},
        // A top level that is no object is refused before anything below it is read.
        {Repeated("[", 10'000) + Repeated("]", 10'000), "the menu description must be a JSON object"},
        {"1", "the menu description must be a JSON object"},
        // Nesting beyond what items need is refused where it is read, by a path cut short.
        {NestedItems(kMaxProjectItemDepth), ""},
        {NestedItems(kMaxProjectItemDepth + 1),
         "items[0].children[0].children[0]...children[0].children[0].children: items nested deeper than 1000 "
         "levels"},
        {R"({"breakpointData": )" + Repeated(R"({"k": [)", 5'000) + Repeated("]}", 5'000) + "}",
         "breakpointData.k[0].k[0].k[0].k[0].k[0]...k[0].k[0].k[0].k[0].k[0].k[0].k[0].k[0]: "
         "nested deeper than a menu description can be"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json.substr(0, 100));
        try {
            ParseJsonDescription(c.json);
            EXPECT_EQ(c.message, "") << "accepted";
        } catch (const HostError& error) {
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
            EXPECT_NE(c.message, "");
        }
    }
}

// Descriptions that the menu takes are read into the same values as the library's own parser reads,
// members in their order.
TEST(JsonDescription, ReadsWhatTheLibraryReads)
{
    const std::string text = R"({"position": 3, "fontName": "Ünï \"q\"", "duration": -5, "zIndex": "",
        "textColor": 4294967295, "widthBasis": "4.8", "x": [1.5, true, null, {}, []],
        "items": [{"text": "A", "children": [{"text": "A1"}, {"text": "A2", "children": []}]}, {}],
        "breakpointData": {"2": "two", "10": ""}})";
    const JsonDescription description = ParseJsonDescription(text);
    const nlohmann::ordered_json& read = description.Value();
    EXPECT_EQ(read, nlohmann::ordered_json::parse(text));
    EXPECT_EQ(read.dump(), nlohmann::ordered_json::parse(text).dump()) << "the members keep their order";
}

// A refused member is found where its name stands, an element where it begins, at any depth and whatever
// the names around it hold.
TEST(JsonDescription, MemberPlaceFindsTheNamedMember)
{
    const std::string text = "{\n"
                             "  \"fontName\": \"a, b: [c] {d}\",\n"
                             "  \"items\": [\n"
                             "    {\"text\": \"x\\\"y\"},\n"
                             "    {\"children\": [{\"color\": 1}, 7]}\n"
                             "  ],\n"
                             "  \"breakpointData\": {\"1\": 2}, \"position\": \"mid\"\n"
                             "}";
    ASSERT_NO_THROW(ParseJsonDescription(text));
    const struct
    {
        const char* where;
        const char* place;
    } cases[] = {
        {"fontName", "line 2, column 3"},
        {"items", "line 3, column 3"},
        {"items[0]", "line 4, column 5"},
        {"items[0].text", "line 4, column 6"},
        {"items[1].children[0].color", "line 5, column 20"},
        {"items[1].children[1]", "line 5, column 33"},
        {"breakpointData.1", "line 7, column 22"},
        {"position", "line 7, column 31"},
        {"items[2]", ""},
        {"text", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MemberPlace(text, c.where), c.place) << c.where;
    }
    // A deep path, which a message cuts short, is found whole.
    const std::string deep = NestedItems(100);
    std::string where = "items";
    for (int i = 0; i < 99; ++i) {
        where += "[0].children";
    }
    EXPECT_EQ(MemberPlace(deep, where + "[0]"), "line 1, column 1398");
}

} // namespace
} // namespace corvane::host

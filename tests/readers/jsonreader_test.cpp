/*
 * Checks how JSON text is split into tokens and turned into an XML tree under a root named JSON. A
 * table of cases pairs each text with a result code and a printed tree, and runs twice, as written
 * and behind a comment line. Further tests cover token positions, the nesting limit, very wide
 * input, loading from files and texts that live in the document being replaced. Each test makes
 * its own document, and several fill it first to see what a later call keeps or clears.
 */
#include "readers/jsonreader.h"
#include "support/xmltreedump.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace corvane::readers {
namespace {

using sdk::XmlDocument;
using sdk::XmlNode;
using sdk::testing_support::Dump;

// Reserves the full length first, because some tests ask for a million repeats.
std::u16string Repeat(std::u16string_view part, std::size_t times)
{
    std::u16string out;
    out.reserve(part.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        out += part;
    }
    return out;
}

// One row of the table. A result of 0 comes with a tree, -2 marks malformed text and -3 text that
// ends while something is still open.
struct JsonCase
{
    // Becomes part of the test's name, so it may hold only letters and digits and must be unique
    // in the table.
    const char* name;
    std::u16string text;
    int result;
    // In the printed form, children stand in parentheses and a value follows an equals sign. An
    // empty string means the document has no root, while "JSON" means a root with nothing in it.
    std::string tree;
};

class JsonTree : public testing::TestWithParam<JsonCase>
{
};

TEST_P(JsonTree, Builds)
{
    XmlDocument document;
    // The old content shows that a parse replaces the document. For the failing rows it shows that
    // the old tree is gone as well, since their expected tree is empty.
    document.Parse(u"<stale><old/></stale>");
    EXPECT_EQ(ParseJson(document, GetParam().text), GetParam().result);
    EXPECT_EQ(Dump(document.GetRoot()), GetParam().tree);
}

// A leading comment line changes nothing. It also takes the reader off its way for plain JSON, so that
// every case is read both ways.
TEST_P(JsonTree, ReadsTheSameAfterALeadingCommentLine)
{
    XmlDocument document;
    EXPECT_EQ(ParseJson(document, u"// first line\n" + GetParam().text), GetParam().result);
    EXPECT_EQ(Dump(document.GetRoot()), GetParam().tree);
}

// An array has no element of its own: each entry repeats the array's key, so {"a":[1,2]} gives two
// elements named a, and an empty array gives none. Entries without a key are named unknown. An
// empty array or object inside an array still counts as an entry, which is why "c":[[],{}] gives
// two empty c elements. An unclosed inner array gives -2 and not -3, because the closing brace
// meets the wrong open bracket before the text ends.
INSTANTIATE_TEST_SUITE_P(
    ParseJson, JsonTree,
    testing::Values(
        // Shapes
        JsonCase{"Empty", u"", 0, "JSON"}, JsonCase{"EmptyObject", u"{}", 0, "JSON"},
        JsonCase{"NestedObjects", uR"({"icons":{"e84d":{"name":"3d Rotation"}}})", 0,
                 "JSON(icons(e84d(name='3d Rotation')))"},
        JsonCase{"ArrayMemberRepeatsKey", uR"({"a":[1,2],"b":"x"})", 0, "JSON(a='1',a='2',b='x')"},
        JsonCase{"TopLevelArray", u"[1,2]", 0, "JSON(unknown='1',unknown='2')"},
        JsonCase{"ArrayInArray", uR"({"a":[[1]]})", 0, "JSON(a(unknown='1'))"},
        JsonCase{"EmptyArraysAndObjects", uR"({"a":[],"b":{},"c":[[],{}]})", 0, "JSON(b,c,c)"},
        JsonCase{"OnlyArrayElementNamesTrimmed", uR"({" a ":[1]," b ":2})", 0, "JSON(a='1', b ='2')"},
        JsonCase{"ObjectsInArray", uR"({"a":[{"b":1},{"c":true}]})", 0, "JSON(a(b='1'),a(c='true'))"},
        JsonCase{"TopLevelString", uR"("x")", 0, "JSON='x'"},
        JsonCase{"TopLevelPrimitive", u"-1.5e3", 0, "JSON='-1.5e3'"},
        JsonCase{"OnlyFirstTopLevelValue", uR"({"a":1} {"b":2})", 0, "JSON(a='1')"},
        JsonCase{"BracketsInsideStrings", uR"({"a":"}]","b":"{["})", 0, "JSON(a='}]',b='{[')"},
        // Lenience: escapes kept, primitives unchecked, spacing and comments
        JsonCase{"EscapesKeptAsWritten", uR"({"a\"b":"x\"y\u00e9\/"})", 0, R"(JSON(a\"b='x\"y\u00e9\/'))"},
        JsonCase{"SpacesAroundColon", u"{\"a\" : 1 ,\n\t\"b\" :2}", 0, "JSON(a='1',b='2')"},
        JsonCase{"LeadingCommentLine", u"// icons\r\n{\"a\":1}", 0, "JSON(a='1')"},
        JsonCase{"CommentBetweenMembers", u"{\"a\":1, / note\n\"b\":2}", 0, "JSON(a='1',b='2')"},
        JsonCase{"SlashInsidePrimitive", uR"({"a":1/2})", 0, "JSON(a='1/2')"},
        JsonCase{"ColonInsidePrimitive", uR"({"a":b:c})", 0, "JSON(a='b:c')"},
        JsonCase{"SplitPrimitive", uR"({"a":tr ue})", 0, "JSON(a='tr')"},
        JsonCase{"UnclosedTopLevelString", u"\"abc", 0, "JSON"},
        JsonCase{"EndsInsideEscape", u"[\"a\\u1", -3, ""}, JsonCase{"TrailingBackslash", u"\"a\\", 0, "JSON"},
        // Errors leave the document empty
        JsonCase{"BadEscape", uR"({"a":"\q"})", -2, ""},
        JsonCase{"ShortUnicodeEscape", uR"({"a":"\u12"})", -2, ""},
        JsonCase{"ThreeDigitUnicodeEscape", uR"({"a":"\u123"})", -2, ""},
        JsonCase{"UnclosedObject", uR"({"a":1)", -3, ""},
        JsonCase{"UnclosedInnerArray", uR"({"a":[1})", -2, ""},
        JsonCase{"WrongBracket", uR"({"a":1])", -2, ""}, JsonCase{"ExtraBracket", u"{}}", -2, ""},
        JsonCase{"CloseBeforeAnyToken", u"]", -2, ""},
        JsonCase{"NonAsciiPrimitive", u"{\"a\":caf\u00e9}", -2, ""},
        JsonCase{"ControlCharacterInPrimitive", u"[1\u0001]", -2, ""}),
    [](const testing::TestParamInfo<JsonCase>& row) { return row.param.name; });

TEST(JsonReader, TokenPositionsAndLinks)
{
    std::vector<JsonToken> tokens;
    // Positions count characters from 0 and the end is one past the last. String tokens leave out
    // their quotes, so k runs from 2 to 3 while the object spans all 13 characters.
    ASSERT_EQ(TokenizeJson(uR"({"k":[1,"s"]})", tokens), kJsonOk);
    struct Expected
    {
        std::int32_t type, start, end, size, parent;
    };
    // The parent is an index into the token list, -1 at the top. Size counts direct children: the
    // object has one key, the key has one value and the array has two entries.
    const Expected expected[] = {
        {kJsonObject, 0, 13, 1, -1},  {kJsonString, 2, 3, 1, 0},  {kJsonArray, 5, 12, 2, 1},
        {kJsonPrimitive, 6, 7, 0, 2}, {kJsonString, 9, 10, 0, 2},
    };
    ASSERT_EQ(tokens.size(), std::size(expected));
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tokens[i].type, expected[i].type);
        EXPECT_EQ(tokens[i].start, expected[i].start);
        EXPECT_EQ(tokens[i].end, expected[i].end);
        EXPECT_EQ(tokens[i].size, expected[i].size);
        EXPECT_EQ(tokens[i].parent, expected[i].parent);
    }
    // The stray second half of a split primitive hangs from the key too.
    ASSERT_EQ(TokenizeJson(uR"({"a":tr ue})", tokens), kJsonOk);
    // The tokens are the object, the key, tr and ue. The vector still held five tokens from the
    // first call, so four also shows that tokenizing starts afresh.
    ASSERT_EQ(tokens.size(), 4u);
    EXPECT_EQ(tokens[1].size, 2);
    EXPECT_EQ(tokens[3].parent, 1);
}

TEST(JsonReader, TextEndsAtZeroCharacter)
{
    XmlDocument document;
    // The explicit length carries the zero character into the string. The first 7 characters are
    // complete JSON, and the closing braces after the zero would be an error if they were read.
    EXPECT_EQ(ParseJson(document, std::u16string(u"{\"a\":1}\0}}}", 10)), kJsonOk);
    EXPECT_EQ(Dump(document.GetRoot()), "JSON(a='1')");
}

TEST(JsonReader, ParseOfDocumentsOwnText)
{
    XmlDocument document;
    document.Parse(u"<a>{\"b\":[1,{\"c\":\"d\"}]}</a>");
    // The text to parse is the value of a node in the same document, so the reader must not let go
    // of the old content while it still needs it.
    EXPECT_EQ(ParseJson(document, document.GetRoot()->value), kJsonOk);
    EXPECT_EQ(Dump(document.GetRoot()), "JSON(b='1',b(c='d'))");
}

// Hostile nesting is refused, or fits the depth limit, without recursion.
TEST(JsonReader, DepthLimit)
{
    const auto depth = static_cast<std::size_t>(XmlDocument::kMaxDepth);
    XmlDocument document;
    EXPECT_EQ(ParseJson(document, Repeat(u"[", depth) + Repeat(u"]", depth)), kJsonOk);
    // Each object adds one element below the root and the innermost holds the 1, so this tree is
    // exactly kMaxDepth levels deep. The loop below counts them without the root.
    EXPECT_EQ(ParseJson(document, Repeat(uR"({"a":)", depth) + u"1" + Repeat(u"}", depth)), kJsonOk);
    int levels = 0;
    for (const XmlNode* node = document.GetRoot(); node->GetFirstChild(); node = node->GetFirstChild()) {
        ++levels;
    }
    EXPECT_EQ(levels, XmlDocument::kMaxDepth);

    // The first text is one level too deep. The others go on for a million repeats, so a reader
    // that recursed or kept building would show it.
    const std::u16string refused[] = {
        Repeat(u"[", depth + 1) + Repeat(u"]", depth + 1),
        Repeat(u"[", 1000000),
        Repeat(uR"({"a":)", 1000000),
        // Closed objects chained through colons nest as deep as open ones.
        Repeat(u"{}:", 1000000),
    };
    for (const std::u16string& text : refused) {
        EXPECT_EQ(ParseJson(document, text), kJsonInvalid);
        // The document held the deepest allowed tree before the first refusal, so an empty dump
        // shows that a failed parse clears it.
        EXPECT_EQ(Dump(document.GetRoot()), "");
    }
}

TEST(JsonReader, WideFlatInput)
{
    XmlDocument document;
    // Each of the 100000 empty arrays becomes an empty element and the final 1 adds another, all
    // of them siblings under the root.
    ASSERT_EQ(ParseJson(document, u"[" + Repeat(u"[],", 100000) + u"1]"), kJsonOk);
    int children = 0;
    for (const XmlNode* child = document.GetRoot()->GetFirstChild(); child; child = child->GetNextSibling()) {
        ++children;
    }
    EXPECT_EQ(children, 100001);
}

TEST(JsonReader, LoadJsonFile)
{
    const std::filesystem::path path = std::filesystem::path(CORVANE_BINARY_DIR) / "jsonreader_map.json";
    // Binary mode keeps the line break exactly as written. The bytes 93 and 94 are the curly
    // quotes of Windows-1252, expected below as U+201C and U+201D.
    std::ofstream(path, std::ios::binary) << "{\"a\":\"x\r\n\ty\",\"b\":\"\x93q\x94\"}";
    XmlDocument document;
    ASSERT_EQ(LoadJsonFile(document, path), kJsonOk);
    // Line breaks and tabs are kept, bytes widen as Windows-1252.
    const XmlNode* a = document.GetRoot()->GetFirstChild();
    EXPECT_EQ(a->value, u"x\r\n\ty");
    EXPECT_EQ(a->GetNextSibling()->value, u"\u201Cq\u201D");

    EXPECT_EQ(LoadJsonFile(document, std::filesystem::path(CORVANE_BINARY_DIR) / "no such map.json"),
              kJsonInvalid);
    // A folder is no readable file either. After both failed loads the tree from the first load is
    // still there, unlike after malformed text, which empties the document.
    EXPECT_EQ(LoadJsonFile(document, CORVANE_BINARY_DIR), kJsonInvalid);
    EXPECT_EQ(document.GetRoot()->name, u"JSON");
    EXPECT_EQ(document.GetRoot()->GetFirstChild()->name, u"a");
}

TEST(JsonReader, RealMaterialIconsMap)
{
    XmlDocument document;
    const std::filesystem::path path =
        std::filesystem::path(CORVANE_FONT_LIBRARY) / "Material Design Icons" / "MaterialIcons-Regular.ijmap";
    // Has to stop the test on failure, because the lines below follow pointers into the tree.
    ASSERT_EQ(LoadJsonFile(document, path), kJsonOk);
    XmlNode* icons = document.GetRoot()->GetFirstChild();
    ASSERT_NE(icons, nullptr);
    EXPECT_EQ(icons->name, u"icons");
    int count = 0;
    for (XmlNode* icon = (icons)->GetFirstChild(); icon; icon = icon->GetNextSibling()) {
        const XmlNode* field = icon->GetFirstChild();
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->name, u"name");
        if (count++ == 0) {
            // The map is keyed by code, so the element's name is the icon's code and its first
            // child holds the readable name. Only the first icon is compared in full; the rest are
            // checked for that child and counted.
            EXPECT_EQ(XmlDocument::GetDecodedValue(field) + u'|' + icon->name, u"3d Rotation|e84d");
        }
    }
    EXPECT_EQ(count, 932);
}

// The JSON reader's texts live in the document, and parsing one of them into that document works.
TEST(JsonReader, XmlParseOfTextTheDocumentHolds)
{
    XmlDocument document;
    ASSERT_EQ(ParseJson(document, uR"({"markup":"<svg><g x=\"1\"/></svg>"})"), kJsonOk);
    // This is a view into the document's own storage, and the parse on the next line replaces that
    // document while reading from the view.
    const std::u16string_view markup = document.GetRoot()->GetFirstChild()->value;
    document.Parse(markup);
    // JSON escapes are kept as written, so the XML reader sees a backslash before each quote. The
    // value between the quotes is therefore 1 followed by a backslash.
    EXPECT_EQ(Dump(document.GetRoot()), "svg(g{x=1\\})");
}

} // namespace
} // namespace corvane::readers

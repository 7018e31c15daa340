/*
 * Pins down the tree that a lenient XML parser builds, including what it makes of malformed input.
 * The tests parse a text, then compare the whole tree in the compact notation of Dump or walk it
 * from the root through first children and next siblings. Others hold the tag classifier against
 * the parser, decode entities, load files, move documents and build very deep trees. The nodes are
 * raw pointers obtained from a document, which has to stay alive and keep its tree while they are
 * used.
 */
#include "sdk/xmldocument.h"
#include "sdk/xmltag.h"
#include "support/xmltreedump.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace corvane::sdk {
namespace {

using testing_support::Dump;
using testing_support::Narrow;

// Dump writes an element as its name, then {attributes}, ='value' and (children), and leaves out
// what is empty. So a(,b) is an element a with an unnamed child followed by b. Attributes come out
// in name order, not in the order of the text: in the row JunkJoinsNextName, x is read first but
// listed last.
std::string DumpParsed(std::u16string_view text)
{
    XmlDocument document;
    EXPECT_EQ(document.Parse(text), 1);
    return Dump(document.GetRoot());
}

std::filesystem::path WriteFile(const std::string& name, const std::string& bytes)
{
    const std::filesystem::path path = std::filesystem::path(CORVANE_BINARY_DIR) / ("xmldocument_" + name);
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // caller can open the file at once. Binary mode keeps line breaks as given, and writing a
    // std::string keeps zero bytes.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// One input and the dump expected of it. The name becomes part of the test's name, so it has to be
// unique in the table and made of ASCII letters and digits.
struct TreeCase
{
    const char* name;
    std::u16string text;
    std::string tree;
};

class XmlTree : public testing::TestWithParam<TreeCase>
{
};

TEST_P(XmlTree, Builds)
{
    EXPECT_EQ(DumpParsed(GetParam().text), GetParam().tree);
}

// An end tag closes the current element whatever it names: in EndTagsNotMatched the end tag x
// closes b, which makes c a sibling of b. In CommentEndsAtFirstBracket the comment is over at its
// first closing bracket. The second one has no opening bracket of its own and starts an unnamed
// child, which gets the text from both sides of it, "y --" and "z", as its value.
INSTANTIATE_TEST_SUITE_P(
    Parse, XmlTree,
    testing::Values(
        // Root filling and structure
        TreeCase{"Empty", u"", ""},
        TreeCase{"DeclarationSkipped", u"<?xml version=\"1.0\"?><svg><defs/></svg>", "svg(defs)"},
        TreeCase{"SecondTopLevelElementBecomesChild", u"<a/><b/>", "a(b)"},
        TreeCase{"EndTagsBeyondRootIgnored", u"<a></b></c><d/>", "a(d)"},
        TreeCase{"OpenElementsStay", u"<a><b><c>tail", "a(b(c))"},
        TreeCase{"EndTagsNotMatched", u"<a><b></x><c/></a>", "a(b,c)"},
        TreeCase{"EmptyEndTagIsEmptyElement", u"<a></><b/></a>", "a(,b)"},
        TreeCase{"BracketsOnly", u"<a><></a>", "a()"},
        // Text: the last run before a "<" while the element is current, trimmed, undecoded
        TreeCase{"LastRunWins", u"<a>one<b/>two</a>", "a='two'(b)"},
        TreeCase{"ValueTrimmed", u"<a> \t hi &amp; there \r\n</a>", "a='hi &amp; there'"},
        TreeCase{"TextBeforeRootGoesToRoot", u"lead<a>", "a='lead'"},
        TreeCase{"CommentSkipped", u"<a><!-- note -->text</a>", "a='text'"},
        TreeCase{"BlankAfterCommentEmptiesValue", u"<a>text<!-- note --> </a>", "a"},
        TreeCase{"CommentEndsAtFirstBracket", u"<a><!-- x > y -->z</a>", "a(='y --z')"},
        TreeCase{"StrayBracketBeforeRootOnlySplitsText", u"x>y<a/>", "a='xy'"},
        TreeCase{"InnerOpenBracketEmptiesValue", u"<a>t<b <c>", "a(b)"},
        // Attributes: double quotes only, reading stops at a missing value
        TreeCase{"Attributes", u"<a x=\"1\" y = \"two words\" z=3>", "a{x=1;y=two words;z=}"},
        TreeCase{"SingleQuotesNotRecognised", u"<a x='1'>", "a{x=}"},
        TreeCase{"ValueFromNextDoubleQuote", u"<a x='1' y=\"2\">", "a{x=2}"},
        TreeCase{"JunkJoinsNextName", u"<a x=\"1\"junk y=\"2\">", "a{junk y=2;x=1}"},
        TreeCase{"UnclosedQuoteRunsToEnd", u"<a x=\"abc>", "a{x=abc}"},
        TreeCase{"LaterDuplicateReplaces", u"<a x=\"1\" x=\"2\"/>", "a{x=2}"},
        TreeCase{"ValuesNotDecoded", u"<a x=\"&lt;\"/>", "a{x=&lt;}"},
        TreeCase{"NoSpaceNoAttributes", u"<a\tx=\"1\"/>", "a\tx=\"1\""},
        TreeCase{"SlashInsideNameKept", u"<a/b>", "a/b"},
        TreeCase{"RootAttributesGatherWhileUnnamed", u"< x=\"1\"><svg y=\"2\">", "svg{x=1;y=2}"}),
    [](const testing::TestParamInfo<TreeCase>& row) { return row.param.name; });

TEST(XmlDocument, AttributeTextIsTrimmedRestOfTag)
{
    XmlDocument document;
    document.Parse(u"<font   id=\"f\"  horiz-adv-x=\"1536\" ><glyph/></font>");
    // Trimming affects the ends alone; the two spaces between the attributes stay.
    EXPECT_EQ(document.GetRoot()->attributeText, u"id=\"f\"  horiz-adv-x=\"1536\"");
    EXPECT_EQ(document.GetRoot()->GetFirstChild()->attributeText, u"");
}

TEST(XmlDocument, GetAttributeComparesExactly)
{
    XmlDocument document;
    document.Parse(u"<a Name=\"x\" n=\"\" />");
    const XmlNode* a = document.GetRoot();
    EXPECT_EQ(XmlDocument::GetAttribute(a, u"Name"), u"x");
    // Names are case-sensitive. A missing attribute and a null node both give an empty text, so a
    // caller cannot tell a missing attribute from an empty one by this call.
    EXPECT_EQ(XmlDocument::GetAttribute(a, u"name"), u"");
    EXPECT_EQ(XmlDocument::GetAttribute(a, u"missing"), u"");
    EXPECT_EQ(XmlDocument::GetAttribute(nullptr, u"Name"), u"");
}

TEST(XmlDocument, ManyAttributesKeepLastOfEachName)
{
    std::u16string tag = u"<a";
    // Each of the 1000 names is written three times. k0 gets 0, 1000 and 2000, so 2000 has to
    // survive; for k999 it is 2999.
    for (int i = 0; i < 3000; ++i) {
        const std::string pair = " k" + std::to_string(i % 1000) + "=\"" + std::to_string(i) + "\"";
        // Copying by iterators widens each char to char16_t, which is right here because the pair
        // is plain ASCII.
        tag.append(pair.begin(), pair.end());
    }
    tag += u"/>";
    XmlDocument document;
    document.Parse(tag);
    const XmlNode* a = document.GetRoot();
    EXPECT_EQ(a->AttributesEnd() - a->AttributesBegin(), 1000);
    EXPECT_EQ(XmlDocument::GetAttribute(a, u"k0"), u"2000");
    EXPECT_EQ(XmlDocument::GetAttribute(a, u"k999"), u"2999");
    EXPECT_EQ(XmlDocument::GetAttribute(a, u"k1000"), u"");
}

// A tag as cut from the text, up to and including its closing bracket, with the kind and the inner
// text that ClassifyTag should give for it.
struct TagCase
{
    std::u16string buffer;
    detail::XmlTagKind kind;
    std::u16string text;
};

TEST(XmlDocument, ClassifyTag)
{
    // A slash counts as an end mark right after an opening bracket and as an empty element right
    // before the closing one, and the latter wins when both are there. A slash elsewhere belongs
    // to the text. An inner opening bracket starts the decision anew, so a stray one followed by
    // "!" makes the whole buffer skipped.
    const TagCase cases[] = {
        {u"<a>", detail::XmlTagKind::Start, u"a"},
        {u"<a x=\"1\">", detail::XmlTagKind::Start, u"a x=\"1\""},
        {u"</a>", detail::XmlTagKind::End, u"a"},
        {u"<a/>", detail::XmlTagKind::EmptyElement, u"a"},
        {u"<br />", detail::XmlTagKind::EmptyElement, u"br "},
        {u"<!-- x -->", detail::XmlTagKind::Skipped, u""},
        {u"<!DOCTYPE svg>", detail::XmlTagKind::Skipped, u""},
        {u"<?xml?>", detail::XmlTagKind::Skipped, u""},
        {u"<>", detail::XmlTagKind::Start, u""},
        {u">", detail::XmlTagKind::Start, u""},
        {u"</>", detail::XmlTagKind::EmptyElement, u""},
        {u"</a/>", detail::XmlTagKind::EmptyElement, u"a"},
        {u"<//>", detail::XmlTagKind::EmptyElement, u""},
        {u"<a/b>", detail::XmlTagKind::Start, u"a/b"},
        {u"<a<!b>", detail::XmlTagKind::Skipped, u""},
        {u"<a</b>", detail::XmlTagKind::End, u"ab"},
        {u"<a</>", detail::XmlTagKind::EmptyElement, u""},
    };
    for (const TagCase& c : cases) {
        SCOPED_TRACE(Narrow(c.buffer));
        const detail::XmlTag tag = detail::ClassifyTag(c.buffer);
        EXPECT_EQ(tag.kind, c.kind);
        EXPECT_EQ(tag.text, c.text);

        // Parse takes its own path for tags without an inner "<"; it must agree.
        XmlDocument document;
        // The leading r fills the root, so that a tag which makes an element shows up as the
        // root's first child. Without it the tag would name the root itself. An end tag closes r
        // and leaves no child.
        document.Parse(u"<r>" + c.buffer);
        const XmlNode* child = document.GetRoot()->GetFirstChild();
        const bool makesElement =
            c.kind == detail::XmlTagKind::Start || c.kind == detail::XmlTagKind::EmptyElement;
        // This has to stop the test on a mismatch, since the name check below reads through child.
        ASSERT_EQ(child != nullptr, makesElement);
        if (makesElement) {
            // The name ends at the first space. Without a space, find gives npos and substr keeps
            // the whole text; "br " is cut to "br".
            EXPECT_EQ(child->name, std::u16string_view(c.text).substr(0, c.text.find(u' ')));
        }
    }
}

TEST(XmlDocument, DecodeEntities)
{
    // Names match in either case, and an unknown one such as copy stays as written. A numeric
    // reference takes all up to the semicolon, or to the end of the text when there is none, which
    // is why the words after &#65 disappear. Numbers are cut to 16 bits: 65601 is 65536 + 65 and
    // gives A.
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"a&AMP;b&#65;&#x41;c&copy;", u"a&bAc&copy;"},
        {u"&lt;&Gt;&quot;&apos;&nbsp;", u"<>\"' "},
        {u"x&", u"x"},
        {u"x&#", u"x"},
        {u"&amp", u"&amp"},
        {u"&&lt;", u"&<"},
        {u"&#  66;.", u"B."},
        {u"&#;rest", u"rest"},
        {u"&#65 and no semicolon", u"A"},
        {u"&#65601;", u"A"},
        // 10^20 - 1 keeps its low 16 bits, 0xFFFF.
        {u"&#99999999999999999999;", u"\uFFFF"},
    };
    for (const auto& [text, decoded] : cases) {
        EXPECT_EQ(XmlDocument::DecodeEntities(text), decoded) << Narrow(text);
    }
    XmlDocument document;
    document.Parse(u"<a>&lt;b&gt;</a>");
    // The tree holds the text undecoded, and decoding happens on request. Decoding a result again
    // would change texts that contain an escaped ampersand.
    EXPECT_EQ(document.GetRoot()->value, u"&lt;b&gt;");
    EXPECT_EQ(XmlDocument::GetDecodedValue(document.GetRoot()), u"<b>");
}

TEST(XmlDocument, NestedIterationVisitsEveryGrandchildOnce)
{
    XmlDocument document;
    document.Parse(u"<r><a><x/><y/></a><b/><c><z/></c></r>");
    XmlNode* root = document.GetRoot();
    std::u16string visited;
    for (XmlNode* child = (root)->GetFirstChild(); child; child = child->GetNextSibling()) {
        for (XmlNode* grandchild = (child)->GetFirstChild(); grandchild;
             grandchild = grandchild->GetNextSibling()) {
            visited += grandchild->name;
        }
    }
    // b has no children and adds nothing between y and z.
    EXPECT_EQ(visited, u"xyz");
    // Walking keeps no state: a second walk, even inside the first, starts from the first child.
    const XmlNode* first = root->GetFirstChild();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, u"a");
    XmlNode* b = root->GetFirstChild()->GetNextSibling();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name, u"b");
    EXPECT_EQ(root->GetFirstChild(), first);
    EXPECT_EQ(b->GetFirstChild(), nullptr);
    EXPECT_EQ(b->GetNextSibling()->GetNextSibling(), nullptr);
}

TEST(XmlDocument, ParseReplacesTreeAndResetEmptiesIt)
{
    XmlDocument document;
    document.Parse(u"<a x=\"1\"><b/></a>");
    // Parsing again without a Reset in between must leave nothing of the first tree, neither its
    // attribute nor its child.
    document.Parse(u"<c>v</c>");
    EXPECT_EQ(Dump(document.GetRoot()), "c='v'");
    document.Reset();
    // GetRoot still gives a node after a Reset, one without name, parent or children, so callers
    // can use it without a null check.
    EXPECT_EQ(Dump(document.GetRoot()), "");
    EXPECT_EQ(document.GetRoot()->parent, nullptr);
    EXPECT_EQ(document.GetRoot()->GetFirstChild(), nullptr);
}

TEST(XmlDocument, MoveKeepsTreeWhole)
{
    XmlDocument first;
    first.Parse(u"<a><b>v</b><c/></a>");
    XmlDocument moved(std::move(first));
    EXPECT_EQ(Dump(moved.GetRoot()), "a(b='v',c)");
    for (const XmlNode* child = moved.GetRoot()->GetFirstChild(); child; child = child->GetNextSibling()) {
        // Children point back at their parent, so a move has to leave them pointing at the root
        // that the new document returns, not at one left behind in the old document.
        EXPECT_EQ(child->parent, moved.GetRoot());
    }
    // The source of a move keeps a usable empty root, and further down it parses again.
    EXPECT_EQ(Dump(first.GetRoot()), "");

    XmlDocument assigned;
    assigned.Parse(u"<old/>");
    assigned = std::move(moved);
    EXPECT_EQ(assigned.GetRoot()->GetFirstChild()->parent, assigned.GetRoot());
    // Adding after the move shows that the new owner can still extend the child list: d has to
    // land behind c, not replace it or go to another document.
    assigned.AddChild(assigned.GetRoot(), u"d");
    EXPECT_EQ(Dump(assigned.GetRoot()), "a(b='v',c,d)");
    first.Parse(u"<again/>");
    EXPECT_EQ(Dump(first.GetRoot()), "again");
}

TEST(XmlDocument, AddChild)
{
    XmlDocument document;
    // The name is trimmed of blanks and line breaks on both sides, as element text is.
    XmlNode* node = document.AddChild(document.GetRoot(), std::u16string(u"  glyph \r\n"));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->name, u"glyph");
    EXPECT_EQ(node->parent, document.GetRoot());
    EXPECT_TRUE(node->value.empty() && node->attributeText.empty() && node->GetFirstChild() == nullptr);
    // A null parent gives null instead of a detached node, so the result of one failed call can be
    // passed on to the next.
    EXPECT_EQ(document.AddChild(nullptr, u"x"), nullptr);
}

// Hostile depth: the tree is cut at the limit, what follows the cut keeps its place, and nothing recurses.
TEST(XmlDocument, DeepNestingCutAtLimit)
{
    const std::size_t levels = 1000000;
    std::u16string text = u"<r>";
    for (std::size_t i = 0; i < levels; ++i) {
        text += u"<a>";
    }
    // The text sits inside the innermost element, far below the cut. The deepest node that was
    // kept must not receive it, which the check for an empty value shows.
    text += u"deep";
    for (std::size_t i = 0; i < levels; ++i) {
        text += u"</a>";
    }
    text += u"<after/></r>";
    XmlDocument document;
    document.Parse(text);

    int depth = 0;
    const XmlNode* node = document.GetRoot();
    // The walk is a loop because the depth under test could be too much for recursion. The root
    // counts as depth 0, so the number of steps down is the depth of the last node.
    while (const XmlNode* child = node->GetFirstChild()) {
        node = child;
        ++depth;
    }
    EXPECT_EQ(depth, XmlDocument::kMaxDepth);
    EXPECT_TRUE(node->value.empty());
    // All the nested elements are closed before this one starts, those beyond the cut included, so
    // it belongs directly under the root as the second child.
    const XmlNode* second = document.GetRoot()->GetFirstChild()->GetNextSibling();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->name, u"after");
}

TEST(XmlDocument, DeepTreeOfAddChildDestroyed)
{
    // Holding the document by pointer lets the test destroy it at a chosen point. Every new node
    // becomes the parent of the next, and a destructor that called itself once per level could
    // exhaust the stack on such a chain.
    auto document = std::make_unique<XmlDocument>();
    XmlNode* node = document->GetRoot();
    for (int i = 0; i < 1000000; ++i) {
        node = document->AddChild(node, u"n");
    }
    document.reset();
}

TEST(XmlDocument, LoadFile)
{
    XmlDocument document;
    // The line break inside the text is dropped without leaving a space, so x and y join up.
    ASSERT_EQ(document.LoadFile(WriteFile("breaks.xml", "<a>x\r\ny\t</a>")), 1);
    EXPECT_EQ(Dump(document.GetRoot()), "a='xy'");

    // Bytes widen as Windows-1252 and the text ends at the first zero byte.
    const char bytes[] = "<a>\x80\x93\xE9\x81</a>\0<b/>";
    // The length is passed because a std::string made from the pointer alone would stop at the
    // embedded zero. The minus one leaves out the terminator that the compiler adds to the
    // literal. Byte 0x81 has no character in Windows-1252 and becomes U+0081.
    ASSERT_EQ(document.LoadFile(WriteFile("cp1252.xml", std::string(bytes, sizeof bytes - 1))), 1);
    EXPECT_EQ(document.GetRoot()->value, u"\u20AC\u201C\u00E9\u0081");
    EXPECT_EQ(document.GetRoot()->GetFirstChild(), nullptr);
}

TEST(XmlDocument, LoadFileFailureKeepsTree)
{
    XmlDocument document;
    document.Parse(u"<kept/>");
    EXPECT_EQ(document.LoadFile(std::filesystem::path(CORVANE_BINARY_DIR) / "no such file.xml"), 0);
    // A folder exists but cannot be read as a file, so it has to fail like a missing one and leave
    // the parsed tree alone.
    EXPECT_EQ(document.LoadFile(CORVANE_BINARY_DIR), 0);
    EXPECT_EQ(Dump(document.GetRoot()), "kept");
}

TEST(XmlDocument, RealSvgFont)
{
    XmlDocument document;
    ASSERT_EQ(document.LoadFile(std::filesystem::path(CORVANE_FONT_AWESOME) / "fontawesome-webfont.svg"), 1);
    XmlNode* svg = document.GetRoot();
    ASSERT_EQ(svg->name, u"svg");
    const XmlNode* font = nullptr;
    for (const XmlNode* child = svg->GetFirstChild(); child; child = child->GetNextSibling()) {
        if (child->name == u"defs") {
            // The font is taken to be the first child of defs. With several defs elements the last
            // one would count.
            font = child->GetFirstChild();
        }
    }
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(XmlDocument::GetAttribute(font, u"horiz-adv-x"), u"1536");
    int glyphs = 0;
    const XmlNode* glass = nullptr;
    for (const XmlNode* child = font->GetFirstChild(); child; child = child->GetNextSibling()) {
        if (child->name == u"font-face") {
            EXPECT_EQ(XmlDocument::GetAttribute(child, u"units-per-em"), u"1792");
        }
        if (child->name == u"glyph") {
            ++glyphs;
            // The glyph is remembered and checked after the loop, so a missing one fails the test
            // instead of skipping its checks.
            if (XmlDocument::GetAttribute(child, u"glyph-name") == u"glass") {
                glass = child;
            }
        }
    }
    EXPECT_EQ(glyphs, 707);
    ASSERT_NE(glass, nullptr);
    // Attribute values stay undecoded here too: this is the eight-character reference, not the one
    // character U+F000.
    EXPECT_EQ(XmlDocument::GetAttribute(glass, u"unicode"), u"&#xf000;");
    EXPECT_EQ(XmlDocument::GetAttribute(glass, u"d").substr(0, 5), u"M1699");
}

} // namespace
} // namespace corvane::sdk

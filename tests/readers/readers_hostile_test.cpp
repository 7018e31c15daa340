// Hostile nesting for the XML and JSON readers. The suite also runs under `ulimit -s 1024`
// (tests/CMakeLists.txt): 100,000 levels must be cut or refused, and what is kept must survive a
// recursive walk like the dialogs' and its destruction, all within a 1 MB stack.
#include "readers/jsonreader.h"
#include "sdk/xmldocument.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane::readers {
namespace {

using sdk::XmlDocument;
using sdk::XmlNode;

std::u16string Repeat(std::u16string_view part, std::size_t times)
{
    std::u16string text;
    text.reserve(part.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        text += part;
    return text;
}

// Depth of the deepest element, found the way the page chooser fills its tree: recursively, each
// level restarting its own child iteration.
int WalkDepth(XmlNode* node)
{
    int deepest = 0;
    for (XmlNode* child = (node)->GetFirstChild(); child != nullptr; child = child->GetNextSibling()) {
        (void)XmlDocument::GetAttribute(child, u"name");
        deepest = std::max(deepest, 1 + WalkDepth(child));
    }
    return deepest;
}

constexpr std::size_t kHostileDepth = 100000;

TEST(ReadersHostileTest, DeepXmlIsCutAtTheLimit)
{
    struct Case
    {
        const char* name;
        std::u16string text;
    };
    const Case cases[] = {
        {"closed elements", u"<site>" + Repeat(u"<folder name=\"f\">", kHostileDepth) +
                                Repeat(u"</folder>", kHostileDepth) + u"</site>"},
        {"never closed", u"<site>" + Repeat(u"<page name=\"p\" url=\"./p.html\">", kHostileDepth)},
        {"unclosed tag names", u"<site>" + Repeat(u"<a", kHostileDepth)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto document = std::make_unique<XmlDocument>();
        EXPECT_EQ(document->Parse(c.text), 1);
        EXPECT_LE(WalkDepth(document->GetRoot()), XmlDocument::kMaxDepth);
        document.reset();
    }
}

TEST(ReadersHostileTest, DeepJsonIsRefusedAndShallowEnoughIsBuilt)
{
    const std::size_t limit = XmlDocument::kMaxDepth;
    struct Case
    {
        const char* name;
        std::u16string text;
        int result;
    };
    const Case cases[] = {
        {"arrays", Repeat(u"[", kHostileDepth) + Repeat(u"]", kHostileDepth), kJsonInvalid},
        {"objects", Repeat(uR"({"a":)", kHostileDepth) + u"1" + Repeat(u"}", kHostileDepth), kJsonInvalid},
        {"never closed", Repeat(u"[{\"k\":", kHostileDepth), kJsonInvalid},
        {"objects at the limit", Repeat(uR"({"a":)", limit) + u"1" + Repeat(u"}", limit), kJsonOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto document = std::make_unique<XmlDocument>();
        EXPECT_EQ(ParseJson(*document, c.text), c.result);
        EXPECT_LE(WalkDepth(document->GetRoot()), XmlDocument::kMaxDepth);
        document.reset();
    }
}

} // namespace
} // namespace corvane::readers

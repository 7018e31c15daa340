// The JSON reader over arbitrary text: a result code from its list, an empty document on failure,
// and on success a tree that the icon map's walk (root, "icons", icons, name fields) can read.
#include "fuzzcheck.h"
#include "fuzztext.h"
#include "iconfont/jsonreader.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using corvane::iconfont::XmlDocument;
using corvane::iconfont::XmlNode;

bool IsEmpty(const XmlDocument& document)
{
    const XmlNode* root = document.GetRoot();
    return root->name.empty() && root->value.empty() && root->GetFirstChild() == nullptr;
}

// The walk of the icon map: every name field of every icon below a root member named icons.
std::size_t IconMapEntries(XmlDocument& document)
{
    std::size_t entries = 0;
    XmlNode* root = document.GetRoot();
    for (XmlNode* icons = XmlDocument::FirstChild(root); icons != nullptr; icons = XmlDocument::NextChild(root))
        for (XmlNode* icon = XmlDocument::FirstChild(icons); icon != nullptr; icon = XmlDocument::NextChild(icons))
            for (XmlNode* field = XmlDocument::FirstChild(icon); field != nullptr;
                 field = XmlDocument::NextChild(icon)) {
                std::u16string entry = XmlDocument::GetDecodedValue(field) + u"|" + icon->name;
                FUZZ_CHECK(entry.size() <= field->value.size() + icon->name.size() + 1);
                ++entries;
            }
    return entries;
}

std::size_t CountNodes(const XmlNode* root)
{
    std::size_t count = 0;
    std::vector<const XmlNode*> pending{root};
    while (!pending.empty()) {
        const XmlNode* node = pending.back();
        pending.pop_back();
        ++count;
        for (const XmlNode* child = node->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
            pending.push_back(child);
    }
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace corvane::iconfont;
    const std::u16string text = corvane::fuzz::TextFromBytes(data, size);

    std::vector<JsonToken> tokens;
    const int tokenized = TokenizeJson(text, tokens);

    XmlDocument document;
    document.Parse(u"<stale><left/></stale>"); // parsing must empty what the document held
    const int result = ParseJson(document, text);
    FUZZ_CHECK(result == tokenized);
    FUZZ_CHECK(result == kJsonOk || result == kJsonInvalid || result == kJsonUnclosed);
    if (result != kJsonOk) {
        FUZZ_CHECK(IsEmpty(document));
        return 0;
    }
    // The root is named "JSON" before the build; a top-level string used as a key renames it.
    FUZZ_CHECK(document.GetRoot()->name == std::u16string_view(u"JSON") || (!tokens.empty() && tokens[0].size > 0));
    // Every node comes from at most one token, and every token lies inside the text.
    FUZZ_CHECK(CountNodes(document.GetRoot()) <= tokens.size() + 1);
    for (const JsonToken& token : tokens)
        FUZZ_CHECK(token.start >= 0 && token.end >= token.start &&
                   static_cast<std::size_t>(token.end) <= text.size());
    IconMapEntries(document);
    return 0;
}

// The XML reader over arbitrary text: Parse, then everything a reader of the tree asks of it.
#include "fuzzcheck.h"
#include "fuzztext.h"
#include "sdk/xmldocument.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using corvane::sdk::XmlDocument;
using corvane::sdk::XmlNode;

struct Visit
{
    std::size_t nodes = 0;
    std::size_t maxDepth = 0;
};

// An explicit stack: the walk itself must not be what limits the depth a test can see.
void CheckTree(XmlDocument& document, std::size_t textLength, Visit& visit)
{
    std::vector<std::pair<XmlNode*, std::size_t>> pending{{document.GetRoot(), 0}};
    while (!pending.empty()) {
        auto [node, depth] = pending.back();
        pending.pop_back();
        ++visit.nodes;
        visit.maxDepth = std::max(visit.maxDepth, depth);
        FUZZ_CHECK(node->name.size() <= textLength && node->value.size() <= textLength);
        // Decoding never produces more than it reads.
        FUZZ_CHECK(XmlDocument::GetDecodedValue(node).size() <= node->value.size());
        for (auto* attribute = node->AttributesBegin(); attribute != node->AttributesEnd(); ++attribute) {
            FUZZ_CHECK(XmlDocument::GetAttribute(node, attribute->name).size() <= textLength);
            FUZZ_CHECK(XmlDocument::DecodeEntities(attribute->value).size() <= attribute->value.size());
        }
        // The cursor walk and the stateless walk see the same children, each with this parent.
        const XmlNode* sibling = node->GetFirstChild();
        for (XmlNode* child = (node)->GetFirstChild(); child != nullptr; child = child->GetNextSibling()) {
            FUZZ_CHECK(child == sibling && child->parent == node);
            sibling = sibling->GetNextSibling();
            pending.emplace_back(child, depth + 1);
        }
        FUZZ_CHECK(sibling == nullptr);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::u16string text = corvane::fuzz::TextFromBytes(data, size);
    XmlDocument document;
    FUZZ_CHECK(document.Parse(text) == 1);
    Visit visit;
    CheckTree(document, text.size(), visit);
    FUZZ_CHECK(visit.maxDepth <= static_cast<std::size_t>(XmlDocument::kMaxDepth));
    FUZZ_CHECK(XmlDocument::DecodeEntities(text).size() <= text.size());

    // A second parse into the same document replaces the tree wholly, and the tree is the same.
    XmlDocument fresh;
    fresh.Parse(text);
    FUZZ_CHECK(document.Parse(text) == 1);
    Visit again;
    CheckTree(document, text.size(), again);
    FUZZ_CHECK(again.nodes == visit.nodes && again.maxDepth == visit.maxDepth);

    // Text the document itself holds may be parsed into it: the old tree goes, the text must not.
    const XmlNode* first = document.GetRoot()->GetFirstChild();
    const std::u16string attributeText = first != nullptr ? std::u16string(first->attributeText) : u"";
    document.Parse(first != nullptr ? first->attributeText : document.GetRoot()->value);
    XmlDocument expected;
    expected.Parse(first != nullptr ? attributeText : std::u16string(fresh.GetRoot()->value));
    Visit own;
    Visit copied;
    CheckTree(document, text.size(), own);
    CheckTree(expected, text.size(), copied);
    FUZZ_CHECK(own.nodes == copied.nodes && own.maxDepth == copied.maxDepth);
    return 0;
}

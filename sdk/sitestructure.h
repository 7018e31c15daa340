#pragma once

#include "sdk/xmldocument.h"

#include <string_view>
#include <vector>

// The reading of the host's site structure that the module's dialogs and the host share: which elements
// are of a kind, the walk over them, and which page is the current one.
namespace corvane::sdk {

// Whether node is an element named name, given in lower case ("page", "folder", "bookmark"), without
// regard to ASCII case.
bool IsElement(const XmlNode& node, std::u16string_view name);

// The first element below parent, depth first (an element before its children, its children before its
// later siblings), for which match holds; nullptr for none. Without recursion, so that a deep structure
// costs no call stack.
template <class Match> const XmlNode* FindFirstElement(const XmlNode& parent, Match&& match)
{
    std::vector<const XmlNode*> pending;
    for (const XmlNode* next = parent.GetFirstChild(); next != nullptr;) {
        if (match(*next)) {
            return next;
        }
        if (const XmlNode* sibling = next->GetNextSibling()) {
            pending.push_back(sibling);
        }
        next = next->GetFirstChild();
        if (next == nullptr && !pending.empty()) {
            next = pending.back();
            pending.pop_back();
        }
    }
    return nullptr;
}

// The page being edited, which holds the menu: the first "page" element below the root, depth first,
// whose "current_page" is "true" in any case; nullptr for none. Only pages carry the mark: on a folder or
// any other element it is not read.
const XmlNode* FindCurrentPage(const XmlDocument& site);

} // namespace corvane::sdk

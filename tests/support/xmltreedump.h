#pragma once

#include "sdk/xmldocument.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::sdk::testing_support {

// ASCII text as is, anything else as "?".
inline std::string Narrow(std::u16string_view text)
{
    std::string out;
    for (char16_t c : text) {
        out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    }
    return out;
}

// name{attributes sorted by name}='value'(children), so that a table row shows a whole tree.
inline std::string Dump(const XmlNode* node)
{
    std::string out = Narrow(node->name);
    std::vector<std::string> attributes;
    for (const XmlAttribute* a = node->AttributesBegin(); a != node->AttributesEnd(); ++a) {
        attributes.push_back(Narrow(a->name) + "=" + Narrow(a->value));
    }
    std::sort(attributes.begin(), attributes.end());
    if (!attributes.empty()) {
        out += "{";
        for (std::size_t i = 0; i < attributes.size(); ++i) {
            out += (i > 0 ? ";" : "") + attributes[i];
        }
        out += "}";
    }
    if (!node->value.empty()) {
        out += "='" + Narrow(node->value) + "'";
    }
    if (const XmlNode* child = node->GetFirstChild()) {
        out += "(";
        for (; child != nullptr; child = child->GetNextSibling()) {
            out += Dump(child) + (child->GetNextSibling() != nullptr ? "," : "");
        }
        out += ")";
    }
    return out;
}

} // namespace corvane::sdk::testing_support

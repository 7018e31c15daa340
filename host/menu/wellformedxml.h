#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace corvane::host {

// Where a text stops being a tree of elements, and why.
struct XmlFault
{
    std::size_t line = 1;   // from 1
    std::size_t column = 1; // from 1, in characters of UTF-8
    std::string what;
};

// The first place where xml (UTF-8) is no tree of elements: no element at all, a tag, comment, CDATA
// section or processing instruction that the text never ends, an end tag that ends no open element or
// another one than the innermost (names compared in ASCII case, as the module's reader does), an element
// the text never closes, and an element or text after the root element. Nothing when it is one; what
// the module's reader makes of attributes and text is check's to say.
std::optional<XmlFault> FindXmlFault(std::string_view xml);

} // namespace corvane::host

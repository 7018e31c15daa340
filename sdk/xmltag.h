#pragma once

#include <string>
#include <string_view>

// The XML reader's reading of one tag, for the reader and its tests only.
namespace corvane::sdk::detail {

// What ClassifyTag makes of a tag buffer.
enum class XmlTagKind
{
    Start,
    EmptyElement,
    End,
    Skipped,
};

// The kind of a tag and its text (the buffer without its angle brackets and markers).
struct XmlTag
{
    XmlTagKind kind = XmlTagKind::Start;
    std::u16string text;
};

// Kind and text of a tag buffer running from "<" (or a stray ">") to ">".
XmlTag ClassifyTag(std::u16string_view buffer);

} // namespace corvane::sdk::detail

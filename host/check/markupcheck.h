#pragma once

#include <string>
#include <string_view>

namespace corvane::host {

// What is wrong with a piece of markup that goes into a page as it stands (an item text).
struct MarkupProblem
{
    enum class Kind
    {
        None,
        // Script: a script element, an event handler attribute ("onerror", "onload", any "on..."), an
        // iframe's srcdoc document or a "javascript:" address; the text would run code in every page that
        // holds the menu.
        Script,
        // Tags that do not nest, a tag or comment that is not closed, a "<" that starts no tag.
        NotWellFormed,
    };
    Kind kind = Kind::None;
    // What is wrong: for Script what runs, for example "the event handler onerror of <img>"; for
    // NotWellFormed, for example "<b> is not closed".
    std::string detail;
};

// Reads text as an HTML fragment: start and end tags must pair up (void elements such as <br> and
// self-closed tags need no end tag), tags and comments must be closed, and a "<" must start a tag,
// an end tag or a comment. Character references are not checked.
MarkupProblem CheckMarkup(std::string_view text);

} // namespace corvane::host

#pragma once

#include <cstddef>
#include <string_view>

// The menu's snippet in the pages of a site of the user's own, as serve sends them: its parts go after
// the page's <head> and <body> start tags.
namespace corvane::host {

// Where the parts go in a page: just after its first <head ...> and <body ...> start tags, in any case;
// npos for a tag the page does not have.
struct SnippetPlaces
{
    std::size_t head = std::string_view::npos;
    std::size_t body = std::string_view::npos;
};
SnippetPlaces FindSnippetPlaces(std::string_view page);

} // namespace corvane::host

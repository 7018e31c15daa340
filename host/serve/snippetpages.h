#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The menu's snippet in the pages of a site of the user's own, as serve sends them: its parts go after
// the page's <head> and <body> start tags, and its addresses lead from every folder of the site to the
// snippet's files, served from the site's root.
namespace corvane::host {

// The snippet's code with each relative address of an href or src attribute and of a CSS url() made
// root-relative ("./files/a.pdf" and "fonts/x.ttf" become "/files/a.pdf" and "/fonts/x.ttf"), so that
// the same code serves a page at any depth. Absolute addresses, root-relative ones, fragments and those
// with a scheme stay as they are.
std::string RootRelativeAddresses(std::string_view code);

// Where the parts go in a page: just after its first <head ...> and <body ...> start tags, in any case;
// npos for a tag the page does not have.
struct SnippetPlaces
{
    std::size_t head = std::string_view::npos;
    std::size_t body = std::string_view::npos;
};
SnippetPlaces FindSnippetPlaces(std::string_view page);

} // namespace corvane::host

#pragma once

#include <string>
#include <string_view>

// The menu writes every address of its own from the site's root, the folder it is published into: its
// links, its linked files, the icon style sheets and fonts. A page in a sub-folder of the site needs them
// written from its own folder, or from the root as the browser asks for it.
namespace corvane::host {

// Where a snippet's addresses are written from.
struct AddressFrame
{
    // The page's address, from the site's root ("./blog/post-1.html", "blog/") or with the site's root
    // at the server's root ("/blog/post-1.html", "https://example.com/blog/"); a folder stands for its
    // index page. Empty: a page in the site's root.
    std::string page;
    // The site's root as the browser asks for it ("/", "/site/"), as SiteBase makes it: every address is
    // written from there, the same in every page at any depth. Empty: addresses lead from the page.
    std::string base;
};

// The code (HTML, with style elements and style attributes) with each relative address of an href or
// src attribute and of a CSS url() written for frame: "./fonts/a.ttf" is "../fonts/a.ttf" in a page of
// "./blog/" and "/site/fonts/a.ttf" from the base "/site/". Addresses with a scheme, "//host", "/path",
// a fragment or a query alone stay as they are, and so does everything in a page of the site's root
// without a base.
std::string AddressesFor(std::string_view code, const AddressFrame& frame);

// The --base text as AddressFrame wants it, ending in "/": a path from the server's root whose bytes
// stand in an address as they are. Throws HostError naming what is wrong.
std::string SiteBase(const std::string& text);

} // namespace corvane::host

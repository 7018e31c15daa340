#pragma once

#include "sdk/types.h"

namespace corvane::codegen {

// Whether the link href leads to the page at pageUrl: both are resolved as a browser resolves them, a
// relative href from the site's root (the menu's links are written from there, whatever page holds
// them), then compared without their fragments. pageUrl is an absolute URL ("https://example.com/a/b.html",
// whose site's root is the server's) or a path from the site's root ("./index.html", "news/today.html").
// A link that holds nothing but a fragment, an empty link and an empty pageUrl never match: they are no
// link to a page. A path that ends in "/" stands for the folder's "index.html".
bool LeadsToPage(const sdk::String& href, const sdk::String& pageUrl);

} // namespace corvane::codegen

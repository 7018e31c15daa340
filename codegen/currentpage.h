#pragma once

#include "sdk/types.h"

namespace corvane::codegen {

// Whether the link href, as the published page holds it, leads to the page at pageUrl: href is resolved
// against pageUrl as a browser resolves it, then both are compared without their fragments. pageUrl is
// an absolute URL ("https://example.com/a/b.html") or a path from the site's root ("./index.html",
// "news/today.html"). A link that holds nothing but a fragment, an empty link and an empty pageUrl never
// match: they are no link to a page. A path that ends in "/" stands for the folder's "index.html".
bool LeadsToPage(const sdk::String& href, const sdk::String& pageUrl);

} // namespace corvane::codegen

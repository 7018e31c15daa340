#include "codegen/currentpage.h"

#include "sdk/asciitext.h"

#include <algorithm>
#include <vector>

namespace corvane::codegen {

using sdk::String;

namespace {

bool IsSchemeChar(char16_t c, bool first)
{
    const char16_t l = sdk::LowerAscii(c);
    if (l >= u'a' && l <= u'z') {
        return true;
    }
    return !first && ((c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.');
}

// A URL split the way RFC 3986 splits a reference; absent parts are empty.
struct Reference
{
    String scheme;    // lower case, without ":"
    String authority; // lower case, without "//"
    bool hasAuthority = false;
    String path;
    String query; // with its "?"
};

Reference Split(String text)
{
    Reference ref;
    if (const std::size_t hash = text.find(u'#'); hash != String::npos) {
        text.resize(hash);
    }
    std::size_t at = 0;
    std::size_t colon = 0;
    while (colon < text.size() && IsSchemeChar(text[colon], colon == 0)) {
        ++colon;
    }
    if (colon > 0 && colon < text.size() && text[colon] == u':') {
        for (std::size_t i = 0; i < colon; ++i) {
            ref.scheme += sdk::LowerAscii(text[i]);
        }
        at = colon + 1;
    }
    if (text.compare(at, 2, u"//") == 0) {
        const std::size_t end = text.find_first_of(u"/?", at + 2);
        for (std::size_t i = at + 2; i < std::min(end, text.size()); ++i) {
            ref.authority += sdk::LowerAscii(text[i]);
        }
        ref.hasAuthority = true;
        at = std::min(end, text.size());
    }
    const std::size_t question = text.find(u'?', at);
    ref.path = text.substr(at, question == String::npos ? String::npos : question - at);
    if (question != String::npos) {
        ref.query = text.substr(question);
    }
    return ref;
}

// The path without "." and ".." segments; a ".." above the root stays at the root.
String RemoveDotSegments(const String& path)
{
    const bool absolute = !path.empty() && path[0] == u'/';
    std::vector<String> segments;
    std::size_t start = absolute ? 1 : 0;
    bool folder = false;
    // Equality lets a trailing slash yield one last empty segment, which marks the path as a
    // folder. "/a/./b/../c" becomes "/a/c", and "a/b/.." becomes "a/".
    while (start <= path.size()) {
        std::size_t slash = path.find(u'/', start);
        if (slash == String::npos) {
            slash = path.size();
        }
        const String segment = path.substr(start, slash - start);
        const bool last = slash == path.size();
        if (segment == u"..") {
            if (!segments.empty()) {
                segments.pop_back();
            }
            folder = true;
        } else if (segment == u".") {
            folder = true;
        } else if (!last || !segment.empty()) {
            segments.push_back(segment);
            folder = false;
        } else {
            folder = true;
        }
        start = slash + 1;
    }
    String result = absolute ? u"/" : u"";
    for (std::size_t i = 0; i < segments.size(); ++i) {
        result += segments[i];
        if (i + 1 < segments.size() || folder) {
            result += u'/';
        }
    }
    if (folder && segments.empty() && !absolute) {
        result.clear();
    }
    return result;
}

// The page's path as the visitor's browser asks for it, a folder standing for its index page.
String PagePath(String path)
{
    path = RemoveDotSegments(path);
    if (path.empty() || path.back() == u'/') {
        path += u"index.html";
    }
    return path;
}

} // namespace

bool LeadsToPage(const String& href, const String& pageUrl)
{
    if (href.empty() || href[0] == u'#' || pageUrl.empty()) {
        return false;
    }
    const Reference page = Split(pageUrl);
    Reference link = Split(href);
    if (!link.scheme.empty()) {
        if (link.scheme != page.scheme) {
            return false;
        }
    } else if (link.hasAuthority) {
        link.scheme = page.scheme;
    } else {
        link.scheme = page.scheme;
        link.authority = page.authority;
        link.hasAuthority = page.hasAuthority;
        if (link.path.empty()) {
            // "?query" alone: the same path, another query.
            link.path = page.path;
        } else if (link.path[0] != u'/') {
            // One menu serves every page of the site, so its links are written from the site's root, and
            // the host leads them there from each page.
            const bool rooted = page.hasAuthority || (!page.path.empty() && page.path[0] == u'/');
            link.path = (rooted ? u"/" : u"") + link.path;
        }
    }
    // "https://example.com" asks for the root as "https://example.com/" does.
    const auto rooted = [](const Reference& ref) {
        return ref.hasAuthority && ref.path.empty() ? String(u"/") : ref.path;
    };
    return link.authority == page.authority && PagePath(rooted(link)) == PagePath(rooted(page)) &&
           link.query == page.query;
}

} // namespace corvane::codegen

/*
 * Escapes in a single pass over the input bytes, so the ampersand of a reference just written is
 * never escaped again; single quotes pass unchanged, which suits only double-quoted attributes.
 */
#include "host/common/htmltext.h"

namespace corvane::host {

std::string EscapeHtml(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

} // namespace corvane::host

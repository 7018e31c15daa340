/*
 * Rewrites the relative addresses in a piece of HTML, which count from the site's root, so that
 * they still lead there from a page in another folder or, with a base, from every page.
 * AddressesFor walks the tags once from left to right; ReadAttributes and StyleSheet hand the
 * place of each address to one Rewriter, which copies the text between them and writes the new
 * addresses, and Finish adds the remainder. SiteBase checks and completes the base in the form the
 * rewriting relies on.
 */
#include "host/publish/siteaddresses.h"

#include "host/common/hosterror.h"
#include "sdk/asciitext.h"

#include <cctype>
#include <vector>

namespace corvane::host {

namespace {

constexpr std::size_t npos = std::string_view::npos;

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// The length of the scheme and its ":" at the start of address (letters, digits, "+", "-" and "." after
// a letter); 0 for none.
std::size_t SchemeLength(std::string_view address)
{
    if (address.empty() || std::isalpha(static_cast<unsigned char>(address.front())) == 0) {
        return 0;
    }
    for (std::size_t i = 1; i < address.size(); ++i) {
        const char c = address[i];
        if (c == ':') {
            return i + 1;
        }
        if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '+' && c != '-' && c != '.') {
            return 0;
        }
    }
    return 0;
}

// Whether an address leads somewhere from the folder it is written in.
bool IsRelative(std::string_view address)
{
    return !address.empty() && address.front() != '/' && address.front() != '#' && address.front() != '?' &&
           SchemeLength(address) == 0;
}

// A path's segments without "." and "..", the last one the file's name (empty for a folder). A ".."
// above the start stays when keepAbove, else it is dropped, as a browser stays at the server's root.
std::vector<std::string> Segments(std::string_view path, bool keepAbove)
{
    // At least one segment comes back, even for an empty path, so PageFolders may take the last
    // one off unchecked. "a/./b/../c.png" gives a and c.png; "a/.." gives one empty segment, the
    // folder itself.
    std::vector<std::string> segments;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = path.find('/', start);
        const bool last = slash == npos;
        const std::string_view segment = path.substr(start, last ? npos : slash - start);
        if (segment == "..") {
            // A ".." that was kept must not be cancelled by the next one: with keepAbove,
            // "../../x" keeps both.
            if (!segments.empty() && segments.back() != "..") {
                segments.pop_back();
            } else if (keepAbove) {
                segments.emplace_back("..");
            }
        } else if (segment != ".") {
            segments.emplace_back(segment);
        }
        if (last) {
            if (segment == "." || segment == "..") {
                segments.emplace_back();
            }
            return segments;
        }
        start = slash + 1;
    }
}

std::string Joined(const std::vector<std::string>& segments, std::size_t from)
{
    std::string path;
    for (std::size_t i = from; i < segments.size(); ++i) {
        path += (i == from ? "" : "/") + segments[i];
    }
    return path;
}

// The folders of the page's path from the site's root.
std::vector<std::string> PageFolders(std::string_view page)
{
    page = page.substr(0, page.find_first_of("?#"));
    if (const std::size_t scheme = SchemeLength(page); scheme > 0) {
        if (page.substr(scheme, 2) != "//") {
            return {}; // "mailto:" and the like lie in no folder
        }
        page.remove_prefix(scheme);
    }
    if (page.substr(0, 2) == "//") {
        const std::size_t path = page.find('/', 2);
        page = path == npos ? std::string_view() : page.substr(path);
    }
    while (!page.empty() && page.front() == '/') {
        page.remove_prefix(1);
    }
    std::vector<std::string> folders = Segments(page, false);
    folders.pop_back();
    return folders;
}

// Builds the new text beside the old one. copied_ marks how far code_ has been taken over, so
// addresses must be handed in from left to right without overlap. code_ is only a view: the text
// must outlive the rewriter.
class Rewriter
{
public:
    Rewriter(std::string_view code, const AddressFrame& frame)
        : code_(code), base_(frame.base), folders_(PageFolders(frame.page))
    {
        result_.reserve(code.size() + 256);
    }

    // Without a base and with a page at the root, such as "./index.html", the addresses already
    // lead from the right folder.
    bool Changes() const { return !base_.empty() || !folders_.empty(); }

    // The address that stands in code from start to end.
    void Address(std::size_t start, std::size_t end)
    {
        const std::string_view address = code_.substr(start, end - start);
        if (!IsRelative(address)) {
            return;
        }
        // The query and fragment are carried over untouched, so that a ".." or "/" in them is not
        // resolved as part of the path.
        const std::size_t rest = std::min(address.find_first_of("?#"), address.size());
        result_.append(code_.substr(copied_, start - copied_));
        result_ += Written(address.substr(0, rest));
        result_.append(address.substr(rest));
        copied_ = end;
    }

    // Each url() of the style sheet that stands in code from start to end.
    void StyleSheet(std::size_t start, std::size_t end)
    {
        // Cut at end but not at start, so that positions in css are also positions in code_ and
        // can go to Address as they are.
        const std::string_view css = code_.substr(0, end);
        for (std::size_t at = start; at + 4 <= end; ++at) {
            if (sdk::LowerAscii(css.substr(at, 4)) != "url(") {
                continue;
            }
            std::size_t from = at + 4;
            while (from < end && IsSpace(css[from])) {
                ++from;
            }
            std::size_t to = npos;
            if (from < end && (css[from] == '"' || css[from] == '\'')) {
                const char quote = css[from++];
                to = css.find(quote, from);
            } else {
                to = css.find(')', from);
                while (to != npos && to > from && IsSpace(css[to - 1])) {
                    --to;
                }
            }
            if (to == npos) {
                return;
            }
            Address(from, to);
            at = to;
        }
    }

    std::string Finish()
    {
        result_.append(code_.substr(copied_));
        return std::move(result_);
    }

private:
    std::string Written(std::string_view path) const
    {
        // A base takes precedence over the page's folder. With "/site/", "img/a.png" becomes
        // "/site/img/a.png" and "../b.png" becomes "/b.png". The base must end in "/", or its last
        // folder would run into the path's first.
        if (!base_.empty()) {
            // From the server's root the base's own folders may be climbed out of, as a browser would.
            return "/" + Joined(Segments(base_.substr(1) + std::string(path), false), 0);
        }
        const std::vector<std::string> target = Segments(path, true);
        std::size_t common = 0;
        // The last target segment is a file's name and never counts as a shared folder. For a page
        // in docs/guide, "docs/img/a.png" shares docs, climbs once out of guide and becomes
        // "../img/a.png".
        while (common < folders_.size() && common + 1 < target.size() && folders_[common] == target[common]) {
            ++common;
        }
        std::string written;
        for (std::size_t i = common; i < folders_.size(); ++i) {
            written += "../";
        }
        // "./" keeps a first segment with a colon from reading as a scheme.
        return (written.empty() ? "./" : written) + Joined(target, common);
    }

    std::string_view code_;
    std::string base_;
    std::vector<std::string> folders_;
    std::string result_;
    std::size_t copied_ = 0;
};

// Past the attributes of a start tag from at, just after its ">", each href and src value handed to
// the rewriter; npos for a tag that does not end.
std::size_t ReadAttributes(std::string_view code, std::size_t at, Rewriter& rewriter)
{
    while (at < code.size()) {
        if (IsSpace(code[at]) || code[at] == '/') {
            ++at;
            continue;
        }
        if (code[at] == '>') {
            return at + 1;
        }
        const std::size_t nameStart = at;
        while (at < code.size() && !IsSpace(code[at]) && code[at] != '/' && code[at] != '>' &&
               code[at] != '=') {
            ++at;
        }
        const std::string name = sdk::LowerAscii(code.substr(nameStart, at - nameStart));
        while (at < code.size() && IsSpace(code[at])) {
            ++at;
        }
        if (at >= code.size() || code[at] != '=') {
            continue;
        }
        ++at;
        while (at < code.size() && IsSpace(code[at])) {
            ++at;
        }
        std::size_t start = at;
        std::size_t end = at;
        // start and end leave the quotes out, so the new address lands between the old ones. An
        // unquoted value runs to a space or ">" and may hold "/".
        if (at < code.size() && (code[at] == '"' || code[at] == '\'')) {
            start = at + 1;
            end = code.find(code[at], start);
            if (end == npos) {
                return npos;
            }
            at = end + 1;
        } else {
            while (end < code.size() && !IsSpace(code[end]) && code[end] != '>') {
                ++end;
            }
            at = end;
        }
        if (name == "href" || name == "src") {
            rewriter.Address(start, end);
        }
    }
    return npos;
}

// Stops only at "<", so lowerText must begin with one and already be in lower case.
std::size_t FindCaseless(std::string_view code, std::string_view lowerText, std::size_t from)
{
    for (std::size_t at = code.find('<', from); at != npos; at = code.find('<', at + 1)) {
        if (sdk::LowerAscii(code.substr(at, lowerText.size())) == lowerText) {
            return at;
        }
    }
    return npos;
}

} // namespace

std::string AddressesFor(std::string_view code, const AddressFrame& frame)
{
    Rewriter rewriter(code, frame);
    if (!rewriter.Changes()) {
        return std::string(code);
    }
    // find answers npos for a start of npos, so an unclosed comment or tag ends the walk by
    // leaving at there, and Finish copies the rest unchanged. The second test lets code[at + 1] be
    // read.
    for (std::size_t at = code.find('<'); at != npos && at + 1 < code.size(); at = code.find('<', at)) {
        if (code.substr(at, 4) == "<!--") {
            const std::size_t close = code.find("-->", at + 4);
            at = close == npos ? npos : close + 3;
            continue;
        }
        // End tags and a bare "<" in text hold nothing to rewrite; one step on keeps find from
        // meeting the same "<" again.
        if (std::isalpha(static_cast<unsigned char>(code[at + 1])) == 0) {
            ++at;
            continue;
        }
        std::size_t nameEnd = at + 1;
        while (nameEnd < code.size() && !IsSpace(code[nameEnd]) && code[nameEnd] != '/' &&
               code[nameEnd] != '>') {
            ++nameEnd;
        }
        const std::string element = sdk::LowerAscii(code.substr(at + 1, nameEnd - at - 1));
        at = ReadAttributes(code, nameEnd, rewriter);
        if (at != npos && (element == "style" || element == "script")) {
            // Their text is no markup; a style sheet's addresses are its url()s.
            const std::size_t close = FindCaseless(code, "</" + element, at);
            const std::size_t end = close == npos ? code.size() : close;
            // A script's src was already handled with its tag; its text is passed over, so that
            // markup in its strings stays as it is.
            if (element == "style") {
                rewriter.StyleSheet(at, end);
            }
            at = end;
        }
    }
    return rewriter.Finish();
}

// Turns "/site" into "/site/" and leaves "/" alone. A leading "//" is refused because a browser
// would read the next name as a host.
std::string SiteBase(const std::string& text)
{
    if (text.empty() || text.front() != '/' || text.substr(0, 2) == "//") {
        throw HostError(
            "--base wants the site's root as a path from the server's root, such as / or /site/, not \"" +
            text + "\"");
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A "%" passes only before two hexadecimal digits: "%20" does, a "%" at the end does not.
        const bool escape = c == '%' && i + 2 < text.size() &&
                            std::isxdigit(static_cast<unsigned char>(text[i + 1])) != 0 &&
                            std::isxdigit(static_cast<unsigned char>(text[i + 2])) != 0;
        // "?" and "#" are refused because the base is a path alone, and quotes, brackets and
        // spaces because they could end the attribute or url() it is written into.
        if (std::isalnum(static_cast<unsigned char>(c)) == 0 &&
            std::string_view("-._~!$+,;=:@/").find(c) == npos && !escape) {
            const std::string what = static_cast<unsigned char>(c) < 0x80 ? "\"" + std::string(1, c) + "\""
                                                                          : "a letter beyond ASCII";
            throw HostError(
                "--base \"" + text + "\" holds " + what +
                ", which an address cannot hold as it stands: write it percent-encoded (%20 for a "
                "space, %25 for %)");
        }
    }
    return text.back() == '/' ? text : text + "/";
}

} // namespace corvane::host

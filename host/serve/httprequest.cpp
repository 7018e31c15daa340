/*
 * Parses request heads and Range values from text already received, keeping nothing between calls.
 * ParseRequestHead starts over from the first byte each time: ParseRequestLine takes the first
 * line, the header lines follow until a blank one, and the length tells where the next bytes
 * begin. The lookups in HttpRequest rely on the names having been put in lower case there.
 * ParseRange stands apart, working on one value and a file size.
 */
#include "host/serve/httprequest.h"

#include "sdk/asciitext.h"

#include <cctype>
#include <limits>

namespace corvane::host {

namespace {

bool IsTokenChar(char c)
{
    static constexpr std::string_view kSymbols = "!#$%&'*+-.^_`|~";
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || kSymbols.find(c) != std::string_view::npos;
}

bool IsToken(std::string_view text)
{
    if (text.empty()) {
        return false;
    }
    for (char c : text) {
        if (!IsTokenChar(c)) {
            return false;
        }
    }
    return true;
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

std::optional<std::string> PercentDecoded(std::string_view text)
{
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        // Both digits must be there: for "%4" the size is 2 and i + 2 is 2, so it is refused.
        if (i + 2 >= text.size()) {
            return std::nullopt;
        }
        const int high = sdk::HexDigitValue(text[i + 1]);
        const int low = sdk::HexDigitValue(text[i + 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        // %2F gives 2 * 16 + 15 = 47, a slash that looks no different in the result from one sent
        // plainly; a plus sign stays a plus sign.
        decoded += char(high * 16 + low);
        i += 2;
    }
    return decoded;
}

// Whether the comma-separated list holds the token, in any case.
bool ListHas(const std::string* list, std::string_view token)
{
    if (list == nullptr) {
        return false;
    }
    std::string_view rest = *list;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        // Just the list's side is put in lower case, so token must come in lower case.
        if (sdk::LowerAscii(Trim(rest.substr(0, comma))) == token) {
            return true;
        }
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    return false;
}

RequestHead Bad(int status)
{
    RequestHead head;
    head.state = RequestHead::State::Bad;
    head.status = status;
    return head;
}

// Wants exactly two spaces in the line. When it returns false, status says why and request may be
// half filled; ParseRequestHead then drops it for a fresh head from Bad.
bool ParseRequestLine(std::string_view line, HttpRequest& request, int& status)
{
    status = 400;
    const std::size_t first = line.find(' ');
    const std::size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
    if (second == std::string_view::npos || line.find(' ', second + 1) != std::string_view::npos) {
        return false;
    }
    const std::string_view method = line.substr(0, first);
    const std::string_view target = line.substr(first + 1, second - first - 1);
    const std::string_view version = line.substr(second + 1);
    if (!IsToken(method) || target.empty()) {
        return false;
    }
    if (version.size() != 8 || version.substr(0, 5) != "HTTP/" || version[6] != '.' ||
        std::isdigit(static_cast<unsigned char>(version[5])) == 0 ||
        std::isdigit(static_cast<unsigned char>(version[7])) == 0) {
        return false;
    }
    // A well-formed version other than 1.0 and 1.1, such as HTTP/2.0, gets 505 instead of the 400
    // set above.
    if (version[5] != '1' || (version[7] != '0' && version[7] != '1')) {
        status = 505;
        return false;
    }
    request.method = std::string(method);
    request.target = std::string(target);
    request.minorVersion = version[7] - '0';
    if (target == "*") {
        request.path = request.target; // "*", for the server as a whole
        return true;
    }
    if (target.front() != '/') {
        return false;
    }
    // The query is cut off before decoding, so that an encoded question mark (%3F) stays part of
    // the path.
    const std::optional<std::string> path = PercentDecoded(target.substr(0, target.find_first_of("?#")));
    if (!path) {
        return false;
    }
    request.path = *path;
    return true;
}

} // namespace

const std::string* HttpRequest::Header(std::string_view name) const
{
    for (const auto& [key, value] : headers) {
        if (key == name) {
            return &value;
        }
    }
    return nullptr;
}

bool HttpRequest::KeepsAlive() const
{
    const std::string* connection = Header("connection");
    // HTTP/1.1 keeps the connection unless the client says close; HTTP/1.0 closes it unless
    // keep-alive is asked for.
    return minorVersion >= 1 ? !ListHas(connection, "close") : ListHas(connection, "keep-alive");
}

bool HttpRequest::HasBody() const
{
    // A length of zeros alone, such as 0 or 00, means no body; other non-empty text counts as one,
    // a number or not.
    const std::string* length = Header("content-length");
    return Header("transfer-encoding") != nullptr ||
           (length != nullptr && length->find_first_not_of('0') != std::string::npos);
}

RequestHead ParseRequestHead(std::string_view bytes)
{
    RequestHead head;
    std::size_t at = 0;
    // Empty lines before a request are passed over.
    while (at < bytes.size() && (bytes[at] == '\r' || bytes[at] == '\n')) {
        ++at;
    }
    bool first = true;
    std::size_t lines = 0;
    for (;;) {
        const std::size_t end = bytes.find('\n', at);
        if (end == std::string_view::npos || end >= kMaxHeadBytes) {
            // With no line end yet, end is npos and the minimum is the number of bytes received:
            // 100 wait for more, 16384 are refused. A line end at 16384 or later is refused too.
            // While the head is Incomplete, its request may already hold some of the headers.
            return std::min(bytes.size(), end) >= kMaxHeadBytes ? Bad(431) : head;
        }
        std::string_view line = bytes.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        at = end + 1;
        if (first) {
            int status = 0;
            if (!ParseRequestLine(line, head.request, status)) {
                return Bad(status);
            }
            first = false;
            continue;
        }
        if (line.empty()) {
            break;
        }
        if (++lines > kMaxHeaderLines) {
            return Bad(431);
        }
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos || !IsToken(line.substr(0, colon))) {
            return Bad(400); // folded lines and white space before the colon included
        }
        std::string name = sdk::LowerAscii(line.substr(0, colon));
        if (name == "host" && head.request.Header("host") != nullptr) {
            return Bad(400);
        }
        head.request.headers.emplace_back(std::move(name), std::string(Trim(line.substr(colon + 1))));
    }
    head.state = RequestHead::State::Complete;
    // at lies just past the blank line and counts from the start of bytes, so the empty lines
    // passed over are included.
    head.length = at;
    return head;
}

RangeAsked ParseRange(std::string_view header, std::uint64_t size)
{
    RangeAsked asked;
    const std::size_t equals = header.find('=');
    if (equals == std::string_view::npos || sdk::LowerAscii(Trim(header.substr(0, equals))) != "bytes") {
        return asked;
    }
    const std::string_view ranges = Trim(header.substr(equals + 1));
    const std::size_t dash = ranges.find('-');
    if (ranges.find(',') != std::string_view::npos || dash == std::string_view::npos) {
        return asked;
    }
    // A number beyond any file's size stands for the largest: a last byte beyond the end is the end, a
    // first byte beyond it is out of the file.
    const auto number = [](std::string_view digits) -> std::optional<std::uint64_t> {
        if (digits.empty() || digits.find_first_not_of("0123456789") != digits.npos) {
            return std::nullopt;
        }
        constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();
        std::uint64_t value = 0;
        for (char c : digits) {
            const std::uint64_t digit = std::uint64_t(c - '0');
            // Tests before multiplying, since the product could wrap round; once at kLargest the
            // value stays there, whatever digits follow.
            value = value > (kLargest - digit) / 10 ? kLargest : value * 10 + digit;
        }
        return value;
    };
    const std::string_view from = ranges.substr(0, dash);
    const std::string_view to = ranges.substr(dash + 1);
    if (from.empty()) {
        const std::optional<std::uint64_t> suffix = number(to);
        if (!suffix) {
            return asked;
        }
        if (*suffix == 0 || size == 0) {
            asked.kind = RangeAsked::Kind::Unsatisfiable;
            return asked;
        }
        asked.kind = RangeAsked::Kind::Part;
        // Of 1000 bytes, a suffix of 200 gives 800 to 999, and one of 5000 gives 0 to 999.
        asked.range = {size > *suffix ? size - *suffix : 0, size - 1};
        return asked;
    }
    const std::optional<std::uint64_t> first = number(from);
    // For an empty file size - 1 wraps to the largest value, but the test of first against size
    // returns before it is used.
    const std::optional<std::uint64_t> last =
        to.empty() ? std::optional<std::uint64_t>(size - 1) : number(to);
    // With an open end the two are not compared, so "1000-" of 1000 bytes reaches Unsatisfiable
    // below; "500-100" counts as not understood and means the whole file.
    if (!first || !last || (!to.empty() && *last < *first)) {
        return asked;
    }
    if (*first >= size) {
        asked.kind = RangeAsked::Kind::Unsatisfiable;
        return asked;
    }
    asked.kind = RangeAsked::Kind::Part;
    asked.range = {*first, std::min(*last, size - 1)};
    return asked;
}

} // namespace corvane::host

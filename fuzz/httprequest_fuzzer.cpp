// serve's reading of what a client sends, from arbitrary bytes: a request head is incomplete, complete or
// refused with one of its statuses, never read beyond its limits, and reads the same from its own bytes
// alone; a byte range asked for lies inside the file, whatever the header and the file's size.
#include "fuzzcheck.h"
#include "host/serve/httprequest.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using corvane::host::ByteRange;
using corvane::host::HttpRequest;
using corvane::host::ParseRange;
using corvane::host::ParseRequestHead;
using corvane::host::RangeAsked;
using corvane::host::RequestHead;

bool IsTrimmed(const std::string& value)
{
    return value.empty() ||
           (value.front() != ' ' && value.front() != '\t' && value.back() != ' ' && value.back() != '\t');
}

bool SameRequest(const HttpRequest& a, const HttpRequest& b)
{
    return a.method == b.method && a.target == b.target && a.path == b.path &&
           a.minorVersion == b.minorVersion && a.headers == b.headers;
}

void CheckRange(std::string_view header, std::uint64_t size)
{
    const RangeAsked asked = ParseRange(header, size);
    if (asked.kind != RangeAsked::Kind::Part) {
        return;
    }
    const ByteRange range = asked.range;
    FUZZ_CHECK(range.first <= range.last && range.last < size);
    // What the server sends back as Content-Range asks for the same bytes again.
    const std::string again = "bytes=" + std::to_string(range.first) + "-" + std::to_string(range.last);
    const RangeAsked reread = ParseRange(again, size);
    FUZZ_CHECK(reread.kind == RangeAsked::Kind::Part && reread.range.first == range.first &&
               reread.range.last == range.last);
}

void CheckRanges(std::string_view header)
{
    for (const std::uint64_t size : {std::uint64_t(0), std::uint64_t(1), std::uint64_t(17),
                                     std::uint64_t(header.size()), std::uint64_t(1) << 62}) {
        CheckRange(header, size);
    }
}

void CheckHead(std::string_view bytes)
{
    const RequestHead head = ParseRequestHead(bytes);
    switch (head.state) {
    case RequestHead::State::Incomplete:
        // More bytes may still finish it only while it is within the limit.
        FUZZ_CHECK(bytes.size() < corvane::host::kMaxHeadBytes);
        return;
    case RequestHead::State::Bad:
        FUZZ_CHECK(head.status == 400 || head.status == 431 || head.status == 501 || head.status == 505);
        return;
    case RequestHead::State::Complete:
        break;
    }
    const HttpRequest& request = head.request;
    FUZZ_CHECK(head.length > 0 && head.length <= bytes.size() && head.length <= corvane::host::kMaxHeadBytes);
    FUZZ_CHECK(!request.method.empty() && !request.target.empty());
    FUZZ_CHECK(request.minorVersion == 0 || request.minorVersion == 1);
    FUZZ_CHECK(request.path == "*" || (!request.path.empty() && request.path.front() == '/'));
    FUZZ_CHECK(request.headers.size() <= corvane::host::kMaxHeaderLines);
    for (const auto& [name, value] : request.headers) {
        FUZZ_CHECK(!name.empty() && IsTrimmed(value));
        for (const char c : name) {
            FUZZ_CHECK(!(c >= 'A' && c <= 'Z') && c != ':' && c != ' ');
        }
    }
    request.KeepsAlive();
    request.HasBody();
    if (const std::string* range = request.Header("range")) {
        CheckRanges(*range);
    }

    // The head alone reads as it did with what followed it, and one byte short of it is incomplete.
    const std::string_view own = bytes.substr(0, head.length);
    const RequestHead alone = ParseRequestHead(own);
    FUZZ_CHECK(alone.state == RequestHead::State::Complete && alone.length == head.length &&
               SameRequest(alone.request, request));
    FUZZ_CHECK(ParseRequestHead(own.substr(0, own.size() - 1)).state == RequestHead::State::Incomplete);

    // A request sent ahead after it is read from where this one ends.
    CheckHead(bytes.substr(head.length));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckHead(bytes);
    CheckRanges(bytes);
    return 0;
}

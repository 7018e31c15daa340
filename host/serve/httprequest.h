#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Reading what an HTTP/1.1 client sends: the head of one request at a time (a client may send several
// before the first is answered), and the one byte range a file request may ask for.
namespace corvane::host {

struct HttpRequest
{
    std::string method;
    std::string target; // as sent
    std::string path;   // percent-decoded, without the query
    int minorVersion = 1;
    std::vector<std::pair<std::string, std::string>> headers; // names in lower case, values trimmed

    // The value of the first header of that name (lower case); nullptr when there is none.
    const std::string* Header(std::string_view name) const;
    // Whether the client keeps the connection for another request.
    bool KeepsAlive() const;
    // Whether a body follows the head.
    bool HasBody() const;
};

struct RequestHead
{
    enum class State
    {
        Incomplete, // the head has not all come yet
        Complete,
        Bad, // answered with status, and the connection closed
    };
    State state = State::Incomplete;
    std::size_t length = 0; // the bytes of the head, blank line included
    int status = 0;         // for Bad: 400, 431, 501 or 505
    HttpRequest request;
};

// The longest head a client may send, and the most header lines in it.
inline constexpr std::size_t kMaxHeadBytes = 16 * 1024;
inline constexpr std::size_t kMaxHeaderLines = 100;

// The request head at the start of bytes. Incomplete while no blank line has come within the first
// kMaxHeadBytes; beyond that the head is Bad (431).
RequestHead ParseRequestHead(std::string_view bytes);

// The bytes of a file of size that a Range header asks for, first and last included.
struct ByteRange
{
    std::uint64_t first = 0;
    std::uint64_t last = 0;
};
struct RangeAsked
{
    enum class Kind
    {
        Whole, // no range, one that is not understood, or more than one: the whole file
        Part,
        Unsatisfiable,
    };
    Kind kind = Kind::Whole;
    ByteRange range;
};
RangeAsked ParseRange(std::string_view header, std::uint64_t size);

} // namespace corvane::host

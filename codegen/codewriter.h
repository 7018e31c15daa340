#pragma once

#include "sdk/types.h"

#include <cstdint>
#include <string_view>

namespace corvane::codegen {

using sdk::String;

// Appends generated text to one growing string: ASCII fragments, UTF-16 setting values and integers.
// Every line ends with CR LF. Appending never rescans what is already written, so a whole document
// costs time linear in its length.
class CodeWriter
{
public:
    explicit CodeWriter(String& out) : out_(out) {}

    // Appends the parts, then CR LF.
    template <typename... Parts> void Line(const Parts&... parts)
    {
        (Put(parts), ...);
        out_.append(u"\r\n", 2);
    }

    // Appends the parts without a line end.
    template <typename... Parts> void Text(const Parts&... parts) { (Put(parts), ...); }

    String& Output() { return out_; }

private:
    void Put(std::string_view ascii);
    void Put(std::u16string_view text) { out_.append(text); }
    void Put(const String& text) { out_.append(text); }
    void Put(const char* ascii) { Put(std::string_view(ascii)); }
    void Put(std::int32_t value) { Put(static_cast<std::int64_t>(value)); }
    void Put(std::int64_t value);

    String& out_;
};

} // namespace corvane::codegen

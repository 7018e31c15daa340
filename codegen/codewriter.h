#pragma once

#include "sdk/types.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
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
    template <typename... Parts> void Line(const Parts&... parts) { Write({Piece(parts)...}, true); }

    // Appends the parts without a line end.
    template <typename... Parts> void Text(const Parts&... parts) { Write({Piece(parts)...}, false); }

    String& Output() { return out_; }

private:
    // One part as it is appended: ASCII or UTF-16 characters, or an integer formatted into the piece.
    class Piece
    {
    public:
        Piece(std::string_view ascii) : ascii_(ascii.data()), size_(ascii.size()) {}
        Piece(const char* ascii) : Piece(std::string_view(ascii)) {}
        Piece(std::u16string_view text) : wide_(text.data()), size_(text.size()) {}
        Piece(const String& text) : Piece(std::u16string_view(text)) {}
        Piece(std::int32_t value) : Piece(static_cast<std::int64_t>(value)) {}
        Piece(std::int64_t value);

    private:
        friend class CodeWriter;

        const char* ascii_ = nullptr;
        const char16_t* wide_ = nullptr;
        std::size_t size_ = 0;
        // An integer's digits; ascii_ stays null for them, so that a copied piece needs no fixing up.
        char digits_[24];
    };

    // Grows the text once for all pieces (and CR LF after them when lineEnd is set), then writes them:
    // a line's parts cost one growth, not one each.
    void Write(std::initializer_list<Piece> pieces, bool lineEnd);

    String& out_;
};

} // namespace corvane::codegen

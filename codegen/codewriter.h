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
//
// The string is grown a few thousand characters ahead of what is written, so that a line costs no growth
// of its own: while the writer lives, the string may hold that room after the text. EditOutput() and the
// writer's end cut it off again.
class CodeWriter
{
public:
    explicit CodeWriter(String& out) : out_(out), length_(out.size()) {}
    ~CodeWriter() { out_.resize(length_); }
    CodeWriter(const CodeWriter&) = delete;
    CodeWriter& operator=(const CodeWriter&) = delete;

    // Appends the parts, then CR LF.
    template <typename... Parts> void Line(const Parts&... parts) { Write({Piece(parts)...}, true); }

    // Appends the parts without a line end.
    template <typename... Parts> void Text(const Parts&... parts) { Write({Piece(parts)...}, false); }

    // How many characters the text holds.
    std::size_t Length() const { return length_; }

    // Calls edit with the text written so far (the room cut off) to change it in place; writing goes on
    // from the end it leaves.
    template <typename Edit> void EditOutput(Edit&& edit)
    {
        out_.resize(length_);
        edit(out_);
        length_ = out_.size();
    }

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
    // Room for count more characters at length_; grows the string by a chunk when it runs out.
    char16_t* Room(std::size_t count)
    {
        if (out_.size() - length_ < count) [[unlikely]] {
            Grow(count);
        }
        return out_.data() + length_;
    }
    void Grow(std::size_t count);

    String& out_;
    // The end of the text in out_; what follows is room.
    std::size_t length_;
};

} // namespace corvane::codegen

#include "codegen/codewriter.h"

#include <charconv>

namespace corvane::codegen {

void CodeWriter::Put(std::string_view ascii)
{
    const std::size_t at = out_.size();
    out_.resize(at + ascii.size());
    char16_t* dest = out_.data() + at;
    for (char c : ascii) {
        *dest++ = static_cast<char16_t>(static_cast<unsigned char>(c));
    }
}

void CodeWriter::Put(std::int64_t value)
{
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    Put(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

} // namespace corvane::codegen

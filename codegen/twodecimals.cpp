#include "codegen/twodecimals.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace corvane::codegen {

namespace {

// Up to here hundredths fit an integer with room to spare.
constexpr float kFastLimit = 1e9f;

} // namespace

TwoDecimals::TwoDecimals(float value)
{
    if (value >= 0 && value < kFastLimit && !std::signbit(value)) {
        // A float's 24 significant bits times 100 fit a double's 53: the hundredths are exact, and so is
        // the rounding to whole ones.
        const double hundredths = static_cast<double>(value) * 100.0;
        std::uint64_t whole = static_cast<std::uint64_t>(hundredths);
        const double rest = hundredths - static_cast<double>(whole);
        if (rest > 0.5 || (rest == 0.5 && (whole & 1) != 0)) {
            ++whole;
        }
        char* end = std::to_chars(text_, text_ + sizeof text_, whole / 100).ptr;
        const unsigned cents = static_cast<unsigned>(whole % 100);
        if (cents != 0) {
            *end++ = '.';
            *end++ = static_cast<char>('0' + cents / 10);
            if (cents % 10 != 0) {
                *end++ = static_cast<char>('0' + cents % 10);
            }
        }
        size_ = static_cast<std::size_t>(end - text_);
        return;
    }
    // Negative, infinite, not a number or large: the C library's own digits ("-0" for a negative value
    // that rounds to zero, as printf writes it).
    const auto written =
        std::to_chars(text_, text_ + sizeof text_, static_cast<double>(value), std::chars_format::fixed, 2);
    size_ = static_cast<std::size_t>(written.ptr - text_);
    const char* point = static_cast<const char*>(std::memchr(text_, '.', size_));
    if (point != nullptr) {
        while (text_[size_ - 1] == '0') {
            --size_;
        }
        if (text_ + size_ - 1 == point) {
            --size_;
        }
    }
}

} // namespace corvane::codegen

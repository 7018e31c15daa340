/*
 * Lower-cases whole strings by copying the view and passing each character through the
 * one-character overload, so the length never changes.
 */
#include "sdk/asciitext.h"

namespace corvane::sdk {

std::string LowerAscii(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) {
        c = LowerAscii(c);
    }
    return lower;
}

std::u16string LowerAscii(std::u16string_view text)
{
    std::u16string lower(text);
    for (char16_t& c : lower) {
        c = LowerAscii(c);
    }
    return lower;
}

} // namespace corvane::sdk

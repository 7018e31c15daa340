#pragma once

#include "sdk/textcodec.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvane::fuzz {

// The text a reader gets from fuzz bytes. The first byte picks the form: an even byte widens the rest
// as Windows-1252, the way the readers widen files (markup stays cheap to find); an odd byte reads the
// rest as UTF-16LE code units, so that any code unit, surrogates and zeros included, reaches the reader.
inline std::u16string TextFromBytes(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return {};
    const auto* rest = reinterpret_cast<const char*>(data + 1);
    if ((data[0] & 1) == 0)
        return sdk::FromWindows1252(std::string_view(rest, size - 1));
    std::u16string text((size - 1) / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(data[1 + 2 * i] | (data[2 + 2 * i] << 8));
    return text;
}

} // namespace corvane::fuzz

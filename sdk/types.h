#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace corvane::sdk {

// UTF-16 text, as the host passes and receives it.
using String = std::u16string;

// An ordered, growable list of strings (the host's string list).
using StringList = std::vector<String>;

// An unordered string-to-string map with unique keys.
using StringMap = std::unordered_map<String, String>;

// The host's rectangle: four 32-bit integers in the order left, top, right, bottom.
struct Rect
{
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    friend bool operator==(const Rect&, const Rect&) = default;
};

// A colour laid out 0x00BBGGRR: red in the lowest byte.
using Color = std::uint32_t;

// The host's parent window for dialogs. With the Qt host it is a QWidget*.
using WindowHandle = void*;

} // namespace corvane::sdk

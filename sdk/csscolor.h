#pragma once

#include "sdk/types.h"

#include <optional>
#include <string>
#include <string_view>

// Colours as web designers write them in CSS, read into 0x00BBGGRR.
namespace corvane::sdk {

// One of the colour names CSS defines, with its colour as 0x00BBGGRR.
struct CssColorName
{
    std::string_view name;
    Color color;
};

// The names CSS defines for colours, in alphabetical order ("transparent" and "currentcolor" are none:
// a menu's colours are solid).
extern const CssColorName kCssColorNames[148];

// The colour text names: "#RGB", "#RRGGBB", a CSS colour name or "rgb(R, G, B)" (commas or spaces
// between the parts, each from 0 to 255 or a percentage from 0% to 100%), in any case, with white space
// around it; nothing for any other text.
std::optional<Color> ParseCssColor(std::string_view text);

// What ParseCssColor takes, for messages.
inline constexpr std::string_view kCssColorForms =
    "\"#RGB\", \"#RRGGBB\", a CSS colour name such as \"navy\" or \"rgb(R, G, B)\" with R, G and B from 0 "
    "to 255";

} // namespace corvane::sdk

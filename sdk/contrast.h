#pragma once

#include "sdk/types.h"

#include <string>

// Colour contrast as the Web Content Accessibility Guidelines (WCAG 2) measure it. Both sides use it: the
// dialogs show the menu's contrast, and the host's check reports it.
namespace corvane::sdk {

// The ratio normal text needs against its background (WCAG 2 level AA).
inline constexpr double kMinimumTextContrast = 4.5;
// The ratio a control's parts need against what lies beside them (WCAG 2 non-text contrast).
inline constexpr double kMinimumGraphicsContrast = 3;

// Relative luminance of a colour 0x00BBGGRR, from 0 (black) to 1 (white); the top byte is ignored.
double RelativeLuminance(Color color);

// The contrast ratio of two colours, from 1 (equal luminance) to 21 (black and white); the order of the
// colours does not matter.
double ContrastRatio(Color first, Color second);

// The ratio as people quote it, "4.48:1": two decimals, cut rather than rounded, so that a ratio below
// a threshold never reads as the threshold itself.
std::string ContrastRatioText(double ratio);

} // namespace corvane::sdk

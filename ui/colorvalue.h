#pragma once

#include "sdk/types.h"

#include <QColor>
#include <QString>

namespace corvane::ui {

// The colour the settings store for "use the default": drawn as the button-face colour.
inline constexpr sdk::Color kDefaultColor = 0xFF000000;

// 0x00BBGGRR to an opaque QColor; the top byte is ignored.
inline QColor ToQColor(sdk::Color color)
{
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

// An opaque QColor to 0x00BBGGRR.
inline sdk::Color FromQColor(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return static_cast<sdk::Color>(rgb.red()) | static_cast<sdk::Color>(rgb.green()) << 8 |
           static_cast<sdk::Color>(rgb.blue()) << 16;
}

// "#RRGGBB", as the style sheet writes the colour; the top byte is ignored.
QString ColorHex(sdk::Color color);

// How a colour button tells its colour: "#RRGGBB", and the grid's name for it where it has one
// ("#FFFFFF White"); the default colour reads "Default".
QString ColorDescription(sdk::Color color);

// Black or white, whichever has the larger contrast ratio (WCAG 2 relative luminance) against color.
QColor ReadableTextColor(sdk::Color color);

} // namespace corvane::ui

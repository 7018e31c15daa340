/*
 * Turns a stored colour into what a button shows: its hex value, a description with a name, and a
 * legible ink.
 */
#include "ui/colorvalue.h"

#include "sdk/colortext.h"
#include "sdk/contrast.h"
#include "ui/namedcolors.h"

namespace corvane::ui {

QString ColorHex(sdk::Color color)
{
    return QString::fromStdU16String(sdk::ColorToHex<char16_t>(color));
}

QString ColorDescription(sdk::Color color)
{
    // Tested on the full value, since the mask below would make it 0, the same as black.
    if (color == kDefaultColor)
        return QStringLiteral("Default");
    const QString hex = ColorHex(color);
    for (const NamedColor& named : NamedColors) {
        if (named.value == (color & 0xFFFFFF))
            return hex + QLatin1Char(' ') + QLatin1String(named.name);
    }
    return hex;
}

QColor ReadableTextColor(sdk::Color color)
{
    // Contrast against black is (L + 0.05) / 0.05, against white 1.05 / (L + 0.05); they are equal
    // where (L + 0.05)^2 = 0.0525.
    const double luminance = sdk::RelativeLuminance(color);
    // The switch lies at a luminance of about 0.179; a tie gives black.
    return (luminance + 0.05) * (luminance + 0.05) >= 0.0525 ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace corvane::ui

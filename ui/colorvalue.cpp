/*
 * Turns a stored colour into the words on a colour button and picks a text colour that stands out
 * on it. Both go through ToQColor, which drops the top byte.
 */
#include "ui/colorvalue.h"

#include "ui/namedcolors.h"

#include <cmath>

namespace corvane::ui {

namespace {

double Linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(const QColor& color)
{
    return 0.2126 * Linear(color.red()) + 0.7152 * Linear(color.green()) + 0.0722 * Linear(color.blue());
}

} // namespace

QString ColorDescription(sdk::Color color)
{
    // Compared before any masking: cut to 24 bits, 0xFF000000 is 0 and would read as black.
    if (color == kDefaultColor)
        return QStringLiteral("Default");
    const QString hex = ToQColor(color).name(QColor::HexRgb).toUpper();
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
    const double luminance = RelativeLuminance(ToQColor(color));
    // Mid grey #808080 has a luminance of about 0.216; 0.266 squared is about 0.071, so its text
    // is black.
    return (luminance + 0.05) * (luminance + 0.05) >= 0.0525 ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace corvane::ui

/*
 * Scales layout lengths to the screen's resolution.
 */
#include "ui/dpi.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace corvane::ui {

int ScaleForDpi(int length, int dpi)
{
    if (dpi == 96)
        return length;
    double factor = dpi / 96.0;
    if (factor < 1.1)
        factor = 1.0;
    // At 120 dpi the factor is 1.25, so 10 becomes 12.5, and with 0.5 added is cut to 13.
    return static_cast<int>(factor * length + 0.5);
}

int ScreenDpiX()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchX())) : 96;
}

} // namespace corvane::ui

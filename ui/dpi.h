#pragma once

namespace corvane::ui {

// A length in pixels at 96 dots per inch, scaled to dpi. Factors below 1.1 count as 1 so that slightly
// enlarged screens keep the layout of an ordinary one; the product is rounded half up and truncated.
int ScaleForDpi(int length, int dpi);

// The primary screen's horizontal resolution in dots per inch (96 without a screen).
int ScreenDpiX();

} // namespace corvane::ui

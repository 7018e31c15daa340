#pragma once

#include "sdk/bitmap.h"

// What the module sets up when it is loaded: its Qt resources (pictures and forms under :/corvane)
// and its clipboard format. Free of Qt so that the entry points need no Qt include.
namespace corvane::ui {

// The clipboard format of copied menu items.
inline constexpr const char* kClipboardMimeType = "application/x-qt-windows-mime;value=\"VTL_MENU_DATA\"";

// Registers the module's resources and obtains the clipboard format; called once at module load.
void RegisterModuleResources();
// Unregisters the resources; called once when the module is unloaded.
void UnregisterModuleResources();

// The clipboard format identifier: the MIME type above.
const char* ClipboardFormat();

// A new 16 by 16 copy of the toolbar picture, owned by the caller; nullptr when it cannot be loaded.
sdk::Bitmap* LoadToolbarBitmap();

} // namespace corvane::ui

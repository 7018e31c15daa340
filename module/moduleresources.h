#pragma once

#include "sdk/bitmap.h"

// What the module sets up when it is loaded: its Qt resources (the pictures under :/corvane). The
// clipboard format (ui/menuclipboard.h) is a fixed MIME type and needs nothing. Free of Qt so that the
// entry points need no Qt include.
namespace corvane::module {

// Registers the module's resources; called once at module load.
void RegisterModuleResources();
// Unregisters the resources; called once when the module is unloaded.
void UnregisterModuleResources();

// A new 16 by 16 copy of the toolbar picture, owned by the caller; nullptr when it cannot be loaded.
sdk::Bitmap* LoadToolbarBitmap();

} // namespace corvane::module

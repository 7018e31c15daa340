/*
 * Fixes how a host binds to the module at run time: pointer types for the exported functions and
 * the names to look them up by. An object comes from the create function as an ExtensionInterface
 * pointer and goes back through the delete function; the text functions take a caller's buffer and
 * its capacity.
 */
#pragma once

#include "sdk/bitmap.h"
#include "sdk/extensioninterface.h"

#include <cstdint>

// The module's five entry points, looked up by name with C linkage.
extern "C" {
using CreateExtensionObjectFn = corvane::sdk::ExtensionInterface* (*)();
using DeleteExtensionObjectFn = void (*)(corvane::sdk::ExtensionInterface*);
using GetToolbarTextFn = std::uint32_t (*)(char16_t* buffer, std::uint32_t capacity);
using GetDescriptionFn = std::uint32_t (*)(char16_t* buffer, std::uint32_t capacity);
using GetToolbarBitmapFn = corvane::sdk::Bitmap* (*)();
}

namespace corvane::sdk {
// Must match the exported symbol letter for letter: the compiler cannot check a name looked up at
// run time, nor that the result is cast to the right type above.
inline constexpr const char* kCreateExtensionObject = "CreateExtensionObject";
inline constexpr const char* kDeleteExtensionObject = "DeleteExtensionObject";
inline constexpr const char* kGetToolbarText = "GetToolbarText";
inline constexpr const char* kGetDescription = "GetDescription";
inline constexpr const char* kGetToolbarBitmap = "GetToolbarBitmap";
} // namespace corvane::sdk

#pragma once

#include "sdk/types.h"

#include <cstdint>
#include <string>
#include <string_view>

// Small stateless helpers shared by the generators, the icon fonts and the dialogs.
// Their output ends up verbatim in published pages.
namespace corvane::extension {

using sdk::Color;
using sdk::String;
using sdk::StringList;

// "%d".
String FormatInteger(std::int32_t value);
// Fixed-point with the given decimals (value widened to double), trailing zeros and "." removed.
String FormatDecimal(float value, std::int32_t decimals);
// The pixel text of a font size in points ("9.3" for 7; "12" above 96).
String PointsToPixels(std::int32_t points);
// "#RRGGBB" in upper case from 0x00BBGGRR; the top byte is ignored.
String ColorToHex(Color color);
// Per channel second*(255-weight)/255 + first*weight/255, each division truncated.
Color BlendColors(Color first, Color second, std::int32_t weight);
// Halves away from zero.
std::int32_t RoundToInt(double x);
// The text after the last path separator, or the whole path.
String FileNameFromPath(const String& path);
// Creates every folder along path, outermost first; non-zero when the last creation succeeded.
std::int32_t CreateFolderPath(const String& path);
// Appends text unless an equal entry (case included) exists.
void AddUnique(StringList& list, const String& text);
// Field index of text split at every separator; empty when there are fewer fields.
String ExtractField(const String& text, std::int32_t index, char16_t separator);
// Opens the PDF beside the module with the desktop's opener; the outcome is not checked.
void OpenHelpDocument();
// Exactly "Font Awesome" or "FontAwesome".
bool IsFontAwesome(const String& name);
// Exactly "Material Icons".
bool IsMaterialIcons(const String& name);
// Spaces and full stops replaced by hyphens.
String IconClassName(const String& icon);

namespace detail {
// The help document's path for a module path: ".vtx64", ".vtx" and ".uvtx" replaced by ".pdf", in turn.
std::string HelpDocumentPath(std::string modulePath);
// Starts the opener ($CORVANE_OPENER, else xdg-open) on path as its one argument, without a shell and
// without waiting for it.
void StartOpener(const std::string& path);
} // namespace detail

} // namespace corvane::extension

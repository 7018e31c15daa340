#pragma once

#include "sdk/archive.h"
#include "sdk/persistedvalues.h"
#include "sdk/types.h"

// The accessible menu, an option kept in breakpointData entries (sdk/persistedvalues.h) so that the
// stored layout stays as it is.
namespace corvane::extension {

// The toggle's name where the entry is missing or empty.
inline constexpr char16_t kDefaultToggleLabel[] = u"Menu";

// The option as the entries hold it.
struct AccessibleOption
{
    bool on = false;
    // As stored: empty when no name was given.
    sdk::String toggleLabel;

    friend bool operator==(const AccessibleOption&, const AccessibleOption&) = default;
};

AccessibleOption ReadAccessibleOption(const sdk::StringMap& breakpointData);

// The toggle's accessible name: the stored one, or kDefaultToggleLabel.
sdk::String ToggleLabel(const AccessibleOption& option);

// Writes what the user changed from shown to edited, and only that, so that a sheet confirmed without
// a change leaves the entries (and the saved bytes) as they were. Turning the option on stores "1",
// turning it off removes the entry; a name changed to empty or to the default removes its entry.
void WriteAccessibleOption(const AccessibleOption& shown, const AccessibleOption& edited,
                           sdk::StringMap& breakpointData);

} // namespace corvane::extension

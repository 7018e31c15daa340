/*
 * Turns two breakpoint entries into an option struct and back. Reading yields the stored state,
 * ToggleLabel supplies the fallback name only on request, and writing compares two structs so that
 * untouched entries keep their stored form.
 */
#include "extension/accessibleoption.h"

namespace corvane::extension {

namespace {

const sdk::String kAccessibleKey(sdk::persisted::kAccessibleKey);
const sdk::String kToggleLabelKey(sdk::persisted::kToggleLabelKey);
const sdk::String kOn(u"1");

} // namespace

AccessibleOption ReadAccessibleOption(const sdk::StringMap& breakpointData)
{
    AccessibleOption option;
    if (const auto on = breakpointData.find(kAccessibleKey); on != breakpointData.end()) {
        // Only an exact "1" counts as on; an entry holding "0" or "true" reads as off.
        option.on = on->second == kOn;
    }
    if (const auto label = breakpointData.find(kToggleLabelKey); label != breakpointData.end()) {
        option.toggleLabel = label->second;
    }
    return option;
}

sdk::String ToggleLabel(const AccessibleOption& option)
{
    return option.toggleLabel.empty() ? sdk::String(kDefaultToggleLabel) : option.toggleLabel;
}

void WriteAccessibleOption(const AccessibleOption& shown, const AccessibleOption& edited,
                           sdk::StringMap& breakpointData)
{
    // An unrecognised value such as "0" survives here while the option stays off.
    if (edited.on != shown.on) {
        if (edited.on) {
            breakpointData[kAccessibleKey] = kOn;
        } else {
            breakpointData.erase(kAccessibleKey);
        }
    }
    if (edited.toggleLabel != shown.toggleLabel) {
        // Changing "Start" to "Menu" erases the entry, which then reads back as empty, not "Menu".
        if (edited.toggleLabel.empty() || edited.toggleLabel == kDefaultToggleLabel) {
            breakpointData.erase(kToggleLabelKey);
        } else {
            breakpointData[kToggleLabelKey] = edited.toggleLabel;
        }
    }
}

} // namespace corvane::extension

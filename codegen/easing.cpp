/*
 * Looks up ready-made CSS text by position, so moving an entry changes what its index yields.
 */
#include "codegen/easing.h"

#include <array>

namespace corvane::codegen {

sdk::String GetEasing(std::int32_t easing)
{
    // The size is fixed at 15: removing an entry without lowering it leaves a null pointer at the
    // end that still passes the range test below.
    static constexpr std::array<const char16_t*, 15> kTimingFunctions = {
        u"linear",
        u"ease",
        u"ease-in",
        u"ease-out",
        u"ease-in-out",
        u"cubic-bezier(0.680, -0.550, 0.265, 1.550)",
        u"cubic-bezier(0.3, 1.4, 0.5, 0.9)",
        u"cubic-bezier(0, 0, 0.2, 1)",
        u"cubic-bezier(0.17, 0.67, 0.05, 1.29)",
        u"cubic-bezier(0.2, 1, 0.3, 1)",
        u"cubic-bezier(0.22, 0.61, 0.36, 1)",
        u"cubic-bezier(0.4, 0, 0.2, 1)",
        u"cubic-bezier(0.44, 0.05, 0.55, 0.95)",
        u"cubic-bezier(1, 0.01, 0, 1)",
        u"cubic-bezier(1, 0.68, 0.16, 0.9)",
    };
    if (easing < 0 || static_cast<std::size_t>(easing) >= kTimingFunctions.size()) {
        return {};
    }
    return kTimingFunctions[static_cast<std::size_t>(easing)];
}

} // namespace corvane::codegen

/*
 * Assembles the style sheet by passing one writer through the block writers in a fixed order, so
 * each appends to the same string. The geometry is worked out once from the settings and item
 * count, and its mechanism picks the checkbox or popover rules. Icon rules follow the open and
 * closed states, and isolation, when set, rewrites the finished text.
 */
#include "codegen/cssgenerator.h"

#include "codegen/cssblocks.h"
#include "codegen/cssisolation.h"
#include "codegen/iconcss.h"

#include <unordered_set>

namespace corvane::codegen {

namespace {

// Rough size of the fixed rules and of one item's rules, so that the text grows without reallocating.
constexpr std::size_t kFixedLength = 9000;
constexpr std::size_t kItemLength = 1400;

// The distinct non-empty icon names of the top-level items in item order, compared exactly.
sdk::StringList CollectIcons(const model::MenuItemList& items)
{
    sdk::StringList icons;
    std::unordered_set<sdk::String> seen;
    for (const model::CMenuItem& item : items) {
        // The set's insert reports false for a name already seen, so icons "a", "b", "a" give "a",
        // "b".
        if (!item.icon.empty() && seen.insert(item.icon).second) {
            icons.push_back(item.icon);
        }
    }
    return icons;
}

} // namespace

sdk::String GetCSS(const StyleSettings& style, const model::MenuItemList& items,
                   const iconfont::IconFontLibrary& library)
{
    sdk::String css;
    // Ten items reserve 9000 + 1400 * 10 = 23000 code units.
    css.reserve(kFixedLength + kItemLength * items.GetCount());
    {
        CodeWriter out(css);
        const MenuGeometry geometry = MakeGeometry(style, items.GetCount());
        if (style.isolated) {
            WriteIsolationRules(style, out);
        }
        WriteBoxSizingRule(out);
        WriteContainerRule(style, out);
        if (geometry.mechanism == ToggleMechanism::Checkbox) {
            WriteCheckboxRule(out);
        } else {
            WritePopoverListRules(style, geometry, out);
        }
        WriteLinkColourRules(style, out);
        WriteItemIconWidthRule(out);
        WriteItemBaseRule(style, out);

        // Offsets around the item rules tell WriteToggleRules where they lie; anything written in
        // between would fall inside that range.
        const std::size_t itemRulesStart = out.Length();
        WriteItemRules(style, items, geometry, out);
        WriteToggleRules(style, geometry, {itemRulesStart, out.Length()}, out);
        WriteClosedItemRules(style, geometry, out);
        WriteClosedToggleRules(style, geometry, out);
        WriteOpenItemRules(style, geometry, out);
        WriteOpenToggleRule(style, geometry, out);

        out.Text(GetIconCSS(style, library, CollectIcons(items), style.fontSize));
        if (geometry.mechanism == ToggleMechanism::Checkbox) {
            WriteHitAreaRules(geometry, out);
            WriteCheckboxFocusRules(out);
            WriteReducedMotionRule(out);
            WritePrintRule(geometry, out);
        }
        if (geometry.mechanism == ToggleMechanism::PopoverButton) {
            WriteAccessibleRules(geometry, out);
        }
    }
    // Scoping comes last so the reset and icon rules get the id too, and after the writer's scope
    // ends because it replaces the string.
    if (style.isolated) {
        ScopeToMenuId(css);
    }
    return css;
}

} // namespace corvane::codegen

#include "codegen/cssblocks.h"

#include <unordered_set>

namespace corvane::extension {

namespace {

// Rough size of the fixed rules and of one item's rules, so that the text grows without reallocating.
constexpr std::size_t kFixedLength = 9000;
constexpr std::size_t kItemLength = 1400;

// The distinct non-empty icon names of the top-level items in item order, compared exactly.
StringList CollectIcons(const MenuItemList& items)
{
    StringList icons;
    std::unordered_set<String> seen;
    for (const CMenuItem& item : items) {
        if (!item.icon.empty() && seen.insert(item.icon).second) {
            icons.push_back(item.icon);
        }
    }
    return icons;
}

} // namespace

String CVantrelExtension::GetCSS()
{
    String css;
    css.reserve(kFixedLength + kItemLength * items.GetCount());
    codegen::CodeWriter out(css);

    codegen::WriteBoxSizingRule(out);
    codegen::WriteContainerRule(*this, out);
    codegen::WriteCheckboxRule(out);
    codegen::WriteLinkColourRules(*this, out);
    codegen::WriteItemIconWidthRule(out);
    codegen::WriteItemBaseRule(*this, out);

    const codegen::MenuGeometry geometry = codegen::PrepareGeometry(*this);
    codegen::WriteItemRules(*this, geometry, out);
    codegen::WriteToggleRules(*this, geometry, out);
    codegen::WriteClosedItemRules(*this, geometry, out);
    codegen::WriteClosedToggleRules(*this, geometry, out);
    codegen::WriteOpenItemRules(*this, geometry, out);
    codegen::WriteOpenToggleRule(*this, out);

    css += GetIconCSS(CollectIcons(items), fontSize, 0);
    return css;
}

} // namespace corvane::extension

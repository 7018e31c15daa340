#include "codegen/cssblocks.h"
#include "extension/helpers.h"

#include <array>

namespace corvane::codegen {

namespace {

// Items are 2.4em tall and their triangle ends 2.4em wide, so widths grow in 2.4em steps.
constexpr float kStep = 2.4f;
// The weight of an item's colour against black for its hover colour.
constexpr std::int32_t kHoverWeight = 192;

// The two borders of an item's 2.4em square end that stay transparent, leaving the triangle in the corner.
void WriteTransparentItemBorders(const MenuGeometry& geometry, CodeWriter& out)
{
    out.Line(geometry.right ? "   border-left: 1.2em solid transparent;"
                            : "   border-right: 1.2em solid transparent;");
    out.Line(geometry.bottom ? "   border-top: 1.2em solid transparent;"
                             : "   border-bottom: 1.2em solid transparent;");
}

} // namespace

MenuGeometry PrepareGeometry(CVantrelExtension& menu)
{
    if (menu.widthBasis.empty()) {
        menu.widthBasis = u"4.8";
    }
    MenuGeometry geometry;
    geometry.right = IsRightCorner(menu.position);
    geometry.bottom = IsBottomCorner(menu.position);
    geometry.itemCount = static_cast<std::int64_t>(menu.items.GetCount());
    geometry.widthBasis = static_cast<float>(LeadingDecimal(menu.widthBasis));
    geometry.halfDuration = menu.duration / 2;
    return geometry;
}

void WriteItemRules(const CVantrelExtension& menu, const MenuGeometry& geometry, CodeWriter& out)
{
    const char* end = geometry.right ? ")::before " : ")::after ";
    const char* hoverEnd = geometry.right ? "):hover::before " : "):hover::after ";
    const std::int64_t count = geometry.itemCount;
    for (std::size_t i = 0; i < menu.items.GetCount(); ++i) {
        const CMenuItem& item = menu.items[i];
        const std::int64_t child = ChildNumber(menu.position, i);
        const std::int64_t index = static_cast<std::int64_t>(i);
        const std::int64_t step = geometry.bottom ? index + 1 : count - index;
        const float width = static_cast<float>(step) * kStep + geometry.widthBasis;
        const String colour = extension::ColorToHex(item.color);
        const String hover =
            extension::ColorToHex(extension::BlendColors(item.color, 0x000000, kHoverWeight));

        out.Line(".$ID$-item:nth-child(", child, ")");
        out.Line("{");
        out.Line("   width: ", DecimalText(width), "em;");
        out.Line("   background-color: ", colour, ";");
        out.Line("}");

        out.Line(".$ID$-item:nth-child(", child, end);
        out.Line("{");
        out.Line("   position: absolute;");
        out.Line("   content: \"\";");
        out.Line("   width: 0;");
        out.Line("   height: 0;");
        out.Line(geometry.right ? "   right: 100%;" : "   left: 100%;");
        out.Line("   top: 0;");
        out.Line("   border: 1.2em solid ", colour, ";");
        WriteTransparentItemBorders(geometry, out);
        out.Line("   transition: border ", menu.hoverTransition, "ms;");
        out.Line("}");

        out.Line(".$ID$-item:nth-child(", child, "):hover ");
        out.Line("{");
        out.Line("   background-color: ", hover, ";");
        out.Line("}");

        out.Line(".$ID$-item:nth-child(", child, hoverEnd);
        out.Line("{");
        out.Line("   border: 1.2em solid ", hover, ";");
        WriteTransparentItemBorders(geometry, out);
        out.Line("}");
    }
}

void WriteClosedItemRules(const CVantrelExtension& menu, const MenuGeometry& geometry, CodeWriter& out)
{
    for (std::size_t i = 0; i < menu.items.GetCount(); ++i) {
        const std::int64_t delay =
            (geometry.itemCount - 1 - static_cast<std::int64_t>(i)) * geometry.halfDuration;
        out.Line("input[type=checkbox]:checked ~ .$ID$-item:nth-child(", ChildNumber(menu.position, i), ")");
        out.Line("{");
        out.Line("   transition: transform ", menu.duration, "ms ", delay, "ms, background-color ",
                 menu.hoverTransition, "ms, color ", menu.hoverTransition, "ms;");
        out.Line(geometry.right ? "   transform: translateX(calc(100% + 2.4em)) !important;"
                                : "   transform: translateX(calc(-100% - 2.4em)) !important;");
        out.Line("}");
    }
}

void WriteOpenItemRules(const CVantrelExtension& menu, const MenuGeometry& geometry, CodeWriter& out)
{
    for (std::size_t i = 0; i < menu.items.GetCount(); ++i) {
        const std::int64_t delay = (static_cast<std::int64_t>(i) + 1) * geometry.halfDuration;
        out.Line("input[type=checkbox]:not(:checked) ~ .$ID$-item:nth-child(", ChildNumber(menu.position, i),
                 ")");
        out.Line("{");
        out.Line("   transition: transform ", menu.duration, "ms ", delay, "ms, background-color ",
                 menu.hoverTransition, "ms, color ", menu.hoverTransition, "ms;");
        out.Line("   transform: translateX(0) !important;");
        out.Line("}");
    }
}

} // namespace corvane::codegen

namespace corvane::extension {

String CVantrelExtension::GetEasing()
{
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

} // namespace corvane::extension

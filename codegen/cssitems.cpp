#include "codegen/cssblocks.h"
#include "codegen/hovercolor.h"
#include "codegen/twodecimals.h"
#include "text/colors.h"
#include "text/fields.h"
#include "text/numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvane::codegen {

namespace {

// Items are 2.4em tall and their triangle ends 2.4em wide, so widths grow in 2.4em steps.
constexpr float kStep = 2.4f;

// The two borders of an item's 2.4em square end that stay transparent, leaving the triangle in the corner.
void WriteTransparentItemBorders(const MenuGeometry& geometry, CodeWriter& out)
{
    out.Line(geometry.right ? "   border-left: 1.2em solid transparent;"
                            : "   border-right: 1.2em solid transparent;");
    out.Line(geometry.bottom ? "   border-top: 1.2em solid transparent;"
                             : "   border-bottom: 1.2em solid transparent;");
}

} // namespace

const char* HiddenItemTransform(const MenuGeometry& geometry)
{
    return geometry.right ? "   transform: translateX(calc(100% + 2.4em)) !important;"
                          : "   transform: translateX(calc(-100% - 2.4em)) !important;";
}

MenuGeometry MakeGeometry(const StyleSettings& style, std::size_t itemCount)
{
    MenuGeometry geometry;
    geometry.mechanism = MechanismOf(style);
    geometry.right = IsRightCorner(style.position);
    geometry.bottom = IsBottomCorner(style.position);
    geometry.itemCount = static_cast<std::int64_t>(itemCount);
    const double widthBasis = text::LeadingDecimal(style.widthBasis);
    geometry.widthBasis = static_cast<float>(widthBasis);
    if (geometry.mechanism == ToggleMechanism::PopoverButton) {
        // The accessible menu writes numbers only: a basis beyond single precision counts as its largest
        // value, and "nan" as no number.
        constexpr double kLargest = std::numeric_limits<float>::max();
        geometry.widthBasis =
            std::isnan(widthBasis) ? 0.0f : static_cast<float>(std::clamp(widthBasis, -kLargest, kLargest));
    }
    geometry.halfDuration = style.duration / 2;
    return geometry;
}

namespace {

// The text a writer makes.
template <typename Write> String Written(Write&& write)
{
    String text;
    {
        CodeWriter out(text);
        write(out);
    }
    return text;
}

// The text between an item's own values in block 7, the same for every item of the menu and so made
// once: a thousand items write four rules each from these and the item's selector, width and colours.
struct ItemRuleText
{
    String widthStart;
    String backgroundStart;
    String shadowStart;
    String ruleEnd;
    String endStart;
    String endEnd;
    String hoverStart;
    String hoverEndStart;
    String hoverEndEnd;
};

ItemRuleText MakeItemRuleText(const StyleSettings& style, const MenuGeometry& geometry)
{
    ItemRuleText text;
    text.widthStart = Written([](CodeWriter& out) {
        out.Line();
        out.Line("{");
        out.Text("   ", page::kItemWidth, ": ");
    });
    text.backgroundStart = Written([](CodeWriter& out) {
        out.Line("em;");
        out.Text("   ", page::kItemColour, ": ");
    });
    // Items and the toggle meet at fractions of a pixel (38.4px items), where a row of page can show
    // between them: Firefox puts each item on whole pixels by its own top and height, and every engine
    // leaves the row between the toggle's triangle and its neighbour when the items' height adds up to
    // a fraction. Each item reaches a pixel towards the toggle, into the narrower neighbour: beneath
    // the next item or the toggle (top corners), over the item above or the toggle (bottom corners).
    text.shadowStart = Written([&](CodeWriter& out) {
        out.Line(";");
        out.Text(geometry.bottom ? "   box-shadow: 0 -1px " : "   box-shadow: 0 1px ");
    });
    text.ruleEnd = Written([](CodeWriter& out) {
        out.Line(";");
        out.Line("}");
    });
    text.endStart = Written([&](CodeWriter& out) {
        out.Line(geometry.right ? page::kBefore.View() : page::kAfter.View(), " ");
        out.Line("{");
        out.Line("   position: absolute;");
        out.Line("   content: \"\";");
        out.Line("   width: 0;");
        out.Line("   height: 0;");
        out.Line(geometry.right ? "   right: 100%;" : "   left: 100%;");
        out.Line("   top: 0;");
        out.Text("   border: 1.2em solid ");
    });
    text.endEnd = Written([&](CodeWriter& out) {
        out.Line(";");
        WriteTransparentItemBorders(geometry, out);
        out.Line("   transition: border ", style.hoverTransition, "ms;");
        out.Line("}");
    });
    text.hoverStart = Written([](CodeWriter& out) {
        out.Line(page::kHover, " ");
        out.Line("{");
        out.Text("   ", page::kItemColour, ": ");
    });
    text.hoverEndStart = Written([&](CodeWriter& out) {
        out.Line(page::kHover, geometry.right ? page::kBefore.View() : page::kAfter.View(), " ");
        out.Line("{");
        out.Text("   border: 1.2em solid ");
    });
    text.hoverEndEnd = Written([&](CodeWriter& out) {
        out.Line(";");
        WriteTransparentItemBorders(geometry, out);
        out.Line("}");
    });
    return text;
}

// The end of an item's transition in blocks 9 and 11, after the slide's delay.
String TransitionEnd(const StyleSettings& style)
{
    return Written([&](CodeWriter& out) {
        out.Line("ms, background-color ", style.hoverTransition, "ms, color ", style.hoverTransition, "ms;");
    });
}

// The start of a rule of blocks 9 and 11, after the item's selector, up to the slide's delay.
String TransitionStart(const StyleSettings& style)
{
    return Written([&](CodeWriter& out) {
        out.Line();
        out.Line("{");
        out.Text("   transition: transform ", style.duration, "ms ");
    });
}

} // namespace

void WriteItemRules(const StyleSettings& style, const model::MenuItemList& items,
                    const MenuGeometry& geometry, CodeWriter& out)
{
    const ItemRuleText text = MakeItemRuleText(style, geometry);
    const std::int64_t count = geometry.itemCount;
    for (std::size_t i = 0; i < items.GetCount(); ++i) {
        const model::CMenuItem& item = items[i];
        const auto [before, number, after] = ItemSelector(geometry.mechanism, style.position, i);
        const std::int64_t index = static_cast<std::int64_t>(i);
        const std::int64_t step = geometry.bottom ? index + 1 : count - index;
        const float width = static_cast<float>(step) * kStep + geometry.widthBasis;
        const String colour = text::ColorToHex(item.color);
        const String hover = text::ColorToHex(HoverColor(item.color));

        out.Text(before, number, after, text.widthStart, TwoDecimals(width).View(), text.backgroundStart,
                 colour, text.shadowStart, colour, text.ruleEnd);
        out.Text(before, number, after, text.endStart, colour, text.endEnd);
        out.Text(before, number, after, text.hoverStart, hover, text.shadowStart, hover, text.ruleEnd);
        out.Text(before, number, after, text.hoverEndStart, hover, text.hoverEndEnd);
    }
}

namespace {

// The checkbox's items are hidden along with their slide: out of the tab order and out of reach once
// they have left the window, back as soon as they start to slide in.
String VisibilityStart(const StyleSettings& style)
{
    return Written([&](CodeWriter& out) { out.Text("ms, visibility ", style.duration, "ms "); });
}

} // namespace

void WriteClosedItemRules(const StyleSettings& style, const MenuGeometry& geometry, CodeWriter& out)
{
    const bool checkbox = geometry.mechanism == ToggleMechanism::Checkbox;
    const String start = TransitionStart(style);
    const String visibility = VisibilityStart(style);
    // With the popover list this is the way out: the closing list stays shown until the last item
    // has left (see the list rule).
    const String end = TransitionEnd(style) + Written([&](CodeWriter& rule) {
                           rule.Line(HiddenItemTransform(geometry));
                           if (checkbox) {
                               rule.Line("   visibility: hidden;");
                           }
                           rule.Line("}");
                       });
    for (std::size_t i = 0; i < static_cast<std::size_t>(geometry.itemCount); ++i) {
        const std::int64_t delay =
            (geometry.itemCount - 1 - static_cast<std::int64_t>(i)) * geometry.halfDuration;
        const auto [before, number, after] = ClosedItemSelector(geometry.mechanism, style.position, i);
        if (checkbox) {
            out.Text(before, number, after, start, delay, visibility, delay, end);
        } else {
            out.Text(before, number, after, start, delay, end);
        }
    }
}

void WriteOpenItemRules(const StyleSettings& style, const MenuGeometry& geometry, CodeWriter& out)
{
    const String start = TransitionStart(style);
    if (geometry.mechanism == ToggleMechanism::Checkbox) {
        const String visibility = VisibilityStart(style);
        const String end = TransitionEnd(style) + Written([](CodeWriter& rule) {
                               rule.Line("   transform: translateX(0) !important;");
                               rule.Line("}");
                           });
        for (std::size_t i = 0; i < static_cast<std::size_t>(geometry.itemCount); ++i) {
            const std::int64_t delay = (static_cast<std::int64_t>(i) + 1) * geometry.halfDuration;
            const auto [before, number, after] = OpenItemSelector(geometry.mechanism, style.position, i);
            out.Text(before, number, after, start, delay, visibility, delay, end);
        }
        return;
    }
    // The list was not shown a moment ago, so nothing transitions: the slide in is an animation from the
    // hidden place, which an important transform would hold still.
    const String animationStart = TransitionEnd(style) + Written([&](CodeWriter& rule) {
                                      rule.Text("   animation: ", page::kSlideIn, " ", style.duration, "ms ");
                                  });
    const String end = Written([](CodeWriter& rule) {
        rule.Line("ms backwards;");
        rule.Line("   transform: translateX(0);");
        rule.Line("}");
    });
    for (std::size_t i = 0; i < static_cast<std::size_t>(geometry.itemCount); ++i) {
        const std::int64_t delay = (static_cast<std::int64_t>(i) + 1) * geometry.halfDuration;
        const auto [before, number, after] = OpenItemSelector(geometry.mechanism, style.position, i);
        out.Text(before, number, after, start, delay, animationStart, delay, end);
    }
}

void WriteForcedColourItemRules(const MenuGeometry& geometry, CodeWriter& out)
{
    // Forced colours take the items' backgrounds: an edge keeps each item apart.
    out.Line(page::kItem);
    out.Line("{");
    out.Line("   outline: 1px solid CanvasText;");
    out.Line("   outline-offset: -1px;");
    out.Line("}");
    // That edge would stand in for the engine's focus ring: a ring of two system colours, one of which
    // stands out from whatever lies beside it. The box shadow needs the colours chosen here.
    out.Line(page::kList, " > li:nth-child(n) > ", page::kItem, ":focus-visible");
    out.Line("{");
    out.Line("   forced-color-adjust: none;");
    out.Line("   color: LinkText;");
    out.Line("   background-color: Canvas;");
    out.Line("   outline: 2px solid CanvasText;");
    out.Line("   outline-offset: -2px;");
    out.Line("   box-shadow: inset 0 0 0 4px Canvas, inset 0 0 0 6px CanvasText;");
    out.Line("}");
    out.Line(page::kItem, ":focus-visible ", page::kIcon);
    out.Line("{");
    out.Line("   fill: currentColor;");
    out.Line("}");
    // The triangle ends in the text colour; forced as they come, their transparent sides would fill.
    const std::string_view end = geometry.right ? page::kBefore.View() : page::kAfter.View();
    const std::string_view any = AnyItemSelector(geometry.mechanism);
    out.Line(any, end, ", ", any, page::kHover, end);
    out.Line("{");
    out.Line("   forced-color-adjust: none;");
    WriteTriangleColours("CanvasText", geometry, out);
    out.Line("}");
}

} // namespace corvane::codegen

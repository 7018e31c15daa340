#include "codegen/cssblocks.h"
#include "codegen/cssescape.h"
#include "codegen/twodecimals.h"
#include "text/colors.h"
#include "text/fields.h"
#include "text/numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvane::codegen {

namespace {

// One divided by 1.4 in single precision: with the items' 1.4em the text gets the table's pixel size.
constexpr float kContainerScale = 0.71428573f;
// The accessible menu's smallest container font size: items are 2.4em tall in their 1.4em text, so
// 7.15px makes them 24 CSS pixels, the smallest target WCAG 2.2 accepts (7.14 would give 23.99).
constexpr float kSmallestTargetFontSize = 7.15f;

// Font styles 2 and 3 are bold.
bool IsBold(std::int32_t fontStyle)
{
    return fontStyle == 2 || fontStyle == 3;
}

// The column's alignment and the items' justification follow the inline direction: in a right-to-left
// page they would mirror the staircase away from its corner. Item texts keep their own direction.
void WriteLeftToRight(CodeWriter& out)
{
    out.Line("   direction: ltr;");
}

// The column of items never reaches past the window: beside the items the container keeps the room of
// their triangle ends (2.4em of the items' font size), which the items' "max-width: 100%" leaves free,
// and below (or above) them the room of the toggle, which stands fixed in the corner outside the column.
// Items that do not fit scroll inside it, cut down to whole items. The pixel towards the toggle holds
// what the items reach out to it (see the item rules), which the column would otherwise clip; an item
// scrolled into view stops short of it.
void WriteItemColumnFit(const MenuGeometry& geometry, CodeWriter& out)
{
    out.Line("   ", page::MenuSideRoom(geometry.right).property, ": 3.36em;");
    out.Line(geometry.bottom ? "   padding-top: 1px;" : "   padding-bottom: 1px;");
    out.Line(geometry.bottom ? "   scroll-padding-top: 1px;" : "   scroll-padding-bottom: 1px;");
    out.Line("   max-width: 100%;");
    const String toggle = DecimalText(FittedToggleSize(geometry) * 1.4f) + u"em";
    out.Line("   max-height: calc(", ListHeightLimit(toggle, u"3.36em"), " + 1px);");
    out.Line("   overflow-x: hidden;");
    out.Line("   overflow-y: auto;");
    out.Line("   overscroll-behavior: contain;");
}

} // namespace

float FittedToggleSize(const MenuGeometry& geometry)
{
    const float size = ToggleSize(geometry);
    return std::isnan(size) ? 0.0f : std::clamp(size, 0.0f, std::numeric_limits<float>::max() / 2);
}

String DecimalText(float value)
{
    const TwoDecimals digits(value);
    return String(digits.View().begin(), digits.View().end());
}

void WriteBoxSizingRule(CodeWriter& out)
{
    out.Line(page::kMenu, ", ", page::kMenu, " *");
    out.Line("{");
    out.Line("   box-sizing: border-box;");
    out.Line("}");
}

void WriteContainerRule(const StyleSettings& style, CodeWriter& out)
{
    const bool right = IsRightCorner(style.position);
    out.Line(page::kMenuFontSize.selector);
    out.Line("{");
    out.Line("   position: fixed;");
    out.Line(right ? "   right: 0;" : "   left: 0;");
    out.Line(IsBottomCorner(style.position) ? "   bottom: 0;" : "   top: 0;");
    out.Line("   display: flex;");
    out.Line("   flex-direction: column;");
    out.Line(right ? "   align-items: flex-end;" : "   align-items: flex-start;");
    if (!style.zIndex.empty()) {
        out.Line("   ", page::kStackingOrder.property, ": ", text::LeadingInteger(style.zIndex), ";");
    }
    out.Line("   font-family: ", CssFontFamilyWithFallback(style.fontName), ";");
    const bool bold = IsBold(style.fontStyle);
    const bool italic = style.fontStyle == 1 || style.fontStyle == 3;
    out.Line(bold ? "   font-weight: bold;" : "   font-weight: normal;");
    out.Line(italic ? "   font-style: italic;" : "   font-style: normal;");
    const float pixels = static_cast<float>(text::LeadingInteger(text::PointsToPixels(style.fontSize)));
    float fontSize = pixels * kContainerScale;
    if (MechanismOf(style) == ToggleMechanism::Checkbox) {
        out.Line("   ", page::kMenuFontSize.property, ": ", DecimalText(fontSize), "px;");
        WriteLeftToRight(out);
        // The container's box covers page content beside the staircase; only the toggle and the items
        // take the pointer (see WriteHitAreaRules).
        out.Line("   pointer-events: none;");
        WriteItemColumnFit(MakeGeometry(style, 0), out);
        out.Line("}");
        return;
    }
    if (fontSize < kSmallestTargetFontSize) {
        // 6 and 7 points: the whole menu grows to the smallest target size and keeps its shape.
        fontSize = kSmallestTargetFontSize;
    }
    // In rem, so that the visitor's own font size scales the menu; 16px is the engines' default rem.
    out.Line("   ", page::kMenuFontSize.property, ": ", text::FormatDecimal(fontSize / 16.0f, 4), "rem;");
    WriteLeftToRight(out);
    // The nav's box is the toggle's square: only the triangle in it takes the pointer (see the toggle).
    out.Line("   pointer-events: none;");
    out.Line("}");
}

void WriteCheckboxRule(CodeWriter& out)
{
    out.Line(page::kMenu, " ", page::kCheckboxElement);
    out.Line("{");
    out.Line("   position: absolute;");
    out.Line("   top: -9999px;");
    out.Line("   left: -9999px;");
    out.Line("}");
}

void WritePopoverListRules(const StyleSettings& style, const MenuGeometry& geometry, CodeWriter& out)
{
    // The popover's own box undone: the list sits fixed in its corner, above the page, and never reaches
    // past the window; what does not fit scrolls inside it. The side away from the corner leaves room
    // for the items' 2.4em triangle ends (3.36em of the list's font size).
    out.Line(page::kList);
    out.Line("{");
    out.Line("   position: fixed;");
    out.Line("   inset: auto;");
    out.Line(geometry.right ? "   right: 0;" : "   left: 0;");
    out.Line(geometry.bottom ? "   bottom: 0;" : "   top: 0;");
    out.Line("   margin: 0;");
    out.Line("   border: 0;");
    out.Line("   padding: 0;");
    out.Line(geometry.right ? "   padding-left: 3.36em;" : "   padding-right: 3.36em;");
    out.Line("   background: transparent;");
    out.Line("   color: inherit;");
    out.Line("   list-style: none;");
    out.Line("   flex-direction: column;");
    out.Line(geometry.right ? "   align-items: flex-end;" : "   align-items: flex-start;");
    out.Line("   max-width: 100%;");
    out.Line("   max-height: ", ListHeightLimit(ListToggleExtent(geometry), u"3.36em"), ";");
    out.Line("   overflow-x: hidden;");
    out.Line("   overflow-y: auto;");
    out.Line("   overscroll-behavior: contain;");
    out.Line("   scroll-snap-type: y mandatory;");
    // Only the items take the pointer; a click beside them reaches the page and closes the list.
    out.Line("   pointer-events: none;");
    // Shown, and in the top layer, until the last item has slid out; an engine that cannot keep it
    // closes at once.
    const std::int64_t closing =
        style.duration + geometry.halfDuration * std::max<std::int64_t>(0, geometry.itemCount - 1);
    out.Line("   transition: display ", closing, "ms allow-discrete, overlay ", closing,
             "ms allow-discrete;");
    out.Line("}");
    out.Line(page::kList, ":popover-open");
    out.Line("{");
    out.Line("   display: flex;");
    out.Line("}");
    out.Line(page::kList, " > li");
    out.Line("{");
    out.Line("   margin: 0;");
    out.Line("   padding: 0;");
    out.Line("   max-width: 100%;");
    out.Line("   scroll-snap-align: start;");
    out.Line("}");
    // The button's own look undone: the toggle is its triangle and its icon.
    out.Line(page::kMenu, " > ", page::kToggle);
    out.Line("{");
    out.Line("   display: block;");
    out.Line("   margin: 0;");
    out.Line("   padding: 0;");
    out.Line("   border: 0;");
    out.Line("   background: none;");
    out.Line("   appearance: none;");
    out.Line("   width: ", ToggleExtent(geometry), ";");
    out.Line("   height: ", ToggleExtent(geometry), ";");
    out.Line("   pointer-events: none;");
    out.Line("}");
}

namespace {

// The toggle's side as the accessible menu writes it: a width basis below -2.4em leaves no side rather
// than a negative one, and the side stays small enough to be a number 1.4 times over, in the list's
// font size.
float ToggleSide(const MenuGeometry& geometry)
{
    return std::clamp(ToggleSize(geometry), 0.0f, std::numeric_limits<float>::max() / 2);
}

} // namespace

String ToggleExtent(const MenuGeometry& geometry)
{
    return u"min(" + DecimalText(ToggleSide(geometry)) + u"em, 40vmin)";
}

String ListToggleExtent(const MenuGeometry& geometry)
{
    return u"min(" + DecimalText(ToggleSide(geometry) * 1.4f) + u"em, 40vmin)";
}

String ListHeightLimit(const String& toggleExtent, const String& itemHeight)
{
    const String room = u"calc(100dvh - " + toggleExtent + u")";
    return u"max(round(down, " + room + u", " + itemHeight + u"), min(" + room + u", " + itemHeight + u"))";
}

String IconShare(const MenuGeometry& geometry)
{
    // A toggle of no size (a width basis of -2.4em or less) has no icon to speak of.
    const float size = ToggleSide(geometry);
    return size > 0 ? DecimalText(150.0f / size) : String(u"0");
}

void WriteLinkColourRules(const StyleSettings& style, CodeWriter& out)
{
    out.Line(page::kTextColour.selector);
    out.Line("{");
    out.Line("   text-decoration: none;");
    out.Line("   ", page::kTextColour.property, ": ", text::ColorToHex(style.textColor), ";");
    out.Line("}");
    out.Line(page::kTextHoverColour.selector);
    out.Line("{");
    out.Line("   ", page::kTextHoverColour.property, ": ", text::ColorToHex(style.textHoverColor), ";");
    out.Line("}");
}

void WriteItemIconWidthRule(CodeWriter& out)
{
    out.Line(page::kItem, " i");
    out.Line("{");
    out.Line("   width: 1.1em;");
    out.Line("}");
}

void WriteItemBaseRule(const StyleSettings& style, CodeWriter& out)
{
    const char* justify = style.textAlign == 1 ? "center" : style.textAlign == 2 ? "flex-end" : "flex-start";
    out.Line(page::kItemFontSize.selector, " ");
    out.Line("{");
    out.Line("   position: relative;");
    out.Line("   display: flex;");
    out.Line("   justify-content: ", justify, ";");
    out.Line("   ", page::kItemFontSize.property, ": 1.4em;");
    // The container's weight alone would not show: this rule applies to the items themselves.
    out.Line(IsBold(style.fontStyle) ? "   font-weight: bold;" : "   font-weight: 300;");
    out.Line("   line-height: 1.4em;");
    out.Line("   padding: 0.5em;");
    // The hidden position: the item and its 2.4em triangle end lie outside the window.
    out.Line(IsRightCorner(style.position) ? "   transform: translateX(calc(100% + 2.4em));"
                                           : "   transform: translateX(calc(-100% - 2.4em));");
    out.Line("   transition: background-color ", style.hoverTransition, "ms, color ", style.hoverTransition,
             "ms;");
    // The box is 2.4em tall whatever the text: the toggle moves by 2.4em per item, and an engine that
    // rounds the line height to whole pixels (WebKit: 22.4px to 22px) would make every item shorter.
    out.Line("   height: 2.4em;");
    // The item and its triangle end stay inside a narrow window: the checkbox's container keeps the
    // triangle's room beside its items, and its width is the window's without a scroll bar.
    if (MechanismOf(style) == ToggleMechanism::Checkbox) {
        out.Line("   ", page::kItemWidthLimit.property, ": 100%;");
    } else {
        out.Line("   ", page::kItemWidthLimit.property, ": calc(100vw - 2.4em);");
    }
    out.Line("   white-space: nowrap;");
    out.Line("}");
    // A text too long for its item ends in an ellipsis instead of wrapping into a taller item or
    // running out of it; the whole text stays in the link's title and accessible name.
    out.Line(page::kItem, " > span");
    out.Line("{");
    out.Line("   overflow: hidden;");
    out.Line("   text-overflow: ellipsis;");
    out.Line("}");
    if (MechanismOf(style) == ToggleMechanism::Checkbox) {
        // The ellipsis belongs to the text itself, which has its own direction: a right-to-left text keeps
        // its beginning, on the right, and ends in the ellipsis on the left. The icon keeps its size.
        out.Line(page::kItem, " > span");
        out.Line("{");
        out.Line("   display: flex;");
        out.Line("   align-items: center;");
        out.Line("   min-width: 0;");
        out.Line("}");
        out.Line(page::kItem, " > span > *");
        out.Line("{");
        out.Line("   flex: none;");
        out.Line("}");
        out.Line(page::kItem, " > span > ", page::kLabel);
        out.Line("{");
        out.Line("   flex: 0 1 auto;");
        out.Line("   min-width: 0;");
        out.Line("   overflow: hidden;");
        out.Line("   text-overflow: ellipsis;");
        out.Line("}");
    }
}

} // namespace corvane::codegen

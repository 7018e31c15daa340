#include "codegen/cssblocks.h"
#include "codegen/cssescape.h"
#include "text/colors.h"
#include "text/fields.h"
#include "text/numbers.h"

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

} // namespace

String DecimalText(float value)
{
    return text::FormatDecimal(value, 2);
}

void WriteBoxSizingRule(CodeWriter& out)
{
    out.Line(".$ID$, .$ID$ *");
    out.Line("{");
    out.Line("   box-sizing: border-box;");
    out.Line("}");
}

void WriteContainerRule(const StyleSettings& style, CodeWriter& out)
{
    const bool right = IsRightCorner(style.position);
    out.Line(".$ID$");
    out.Line("{");
    out.Line("   position: fixed;");
    out.Line(right ? "   right: 0;" : "   left: 0;");
    out.Line(IsBottomCorner(style.position) ? "   bottom: 0;" : "   top: 0;");
    out.Line("   display: flex;");
    out.Line("   flex-direction: column;");
    out.Line(right ? "   align-items: flex-end;" : "   align-items: flex-start;");
    if (!style.zIndex.empty()) {
        out.Line("   z-index: ", text::LeadingInteger(style.zIndex), ";");
    }
    out.Line("   font-family: ", CssFontFamilyWithFallback(style.fontName), ";");
    const bool bold = IsBold(style.fontStyle);
    const bool italic = style.fontStyle == 1 || style.fontStyle == 3;
    out.Line(bold ? "   font-weight: bold;" : "   font-weight: normal;");
    out.Line(italic ? "   font-style: italic;" : "   font-style: normal;");
    const float pixels = static_cast<float>(text::LeadingInteger(text::PointsToPixels(style.fontSize)));
    float fontSize = pixels * kContainerScale;
    if (style.accessible && fontSize < kSmallestTargetFontSize) {
        // 6 and 7 points: the whole menu grows to the smallest target size and keeps its shape.
        fontSize = kSmallestTargetFontSize;
    }
    out.Line("   font-size: ", DecimalText(fontSize), "px;");
    out.Line("}");
}

void WriteCheckboxRule(CodeWriter& out)
{
    out.Line(".$ID$ input[type=checkbox]");
    out.Line("{");
    out.Line("   position: absolute;");
    out.Line("   top: -9999px;");
    out.Line("   left: -9999px;");
    out.Line("}");
}

void WriteAccessibleCheckboxRules(const StyleSettings& style, const MenuGeometry& geometry, CodeWriter& out)
{
    // Where the toggle stands while the menu is closed and while it is open (see blocks 10 and 12).
    const char* closedEdge = geometry.bottom ? "bottom" : "top";
    const char* openEdge = geometry.bottom ? "top" : "bottom";
    const String size = DecimalText(ToggleSize(geometry));
    out.Line(".$ID$ input[type=checkbox]");
    out.Line("{");
    out.Line("   position: absolute;");
    out.Line(geometry.right ? "   right: 0;" : "   left: 0;");
    out.Line("   ", closedEdge, ": 0;");
    out.Line("   margin: 0;");
    out.Line("   font-size: 1.4em;");
    out.Line("   width: ", size, "em;");
    out.Line("   height: ", size, "em;");
    out.Line("   opacity: 0;");
    // The label under it takes the pointer, with its hover colours; the checkbox takes the keyboard.
    out.Line("   pointer-events: none;");
    out.Line("}");
    out.Line(".$ID$ ", OpenState(style));
    out.Line("{");
    out.Line("   ", closedEdge, ": auto;");
    out.Line("   ", openEdge, ": 0;");
    out.Line("}");
}

void WriteLinkColourRules(const StyleSettings& style, CodeWriter& out)
{
    out.Line(".$ID$ a");
    out.Line("{");
    out.Line("   text-decoration: none;");
    out.Line("   color: ", text::ColorToHex(style.textColor), ";");
    out.Line("}");
    out.Line(".$ID$ a:hover");
    out.Line("{");
    out.Line("   color: ", text::ColorToHex(style.textHoverColor), ";");
    out.Line("}");
}

void WriteItemIconWidthRule(CodeWriter& out)
{
    out.Line(".$ID$-item i");
    out.Line("{");
    out.Line("   width: 1.1em;");
    out.Line("}");
}

void WriteItemBaseRule(const StyleSettings& style, CodeWriter& out)
{
    const char* justify = style.textAlign == 1 ? "center" : style.textAlign == 2 ? "flex-end" : "flex-start";
    out.Line(".$ID$-item ");
    out.Line("{");
    out.Line("   position: relative;");
    out.Line("   display: flex;");
    out.Line("   justify-content: ", justify, ";");
    out.Line("   font-size: 1.4em;");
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
    // The item and its triangle end stay inside a narrow window.
    out.Line("   max-width: calc(100vw - 2.4em);");
    out.Line("   white-space: nowrap;");
    out.Line("}");
    // A text too long for its item ends in an ellipsis instead of wrapping into a taller item or
    // running out of it; the whole text stays in the link's title and accessible name.
    out.Line(".$ID$-item > span");
    out.Line("{");
    out.Line("   overflow: hidden;");
    out.Line("   text-overflow: ellipsis;");
    out.Line("}");
}

} // namespace corvane::codegen

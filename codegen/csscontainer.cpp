#include "codegen/cssblocks.h"
#include "extension/helpers.h"

namespace corvane::codegen {

namespace {

// One divided by 1.4 in single precision: with the items' 1.4em the text gets the table's pixel size.
constexpr float kContainerScale = 0.71428573f;

} // namespace

String DecimalText(float value)
{
    return extension::FormatDecimal(value, 2);
}

void WriteBoxSizingRule(CodeWriter& out)
{
    out.Line(".$ID$, .$ID$ *");
    out.Line("{");
    out.Line("   box-sizing: border-box;");
    out.Line("}");
}

void WriteContainerRule(const CVantrelExtension& menu, CodeWriter& out)
{
    const bool right = IsRightCorner(menu.position);
    out.Line(".$ID$");
    out.Line("{");
    out.Line("   position: fixed;");
    out.Line(right ? "   right: 0;" : "   left: 0;");
    out.Line(IsBottomCorner(menu.position) ? "   bottom: 0;" : "   top: 0;");
    out.Line("   display: flex;");
    out.Line("   flex-direction: column;");
    out.Line(right ? "   align-items: flex-end;" : "   align-items: flex-start;");
    if (!menu.zIndex.empty()) {
        out.Line("   z-index: ", LeadingInteger(menu.zIndex), ";");
    }
    out.Line("   font-family: ", menu.fontName, ";");
    const bool bold = menu.fontStyle == 2 || menu.fontStyle == 3;
    const bool italic = menu.fontStyle == 1 || menu.fontStyle == 3;
    out.Line(bold ? "   font-weight: bold;" : "   font-weight: normal;");
    out.Line(italic ? "   font-style: italic;" : "   font-style: normal;");
    const float pixels = static_cast<float>(LeadingInteger(extension::PointsToPixels(menu.fontSize)));
    const float fontSize = pixels * kContainerScale;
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

void WriteLinkColourRules(const CVantrelExtension& menu, CodeWriter& out)
{
    out.Line(".$ID$ a");
    out.Line("{");
    out.Line("   text-decoration: none;");
    out.Line("   color: ", extension::ColorToHex(menu.textColor), ";");
    out.Line("}");
    out.Line(".$ID$ a:hover");
    out.Line("{");
    out.Line("   color: ", extension::ColorToHex(menu.textHoverColor), ";");
    out.Line("}");
}

void WriteItemIconWidthRule(CodeWriter& out)
{
    out.Line(".$ID$-item i");
    out.Line("{");
    out.Line("   width: 1.1em;");
    out.Line("}");
}

void WriteItemBaseRule(const CVantrelExtension& menu, CodeWriter& out)
{
    const char* justify = menu.textAlign == 1 ? "center" : menu.textAlign == 2 ? "flex-end" : "flex-start";
    out.Line(".$ID$-item ");
    out.Line("{");
    out.Line("   position: relative;");
    out.Line("   display: flex;");
    out.Line("   justify-content: ", justify, ";");
    out.Line("   font-size: 1.4em;");
    out.Line("   font-weight: 300;");
    out.Line("   line-height: 1.4em;");
    out.Line("   padding: 0.5em;");
    // The hidden position: the item and its 2.4em triangle end lie outside the window.
    out.Line(IsRightCorner(menu.position) ? "   transform: translateX(calc(100% + 2.4em));"
                                          : "   transform: translateX(calc(-100% - 2.4em));");
    out.Line("   transition: background-color ", menu.hoverTransition, "ms, color ", menu.hoverTransition,
             "ms;");
    out.Line("}");
}

} // namespace corvane::codegen

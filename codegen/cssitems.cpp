#include "codegen/cssblocks.h"
#include "codegen/hovercolor.h"
#include "text/colors.h"
#include "text/fields.h"
#include "text/numbers.h"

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

MenuGeometry MakeGeometry(const StyleSettings& style, std::size_t itemCount)
{
    MenuGeometry geometry;
    geometry.right = IsRightCorner(style.position);
    geometry.bottom = IsBottomCorner(style.position);
    geometry.itemCount = static_cast<std::int64_t>(itemCount);
    geometry.widthBasis = static_cast<float>(text::LeadingDecimal(style.widthBasis));
    geometry.halfDuration = style.duration / 2;
    return geometry;
}

void WriteItemRules(const StyleSettings& style, const model::MenuItemList& items,
                    const MenuGeometry& geometry, CodeWriter& out)
{
    const char* end = geometry.right ? ")::before " : ")::after ";
    const char* hoverEnd = geometry.right ? "):hover::before " : "):hover::after ";
    const std::int64_t count = geometry.itemCount;
    for (std::size_t i = 0; i < items.GetCount(); ++i) {
        const model::CMenuItem& item = items[i];
        const std::int64_t child = ChildNumber(style.position, i);
        const std::int64_t index = static_cast<std::int64_t>(i);
        const std::int64_t step = geometry.bottom ? index + 1 : count - index;
        const float width = static_cast<float>(step) * kStep + geometry.widthBasis;
        const String colour = text::ColorToHex(item.color);
        const String hover = text::ColorToHex(HoverColor(item.color));

        // Items and the toggle meet at fractions of a pixel (38.4px items), where a row of page can show
        // between them: Firefox puts each item on whole pixels by its own top and height, and every engine
        // leaves the row between the toggle's triangle and its neighbour when the items' height adds up to
        // a fraction. Each item reaches a pixel towards the toggle, into the narrower neighbour: beneath
        // the next item or the toggle (top corners), over the item above or the toggle (bottom corners).
        const char* seamShadow = geometry.bottom ? "   box-shadow: 0 -1px " : "   box-shadow: 0 1px ";

        out.Line(".$ID$-item:nth-child(", child, ")");
        out.Line("{");
        out.Line("   width: ", DecimalText(width), "em;");
        out.Line("   background-color: ", colour, ";");
        out.Line(seamShadow, colour, ";");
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
        out.Line("   transition: border ", style.hoverTransition, "ms;");
        out.Line("}");

        out.Line(".$ID$-item:nth-child(", child, "):hover ");
        out.Line("{");
        out.Line("   background-color: ", hover, ";");
        out.Line(seamShadow, hover, ";");
        out.Line("}");

        out.Line(".$ID$-item:nth-child(", child, hoverEnd);
        out.Line("{");
        out.Line("   border: 1.2em solid ", hover, ";");
        WriteTransparentItemBorders(geometry, out);
        out.Line("}");
    }
}

void WriteClosedItemRules(const StyleSettings& style, const MenuGeometry& geometry, CodeWriter& out)
{
    for (std::size_t i = 0; i < static_cast<std::size_t>(geometry.itemCount); ++i) {
        const std::int64_t delay =
            (geometry.itemCount - 1 - static_cast<std::int64_t>(i)) * geometry.halfDuration;
        out.Line(ClosedState(style), " ~ .$ID$-item:nth-child(", ChildNumber(style.position, i), ")");
        out.Line("{");
        out.Text("   transition: transform ", style.duration, "ms ", delay, "ms, ");
        if (style.accessible) {
            // Hidden only once it has slid out, so that the slide still shows.
            out.Text("visibility ", style.duration, "ms ", delay, "ms, ");
        }
        out.Line("background-color ", style.hoverTransition, "ms, color ", style.hoverTransition, "ms;");
        out.Line(geometry.right ? "   transform: translateX(calc(100% + 2.4em)) !important;"
                                : "   transform: translateX(calc(-100% - 2.4em)) !important;");
        if (style.accessible) {
            // Out of the tab order and the accessibility tree while it lies outside the window.
            out.Line("   visibility: hidden;");
        }
        out.Line("}");
    }
}

void WriteOpenItemRules(const StyleSettings& style, const MenuGeometry& geometry, CodeWriter& out)
{
    for (std::size_t i = 0; i < static_cast<std::size_t>(geometry.itemCount); ++i) {
        const std::int64_t delay = (static_cast<std::int64_t>(i) + 1) * geometry.halfDuration;
        out.Line(OpenState(style), " ~ .$ID$-item:nth-child(", ChildNumber(style.position, i), ")");
        out.Line("{");
        out.Text("   transition: transform ", style.duration, "ms ", delay, "ms, ");
        if (style.accessible) {
            // Back at once, while the slide waits for its delay.
            out.Text("visibility 0ms, ");
        }
        out.Line("background-color ", style.hoverTransition, "ms, color ", style.hoverTransition, "ms;");
        out.Line("   transform: translateX(0) !important;");
        if (style.accessible) {
            out.Line("   visibility: visible;");
        }
        out.Line("}");
    }
}

void WriteForcedColourItemRules(const MenuGeometry& geometry, CodeWriter& out)
{
    // Forced colours take the items' backgrounds: an edge keeps each item apart.
    out.Line(".$ID$-item");
    out.Line("{");
    out.Line("   outline: 1px solid CanvasText;");
    out.Line("   outline-offset: -1px;");
    out.Line("}");
    // The triangle ends in the text colour; forced as they come, their transparent sides would fill.
    const char* end = geometry.right ? "::before" : "::after";
    out.Line(".$ID$ > .$ID$-item", end, ", .$ID$ > .$ID$-item:hover", end);
    out.Line("{");
    out.Line("   forced-color-adjust: none;");
    WriteTriangleColours("CanvasText", geometry, out);
    out.Line("}");
}

} // namespace corvane::codegen

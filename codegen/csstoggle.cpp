#include "codegen/cssblocks.h"
#include "text/colors.h"
#include "text/fields.h"
#include "text/numbers.h"

namespace corvane::codegen {

namespace {

constexpr float kStep = 2.4f;
constexpr std::u16string_view kBorderWidth = u"$BORDER-WIDTH$";

constexpr const char* kCross =
    "M98 75 C99 76, 100 78, 100 80 C100 83, 99 85, 98 86 L86 98 C85 99, 83 100, 80 100 C78 100, 76 99, 75 98 "
    "L50 73 L25 98 C24 99, 22 100, 20 100 C17 100, 15 99, 14 98 L2 86 C1 85, 0 83, 0 80 C0 78, 1 76, 2 75 "
    "L27 50 L2 25 C1 24, 0 22, 0 20 C0 17, 1 15, 2 14 L14 2 C15 1, 17 0, 20 0 C22 0, 24 1, 25 2 L50 27 "
    "L75 2 C76 1, 78 0, 80 0 C83 0, 85 1, 86 2 L98 14 C99 15, 100 17, 100 20 C100 22, 99 24, 98 25 L73 50 "
    "L98 75";

constexpr const char* kThreeBars =
    "M100 85 L100 95 C100 96, 100 98, 99 99 C98 100, 97 100, 96 100 L4 100 C3 100, 2 100, 1 99 C0 98, 0 96, "
    "0 95 L0 85 C0 84, 0 82, 1 81 C2 81, 3 80, 4 80 L96 80 C97 80, 98 81, 99 81 C100 82, 100 84, 100 85 Z "
    "M100 45 L100 55 C100 56, 100 58, 99 59 C98 60, 97 60, 96 60 L4 60 C3 60, 2 60, 1 59 C0 58, 0 56, 0 55 "
    "L0 45 C0 44, 0 42, 1 41 C2 41, 3 40, 4 40 L96 40 C97 40, 98 41, 99 41 C100 42, 100 44, 100 45 Z "
    "M100 5 L100 15 C100 16, 100 18, 99 19 C98 20, 97 20, 96 20 L4 20 C3 20, 2 20, 1 19 C0 18, 0 16, 0 15 "
    "L0 5 C0 4, 0 2, 1 1 C2 1, 3 0, 4 0 L96 0 C97 0, 98 1, 99 1 C100 2, 100 4, 100 5";

// One declaration line: the icon as an SVG data URL filled with colour ("#" written as "%23").
void WriteIconLine(Color colour, const char* path, CodeWriter& out)
{
    const String hex = text::ColorToHex(colour);
    out.Line("   ", page::kToggleIcon.property,
             ": url(\"data:image/svg+xml;charset=utf8,%3Csvg xmlns='http://www.w3.org/2000/svg' fill='%23",
             std::u16string_view(hex).substr(1), "' viewBox='0 0 100 100'%3E%3Cpath d='", path,
             "'/%3E%3C/svg%3E\");");
}

// The icon as a mask: in forced colours the system's colour shows through it.
void WriteIconMaskLine(const char* path, CodeWriter& out)
{
    out.Line("   mask-image: url(\"data:image/svg+xml;charset=utf8,%3Csvg xmlns='http://www.w3.org/2000/svg'"
             " viewBox='0 0 100 100'%3E%3Cpath d='",
             path, "'/%3E%3C/svg%3E\");");
}

// The two transparent sides of the toggle's square, leaving the triangle in the corner.
void WriteTransparentToggleBorders(const MenuGeometry& geometry, CodeWriter& out)
{
    out.Line("   border-", geometry.right ? "left" : "right", ": ", kBorderWidth, "em solid transparent;");
    out.Line("   border-", geometry.bottom ? "top" : "bottom", ": ", kBorderWidth, "em solid transparent;");
}

// Every placeholder in text but in skipped, which holds none, replaced by width. The item rules, most of a
// long menu's style sheet, are not searched; as the placeholder holds no line end, no occurrence can
// begin or end inside whole lines that are skipped.
void FillInBorderWidth(String& text, LineRange skipped, std::u16string_view width)
{
    if (text.find(kBorderWidth, skipped.end) != String::npos) {
        String tail = text.substr(skipped.end);
        text::ReplaceAll(tail, kBorderWidth, width);
        text.replace(skipped.end, String::npos, tail);
    }
    const std::u16string_view head = std::u16string_view(text).substr(0, skipped.begin);
    if (head.find(kBorderWidth) != std::u16string_view::npos) {
        String filled(head);
        text::ReplaceAll(filled, kBorderWidth, width);
        text.replace(0, skipped.begin, filled);
    }
}

} // namespace

void WriteToggleRules(const StyleSettings& style, const MenuGeometry& geometry, LineRange itemRules,
                      CodeWriter& out)
{
    const float size = ToggleSize(geometry);
    const float border = size * 0.5f;
    const String sizeText = DecimalText(size);
    const page::ToggleColours colours = page::ToggleColoursOf(style);

    out.Line(page::kToggle, " ");
    out.Line("{");
    if (geometry.mechanism == ToggleMechanism::Checkbox) {
        // Fixed in the corner, outside the column of items, which may scroll: the toggle's state rules
        // move it along the column's side.
        out.Line("   position: fixed;");
        out.Line(geometry.right ? "   right: 0;" : "   left: 0;");
        out.Line(geometry.bottom ? "   bottom: 0;" : "   top: 0;");
    } else {
        out.Line("   position: relative;");
    }
    out.Line("   font-family: FontAwesome;");
    out.Line("   ", page::kToggleFontSize.property, ": 1.4em;");
    out.Line("   color: ", text::ColorToHex(style.textColor), ";");
    out.Line("   width: ", sizeText, "em;");
    out.Line("   ", page::kToggleHeight.property, ": ", sizeText, "em;");
    out.Line("   cursor: pointer;");
    // Always overridden: the label follows the checkbox, so one of the state rules applies.
    out.Line("   transform: translateX(-100%);");
    out.Line("}");

    out.Line(page::kToggleIcon.selector, " ");
    out.Line("{");
    out.Line("   position: absolute;");
    out.Line("   content: \"\";");
    WriteIconLine(colours.icon, kCross, out);
    out.Line("   background-repeat: no-repeat;");
    out.Line("   background-size: 1.5em;");
    out.Line(geometry.right ? "   background-position-x: 75%;" : "   background-position-x: 25%;");
    out.Line(geometry.bottom ? "   background-position-y: 75%;" : "   background-position-y: 25%;");
    out.Line("   width: 100%;");
    out.Line("   height: 100%;");
    out.Line("   z-index: 1;");
    out.Line("   transition: background-image ", style.hoverTransition, "ms;");
    out.Line("}");

    out.Line(page::kToggleHoverIcon.selector, " ");
    out.Line("{");
    WriteIconLine(colours.hoverIcon, kCross, out);
    out.Line("}");

    out.Line(page::kToggleTriangle.selector, " ");
    out.Line("{");
    out.Line("   position: absolute;");
    out.Line("   content: \"\";");
    out.Line("   width: 0;");
    out.Line("   height: 0;");
    out.Line("   ", page::kToggleTriangle.property, ": ", kBorderWidth, "em solid ",
             text::ColorToHex(colours.triangle), ";");
    WriteTransparentToggleBorders(geometry, out);
    out.Line("   transition: border ", style.hoverTransition, "ms;");
    out.Line("}");

    out.Line(page::kToggleHoverTriangle.selector, " ");
    out.Line("{");
    out.Line("   ", page::kToggleHoverTriangle.property, ": ", kBorderWidth, "em solid ",
             text::ColorToHex(colours.hoverTriangle), ";");
    WriteTransparentToggleBorders(geometry, out);
    // Deliberately over everything written so far: a setting value holding the placeholder is
    // filled in as well, as it always has been.
    out.EditOutput([&](String& css) { FillInBorderWidth(css, itemRules, DecimalText(border)); });
    out.Line("}");
}

void WriteClosedToggleRules(const StyleSettings& style, const MenuGeometry& geometry, CodeWriter& out)
{
    const std::string_view closed = ClosedToggleSelector(geometry.mechanism);
    const page::ToggleColours colours = page::ToggleColoursOf(style);
    out.Line(closed, " ");
    out.Line("{");
    out.Line("   transition: transform ", style.duration, "ms ",
             geometry.halfDuration * (geometry.itemCount - 1), "ms, background-color ", style.hoverTransition,
             "ms;");
    // The toggle's own place is the corner: the checkbox's column of items and the popover list lie
    // outside it.
    out.Line("   transform: translateY(0) !important;");
    out.Line("}");

    out.Line(closed, page::kBefore, " ");
    out.Line("{");
    WriteIconLine(colours.icon, kThreeBars, out);
    out.Line("   transition: background-image ", style.hoverTransition, "ms;");
    out.Line("}");

    out.Line(closed, page::kHover, page::kBefore, " ");
    out.Line("{");
    WriteIconLine(colours.hoverIcon, kThreeBars, out);
    out.Line("}");

    out.Line(page::kToggle, page::kHover);
    out.Line("{");
    out.Line("   fill: ", text::ColorToHex(style.textHoverColor), " !important;");
    out.Line("}");
}

void WriteOpenToggleRule(const StyleSettings& style, const MenuGeometry& geometry, CodeWriter& out)
{
    out.Line(OpenToggleSelector(geometry.mechanism), " ");
    out.Line("{");
    out.Line("   transition: transform ", style.duration, "ms 100ms, background-color ",
             style.hoverTransition, "ms;");
    // To the end of the items: past them, or past as much of them as the window shows.
    const String items = DecimalText(static_cast<float>(geometry.itemCount) * kStep);
    const String limit = ListHeightLimit(geometry.mechanism == ToggleMechanism::Checkbox
                                             ? DecimalText(FittedToggleSize(geometry)) + u"em"
                                             : ToggleExtent(geometry),
                                         u"2.4em");
    if (geometry.bottom) {
        out.Line("   transform: translateY(calc(-1 * min(", items, "em, ", limit, "))) !important;");
    } else {
        out.Line("   transform: translateY(min(", items, "em, ", limit, ")) !important;");
    }
    out.Line("}");
}

void WriteCheckboxFocusRules(CodeWriter& out)
{
    // The checkbox itself lies out of sight: its focus ring is drawn on the toggle, as the popover
    // button's is (see WriteToggleFocusRules).
    out.Line(page::kCheckboxElement, ":focus-visible ~ ", page::kToggleTriangle.selector);
    out.Line("{");
    out.Line("   z-index: -1;");
    out.Line("}");
    out.Line(page::kCheckboxElement, ":focus-visible ~ ", page::kToggle);
    out.Line("{");
    out.Line("   outline: 2px solid #FFFFFF;");
    out.Line("   outline-offset: -4px;");
    out.Line("   box-shadow: inset 0 0 0 2px #000000;");
    out.Line("}");
}

void WriteToggleFocusRules(CodeWriter& out)
{
    // Beneath the label's own outline, which is the focus ring.
    out.Line(page::kToggle, page::kAfter);
    out.Line("{");
    out.Line("   z-index: -1;");
    out.Line("}");
    // A white ring inside a black one: against any toggle colour and any page one of them stands out.
    // Drawn inside the label, as the label lies at the window's edges while the menu is closed.
    out.Line(page::kToggle, ":focus-visible");
    out.Line("{");
    out.Line("   outline: 2px solid #FFFFFF;");
    out.Line("   outline-offset: -4px;");
    out.Line("   box-shadow: inset 0 0 0 2px #000000;");
    out.Line("}");
}

void WriteForcedColourToggleRules(const MenuGeometry& geometry, CodeWriter& out)
{
    // The system colours, chosen here: forced as they come, the transparent sides of the triangle would
    // fill the square, and the icons, pictures in the author's colour, could vanish on it.
    out.Line(page::kToggle);
    out.Line("{");
    out.Line("   forced-color-adjust: none;");
    out.Line("}");
    // Two system colours that always stand apart, one of them from the triangle, the other from the page.
    out.Line(page::kToggle, ":focus-visible");
    out.Line("{");
    out.Line("   outline-color: Canvas;");
    out.Line("   box-shadow: inset 0 0 0 2px CanvasText;");
    out.Line("}");
    out.Line(page::kToggleTriangle.selector, ", ", page::kToggleHoverTriangle.selector);
    out.Line("{");
    WriteTriangleColours("ButtonText", geometry, out);
    out.Line("}");
    out.Line(page::kToggleIcon.selector);
    out.Line("{");
    out.Line("   background-image: none !important;");
    out.Line("   background-color: ButtonFace;");
    WriteIconMaskLine(kCross, out);
    out.Line("   mask-repeat: no-repeat;");
    out.Line("   mask-size: ", IconShare(geometry), "%;");
    out.Line("   mask-position: ", geometry.right ? "75%" : "25%", " ", geometry.bottom ? "75%" : "25%", ";");
    out.Line("}");
    out.Line(ClosedToggleSelector(geometry.mechanism), page::kBefore);
    out.Line("{");
    WriteIconMaskLine(kThreeBars, out);
    out.Line("}");
}

} // namespace corvane::codegen

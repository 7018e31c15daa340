#include "codegen/cssblocks.h"

namespace corvane::codegen {

namespace {

// The triangle of the toggle's square that its colour fills, the rest transparent to the pointer.
const char* TriangleClip(const MenuGeometry& geometry)
{
    if (geometry.bottom) {
        return geometry.right ? "   clip-path: polygon(100% 0, 100% 100%, 0 100%);"
                              : "   clip-path: polygon(0 0, 100% 100%, 0 100%);";
    }
    return geometry.right ? "   clip-path: polygon(0 0, 100% 0, 100% 100%);"
                          : "   clip-path: polygon(0 0, 100% 0, 0 100%);";
}

// Items slide in from their hidden place when the list opens, each with its own delay (see block 11).
void WriteEntryRules(const MenuGeometry& geometry, CodeWriter& out)
{
    out.Line("@keyframes ", page::kSlideIn);
    out.Line("{");
    out.Line("from");
    out.Line("{");
    out.Line(geometry.right ? "   transform: translateX(calc(100% + 2.4em));"
                            : "   transform: translateX(calc(-100% - 2.4em));");
    out.Line("}");
    out.Line("}");
}

// The menu fits any window: a toggle of at most 40% of the window's smaller side, items no wider than
// the list, and a text too long for its item cut short (the title holds it whole).
void WriteFitRules(const MenuGeometry& geometry, CodeWriter& out)
{
    // A button centres its content: the icon layer and the triangle start at its corner instead.
    out.Line(page::kToggleIcon.selector, ", ", page::kToggleTriangle.selector);
    out.Line("{");
    out.Line("   top: 0;");
    out.Line("   left: 0;");
    out.Line("}");
    out.Line(page::kToggleTriangle.selector, ", ", page::kToggleHoverTriangle.selector);
    out.Line("{");
    out.Line("   border-width: calc(", ToggleExtent(geometry), " / 2);");
    out.Line("}");
    // The triangle alone takes the pointer; the square's other half is the page's.
    out.Line(page::kShape);
    out.Line("{");
    out.Line("   position: absolute;");
    out.Line("   inset: 0;");
    out.Line("   pointer-events: auto;");
    out.Line(TriangleClip(geometry));
    out.Line("}");
    out.Line(page::kToggleIcon.selector);
    out.Line("{");
    out.Line("   background-size: ", IconShare(geometry), "%;");
    out.Line("}");
    out.Line(page::kList, " ", page::kItem);
    out.Line("{");
    out.Line("   max-width: 100%;");
    out.Line("   pointer-events: auto;");
    out.Line("}");
    out.Line(page::kItem, " > span");
    out.Line("{");
    out.Line("   min-width: 0;");
    out.Line("   overflow: hidden;");
    out.Line("   text-overflow: ellipsis;");
    out.Line("   white-space: nowrap;");
    out.Line("}");
}

// A white ring inside a black one: against any item colour and any page one of them stands out. Drawn
// inside the link, so that the window's edge cannot cut it and the next item cannot cover it.
void WriteLinkFocusRules(CodeWriter& out)
{
    // As specific as each item's hover rule, and later, so that it draws over the seam shadow of blocks 7.
    out.Line(page::kList, " > li:nth-child(n) > ", page::kItem, ":focus-visible");
    out.Line("{");
    out.Line("   outline: 2px solid #FFFFFF;");
    out.Line("   outline-offset: -4px;");
    out.Line("   box-shadow: inset 0 0 0 2px #000000;");
    out.Line("   z-index: 1;");
    out.Line("}");
}

// The link to the page the menu is on: underlined, not told by a colour alone.
void WriteCurrentPageRule(CodeWriter& out)
{
    out.Line(page::kItem, "[aria-current=page] ", page::kLabel);
    out.Line("{");
    out.Line("   text-decoration: underline;");
    out.Line("   text-decoration-thickness: 0.1em;");
    out.Line("   text-underline-offset: 0.2em;");
    out.Line("}");
}

// Engines without popovers show the list as part of the nav element and do not hide it: its links slide
// in while the menu holds the focus or the pointer, below (or above) the toggle.
void WriteNoPopoverRules(const MenuGeometry& geometry, CodeWriter& out)
{
    out.Line(page::kWithoutPopovers);
    out.Line("{");
    out.Line(page::kList);
    out.Line("{");
    out.Line("   display: flex;");
    out.Line(geometry.bottom ? "   bottom: " : "   top: ", ListToggleExtent(geometry), ";");
    out.Line("}");
    out.Line(page::kMenu, ":focus-within ", page::kItem, ", ", page::kMenu, ":hover ", page::kItem);
    out.Line("{");
    out.Line("   transform: translateX(0);");
    out.Line("}");
    out.Line("}");
}

} // namespace

void WriteAccessibleRules(const MenuGeometry& geometry, CodeWriter& out)
{
    WriteEntryRules(geometry, out);
    WriteFitRules(geometry, out);
    WriteToggleFocusRules(out);
    WriteLinkFocusRules(out);
    WriteCurrentPageRule(out);

    WriteReducedMotionRule(out);

    out.Line(page::kForcedColours);
    out.Line("{");
    WriteForcedColourItemRules(geometry, out);
    WriteForcedColourToggleRules(geometry, out);
    out.Line("}");

    WritePrintRule(geometry, out);

    WriteNoPopoverRules(geometry, out);
}

void WriteReducedMotionRule(CodeWriter& out)
{
    // Opening and closing at once, without a slide or a fade.
    out.Line(page::kReducedMotion);
    out.Line("{");
    out.Line(page::kMenu, ", ", page::kMenu, " *, ", page::kMenu, " *::before, ", page::kMenu, " *::after");
    out.Line("{");
    out.Line("   transition: none !important;");
    out.Line("   animation: none !important;");
    out.Line("}");
    out.Line("}");
}

void WritePrintRule(const MenuGeometry& geometry, CodeWriter& out)
{
    // A menu fixed over the page has no place on paper; the popover list lies outside the nav's box.
    out.Line(page::kPrint);
    out.Line("{");
    if (geometry.mechanism == ToggleMechanism::Checkbox) {
        out.Line(page::kMenu);
    } else {
        out.Line(page::kMenu, ", ", page::kList);
    }
    out.Line("{");
    out.Line("   display: none !important;");
    out.Line("}");
    out.Line("}");
}

void WriteTriangleColours(const char* colour, const MenuGeometry& geometry, CodeWriter& out)
{
    out.Line("   border-color: ", colour, ";");
    out.Line("   border-", geometry.right ? "left" : "right", "-color: transparent;");
    out.Line("   border-", geometry.bottom ? "top" : "bottom", "-color: transparent;");
}

} // namespace corvane::codegen

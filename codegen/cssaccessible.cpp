#include "codegen/cssblocks.h"

namespace corvane::codegen {

void WriteTriangleColours(const char* colour, const MenuGeometry& geometry, CodeWriter& out)
{
    out.Line("   border-color: ", colour, ";");
    out.Line("   border-", geometry.right ? "left" : "right", "-color: transparent;");
    out.Line("   border-", geometry.bottom ? "top" : "bottom", "-color: transparent;");
}

void WriteAccessibleRules(const StyleSettings& style, const MenuGeometry& geometry, CodeWriter& out)
{
    WriteToggleFocusRules(out);

    // Opening and closing at once, without a slide or a fade.
    out.Line("@media (prefers-reduced-motion: reduce)");
    out.Line("{");
    out.Line(".$ID$, .$ID$ *, .$ID$ *::before, .$ID$ *::after");
    out.Line("{");
    out.Line("   transition: none !important;");
    out.Line("}");
    out.Line("}");

    out.Line("@media (forced-colors: active)");
    out.Line("{");
    WriteForcedColourItemRules(geometry, out);
    WriteForcedColourToggleRules(style, geometry, out);
    out.Line("}");

    // A menu fixed over the page has no place on paper.
    out.Line("@media print");
    out.Line("{");
    out.Line(".$ID$");
    out.Line("{");
    out.Line("   display: none !important;");
    out.Line("}");
    out.Line("}");
}

} // namespace corvane::codegen

#include "codegen/cssblocks.h"

namespace corvane::codegen {

// A pixel beyond the triangle on every side: a cut along its edges would itself be drawn, by each engine
// in its own way, where the edges fall between pixels.
const char* TriangleClipPath(const MenuGeometry& geometry)
{
    if (geometry.bottom) {
        return geometry.right
                   ? "polygon(calc(100% + 1px) -2px, calc(100% + 1px) calc(100% + 1px), -2px calc(100% + "
                     "1px))"
                   : "polygon(-1px -2px, -1px calc(100% + 1px), calc(100% + 2px) calc(100% + 1px))";
    }
    return geometry.right ? "polygon(-2px -1px, calc(100% + 1px) -1px, calc(100% + 1px) calc(100% + 2px))"
                          : "polygon(-1px -1px, calc(100% + 2px) -1px, -1px calc(100% + 2px))";
}

void WriteHitAreaRules(const MenuGeometry& geometry, CodeWriter& out)
{
    const char* clip = TriangleClipPath(geometry);
    out.Line(page::kItem);
    out.Line("{");
    out.Line("   pointer-events: auto;");
    out.Line("}");
    // An item's end is a square whose half away from the corner is transparent.
    out.Line(page::kItem, geometry.right ? page::kBefore.View() : page::kAfter.View());
    out.Line("{");
    out.Line("   clip-path: ", clip, ";");
    out.Line("}");
    // The toggle's icon layer covers the label's square, whose half away from the corner shows the page:
    // the layer, cut to the triangle, is what the pointer meets, and a click on it is a click on the label.
    out.Line(page::kToggleIcon.selector);
    out.Line("{");
    out.Line("   pointer-events: auto;");
    out.Line("   clip-path: ", clip, ";");
    out.Line("}");
}

} // namespace corvane::codegen

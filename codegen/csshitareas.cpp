#include "codegen/cssblocks.h"

namespace corvane::codegen {

const char* TriangleClipPath(const MenuGeometry& geometry)
{
    if (geometry.bottom) {
        return geometry.right ? "polygon(100% 0, 100% 100%, 0 100%)" : "polygon(0 0, 100% 100%, 0 100%)";
    }
    return geometry.right ? "polygon(0 0, 100% 0, 100% 100%)" : "polygon(0 0, 100% 0, 0 100%)";
}

void WriteHitAreaRules(const MenuGeometry& geometry, CodeWriter& out)
{
    const char* clip = TriangleClipPath(geometry);
    out.Line(".$ID$-item");
    out.Line("{");
    out.Line("   pointer-events: auto;");
    out.Line("}");
    // An item's end is a square whose half away from the corner is transparent.
    out.Line(".$ID$-item", geometry.right ? "::before" : "::after");
    out.Line("{");
    out.Line("   clip-path: ", clip, ";");
    out.Line("}");
    // The toggle's icon layer covers the label's square, whose half away from the corner shows the page:
    // the layer, cut to the triangle, is what the pointer meets, and a click on it is a click on the label.
    out.Line(".$ID$-close::before");
    out.Line("{");
    out.Line("   pointer-events: auto;");
    out.Line("   clip-path: ", clip, ";");
    out.Line("}");
}

} // namespace corvane::codegen

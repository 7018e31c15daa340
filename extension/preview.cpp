#include "extension/vantrelextension.h"

#include "text/numbers.h"

#include <array>

namespace corvane::extension {

void CVantrelExtension::Draw(sdk::DrawingSurface& surface, const sdk::Rect& rect)
{
    const std::int32_t L = rect.left;
    const std::int32_t T = rect.top;
    const std::int32_t R = rect.right;
    const std::int32_t B = rect.bottom;

    std::array<sdk::Point, 3> triangle;
    bool knownCorner = true;
    switch (position) {
    case 0:
        triangle = {{{L, T}, {R, T}, {L, B}}};
        break;
    case 1:
        triangle = {{{L, T}, {R, T}, {R, B}}};
        break;
    case 2:
        triangle = {{{L, T}, {R, B}, {L, B}}};
        break;
    case 3:
        triangle = {{{R, T}, {R, B}, {L, B}}};
        break;
    default:
        // Only damaged project data gets here; no corner is right, so none is drawn.
        knownCorner = false;
        break;
    }

    const sdk::ToolHandle outline = surface.CreateInnerOutline(backgroundColor, 1);
    const sdk::ToolHandle fill = surface.CreateSolidFill(backgroundColor);
    if (knownCorner && outline != 0 && fill != 0) {
        const sdk::ToolHandle previousOutline = surface.SelectOutline(outline);
        const sdk::ToolHandle previousFill = surface.SelectFill(fill);
        surface.Polygon(triangle.data(), triangle.size());
        surface.SelectOutline(previousOutline);
        surface.SelectFill(previousFill);
    }
    if (outline != 0) {
        surface.DeleteTool(outline);
    }
    if (fill != 0) {
        surface.DeleteTool(fill);
    }

    const std::int32_t px = text::LeadingInteger(text::PointsToPixels(fontSize));
    const auto w = static_cast<std::int32_t>(px * 1.5);
    // 0.2f lies slightly above 0.2, so the product never falls below w / 5 for multiples of 5.
    const auto h = static_cast<std::int32_t>(static_cast<float>(w) * 0.2f);

    const std::int32_t X = R - w - L;
    const std::int32_t Y = B - w - T;
    // Horizontally the quarter is taken before tripling, vertically after: the two orders differ
    // when the free space is not a multiple of 4, and the design view has always drawn it so.
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    switch (position) {
    case 0:
        dx = X / 4;
        dy = Y / 4;
        break;
    case 1:
        dx = (X / 4) * 3;
        dy = Y / 4;
        break;
    case 2:
        dx = X / 4;
        dy = (Y * 3) / 4;
        break;
    case 3:
        dx = (X / 4) * 3;
        dy = (Y * 3) / 4;
        break;
    default:
        break;
    }

    for (std::int32_t bar = 0; bar < 3; ++bar) {
        const std::int32_t top = T + dy + bar * 2 * h;
        surface.FillRect({L + dx, top, L + dx + w, top + h}, textColor);
    }
}

} // namespace corvane::extension

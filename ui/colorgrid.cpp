/*
 * Works out where the pop-up's parts lie and which entry a key or a point leads to, with plain
 * integers and no widget. LayOutPopup turns the metrics into a PopupLayout, and CellRect and
 * EntryAt both read it, so drawing and hit testing agree on the same cells. The functions hold no
 * state.
 */
#include "ui/colorgrid.h"

#include "ui/dpi.h"
#include "ui/namedcolors.h"

namespace corvane::ui {

int MoveHighlight(int current, GridKey key)
{
    if (current == kNoEntry)
        return kCustomBox;
    // The box follows cell 139 and precedes cell 0, so Down and Right go to 0 while Up and Left go
    // to 139.
    if (current == kCustomBox)
        return key == GridKey::Down || key == GridKey::Right ? 0 : kCustomBox - 1;

    int next = current;
    switch (key) {
    case GridKey::Down:
        next = current + kGridColumns;
        break;
    case GridKey::Up:
        next = current - kGridColumns;
        break;
    case GridKey::Right:
        next = current + 1;
        break;
    case GridKey::Left:
        next = current - 1;
        break;
    }
    // Right from 13 gives 14, the start of the next row; Down from 130 gives 144 and Up from 5
    // gives -9, and both become the box.
    return next < 0 || next >= kCustomBox ? kCustomBox : next;
}

int ChosenEntry(sdk::Color start)
{
    for (std::size_t i = 0; i < NamedColors.size(); ++i) {
        if (NamedColors[i].value == start)
            return static_cast<int>(i);
    }
    return kCustomBox;
}

PopupLayout LayOutPopup(int edge, int dpi, int textWidth, int textHeight)
{
    PopupLayout layout;
    const int m = ScaleForDpi(edge, dpi);
    int c = ScaleForDpi(18, dpi);
    // Keep room for a swatch of at least five pixels inside the cell's margins.
    if (c - 2 * m - ScaleForDpi(2, dpi) < ScaleForDpi(5, dpi))
        c = ScaleForDpi(5, dpi) + ScaleForDpi(2, dpi) + 2 * m;
    layout.margin = m;
    layout.cell = c;
    layout.width = kGridColumns * c + 2 * m;
    layout.height = kGridRows * c + 2 * m;

    const int boxHeight = textHeight + 4 * m + ScaleForDpi(2, dpi);
    if (textWidth + 2 * m > layout.width)
        layout.width = textWidth + 2 * m;
    // Without scaling, edge 1 and text height 16 give cells of 18, a grid bottom of 182 and a box
    // from 182 to 204 in a height of 207. QRect's corners are inclusive, hence the -1.
    const int gridBottom = kGridRows * c + 2 * m;
    layout.customBox =
        QRect(QPoint(m, gridBottom), QPoint(layout.width - m - 1, gridBottom + m + boxHeight - 1));
    layout.height += boxHeight + 3 * m;
    return layout;
}

QRect CellRect(const PopupLayout& layout, int index)
{
    const int row = index / kGridColumns;
    const int column = index % kGridColumns;
    return QRect(column * layout.cell + layout.margin, row * layout.cell + layout.margin, layout.cell,
                 layout.cell);
}

int EntryAt(const PopupLayout& layout, QPoint point)
{
    const QRect grid(layout.margin, layout.margin, kGridColumns * layout.cell, kGridRows * layout.cell);
    // This test must come before the divisions: they truncate toward zero, so a point in the left
    // margin would count as column 0.
    if (grid.contains(point)) {
        const int column = (point.x() - layout.margin) / layout.cell;
        const int row = (point.y() - layout.margin) / layout.cell;
        return row * kGridColumns + column;
    }
    if (layout.customBox.contains(point))
        return kCustomBox;
    return kNoEntry;
}

QPoint PlacePopup(QPoint topLeft, QSize size, const QRect& screen, int buttonHeight)
{
    QPoint place = topLeft;
    const int screenRight = screen.x() + screen.width();
    const int screenBottom = screen.y() + screen.height();
    if (place.x() + size.width() > screenRight)
        place.setX(screenRight - size.width());
    // Tested after the right edge, so a pop-up wider than the screen keeps its left side visible.
    if (place.x() < screen.x())
        place.setX(screen.x());
    if (place.y() + size.height() > screenBottom)
        place.setY(place.y() - size.height() - buttonHeight);
    return place;
}

} // namespace corvane::ui

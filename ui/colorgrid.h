#pragma once

#include "sdk/types.h"

#include <QPoint>
#include <QRect>

// The colour pop-up's geometry and keyboard rules, apart from the widget so that they can be checked
// without a window.
namespace corvane::ui {

inline constexpr int kGridColumns = 14;
inline constexpr int kGridRows = 10;
// Entries are the cell indexes 0 to 139 in table order, this value for the "More Colors..." box,
// and kNoEntry when nothing is highlighted.
inline constexpr int kCustomBox = kGridColumns * kGridRows;
inline constexpr int kNoEntry = -1;

enum class GridKey
{
    Down,
    Up,
    Right,
    Left
};

// The entry highlighted after key is pressed while current is highlighted. The custom box sits
// both before the first cell and after the last one, so every move from an edge lands on it.
int MoveHighlight(int current, GridKey key);

// The first cell whose colour equals start exactly, or kCustomBox when none does.
int ChosenEntry(sdk::Color start);

// Pixel geometry of the pop-up in its own coordinates.
struct PopupLayout
{
    int margin = 0;
    int cell = 0;
    int width = 0;
    int height = 0;
    QRect customBox;
};

// Lays out the grid and the custom box for the edge metric, the screen resolution and the size of
// the custom box's caption in the message font.
PopupLayout LayOutPopup(int edge, int dpi, int textWidth, int textHeight);

// The c by c square of a cell.
QRect CellRect(const PopupLayout& layout, int index);

// The cell or custom box under point, or kNoEntry for the margins and the gap between grid and box.
int EntryAt(const PopupLayout& layout, QPoint point);

// Where a window of size opened at topLeft goes so that it stays on screen: pushed left off the right
// edge, right off the left edge, and flipped above the button when it would run off the bottom.
QPoint PlacePopup(QPoint topLeft, QSize size, const QRect& screen, int buttonHeight);

} // namespace corvane::ui

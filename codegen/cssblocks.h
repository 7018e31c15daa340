#pragma once

#include "codegen/codewriter.h"
#include "codegen/menulayout.h"
#include "codegen/stylesettings.h"
#include "model/menuitem.h"

// The blocks of the menu's style sheet, in the order GetCSS writes them. Each appends whole rules.
namespace corvane::codegen {

using sdk::Color;

// Blocks 1 to 6: box sizing, container, checkbox, link colours, item icon width, item base rule.
void WriteBoxSizingRule(CodeWriter& out);
void WriteContainerRule(const StyleSettings& style, CodeWriter& out);
void WriteCheckboxRule(CodeWriter& out);
void WriteLinkColourRules(const StyleSettings& style, CodeWriter& out);
void WriteItemIconWidthRule(CodeWriter& out);
void WriteItemBaseRule(const StyleSettings& style, CodeWriter& out);

// Block 7: width, colour, triangle end and hover colours of every top-level item.
void WriteItemRules(const StyleSettings& style, const model::MenuItemList& items,
                    const MenuGeometry& geometry, CodeWriter& out);
// Whole lines of what a CodeWriter holds, [begin, end) in characters.
struct LineRange
{
    std::size_t begin = 0;
    std::size_t end = 0;
};

// Block 8: the toggle label, its icon layer and its triangle. Fills in the toggle's border width
// everywhere in what out holds so far but itemRules, the lines of block 7, which cannot hold it.
void WriteToggleRules(const StyleSettings& style, const MenuGeometry& geometry, LineRange itemRules,
                      CodeWriter& out);
// Block 9: items pushed out while the checkbox is checked, the last item leaving first.
void WriteClosedItemRules(const StyleSettings& style, const MenuGeometry& geometry, CodeWriter& out);
// Block 10: the toggle moved into the corner and showing three bars while closed, and its hover fill.
void WriteClosedToggleRules(const StyleSettings& style, const MenuGeometry& geometry, CodeWriter& out);
// Block 11: items slid in one after the other while the checkbox is not checked.
void WriteOpenItemRules(const StyleSettings& style, const MenuGeometry& geometry, CodeWriter& out);
// Block 12: the toggle back in its place in the column.
void WriteOpenToggleRule(const StyleSettings& style, const MenuGeometry& geometry, CodeWriter& out);

// After the icon rules (GetIconCSS, which follow block 12), for the checkbox's menu: the pointer reaches
// the toggle's triangle and the items, and passes through the rest of the container's box to the page
// beneath.
void WriteHitAreaRules(const MenuGeometry& geometry, CodeWriter& out);
// And the checkbox's focus ring, drawn on the toggle.
void WriteCheckboxFocusRules(CodeWriter& out);
// Both menus: open and close at once where the visitor asks for reduced motion, and leave the menu out
// of print.
void WriteReducedMotionRule(CodeWriter& out);
void WritePrintRule(const MenuGeometry& geometry, CodeWriter& out);
// The visible half of a square drawn by borders with two transparent sides, and a pixel around it, as a
// clip-path value.
const char* TriangleClipPath(const MenuGeometry& geometry);

// --- The popover button's menu only ---
// In place of block 3: the popover list fixed in its corner, never past the window, and the button
// reset to its triangle.
void WritePopoverListRules(const StyleSettings& style, const MenuGeometry& geometry, CodeWriter& out);
// After the icon rules: the items' entry, the rules that make the menu fit the window, the focus rings,
// the current page's marker, then reduced motion, forced colours, print, and engines without popovers.
void WriteAccessibleRules(const MenuGeometry& geometry, CodeWriter& out);
// Parts of it: the toggle's focus ring, and the toggle's and items' rules in forced colours.
void WriteToggleFocusRules(CodeWriter& out);
void WriteForcedColourToggleRules(const MenuGeometry& geometry, CodeWriter& out);
void WriteForcedColourItemRules(const MenuGeometry& geometry, CodeWriter& out);
// The toggle's side, in the button's and in the list's font size: its size, or 40% of the window's
// smaller side where that is less.
String ToggleExtent(const MenuGeometry& geometry);
String ListToggleExtent(const MenuGeometry& geometry);
// The checkbox's toggle side in em of its own font size, as the rules that fit the menu to the window
// write it: no number ("nan") and a side below 0 count as 0.
float FittedToggleSize(const MenuGeometry& geometry);
// The open list's greatest height: the window's height without the toggle, cut down to whole items
// (2.4em each, itemHeight in the font size of where it is used) so that keyboard focus never meets a
// link half shown; less than one item's room is used as it is.
String ListHeightLimit(const String& toggleExtent, const String& itemHeight);
// The icon's 1.5em as a percentage of the toggle's side, so that it shrinks with a capped toggle.
String IconShare(const MenuGeometry& geometry);

// The colours of a square end drawn by borders: colour, and transparent on the two sides away from the
// corner, which leaves the triangle (the items' ends and the toggle alike).
void WriteTriangleColours(const char* colour, const MenuGeometry& geometry, CodeWriter& out);

// The declaration that puts an item in its hidden place, with its triangle end outside the window.
const char* HiddenItemTransform(const MenuGeometry& geometry);

// The text of a single-precision value with two decimals at most (see TwoDecimals).
sdk::String DecimalText(float value);

} // namespace corvane::codegen

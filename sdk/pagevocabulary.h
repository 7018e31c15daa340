#pragma once

#include "sdk/types.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// The vocabulary of the page the module writes: the class names and ids of its markup, how its items are
// numbered and selected, which rule of its style sheet holds which colour and size, and the conditions
// its conditional rules stand under. The page code writes with these, and the host's check reads the page
// back with them, so that neither restates the other. "$ID$" stands for the object's identifier, which
// the host fills in.
namespace corvane::sdk::page {

// Fixed text that can be joined with other fixed text at compile time.
template <std::size_t N> struct Literal
{
    char text[N]{};

    constexpr Literal(const char (&from)[N]) { std::copy_n(from, N, text); }
    constexpr Literal() = default;
    constexpr operator std::string_view() const { return {text, N - 1}; }
    constexpr std::string_view View() const { return *this; }
};

// The parts one after the other.
template <std::size_t... N> constexpr auto Join(const Literal<N>&... parts)
{
    Literal<(N + ...) - sizeof...(N) + 1> joined;
    char* at = joined.text;
    ((at = std::copy_n(parts.text, N - 1, at)), ...);
    return joined;
}

// The same text in UTF-16, the module's own text.
template <std::size_t N> struct WideLiteral
{
    char16_t text[N]{};

    constexpr operator std::u16string_view() const { return {text, N - 1}; }
};

template <std::size_t N> constexpr WideLiteral<N> Wide(const Literal<N>& ascii)
{
    WideLiteral<N> wide;
    std::copy_n(ascii.text, N, wide.text);
    return wide;
}

// --- Class names and ids, as selectors; NameOf gives the name the markup writes.

// The object's identifier, which the host puts in place of this text: every class name and id of the
// menu starts with it.
inline constexpr Literal kIdentifier = "$ID$";
// The nav element that holds the menu; the isolated menu's element has the same name as its id.
inline constexpr auto kMenu = Join(Literal("."), kIdentifier);
inline constexpr auto kMenuId = Join(Literal("#"), kIdentifier);
// Each item's link.
inline constexpr auto kItem = Join(kMenu, Literal("-item"));
// The toggle: the checkbox's label, or the popover list's button.
inline constexpr auto kToggle = Join(kMenu, Literal("-close"));
// The checkbox that holds the open or closed state; checked means closed.
inline constexpr auto kCheckbox = Join(kMenuId, Literal("-button"));
inline constexpr Literal kCheckboxElement = "input[type=checkbox]";
// The popover list of the accessible menu, its id and its class.
inline constexpr auto kList = Join(kMenu, Literal("-list"));
// The popover button's triangle, the part of its square that takes the pointer.
inline constexpr auto kShape = Join(kMenu, Literal("-shape"));
// An inline SVG icon.
inline constexpr auto kIcon = Join(kMenu, Literal("-icon"));
// The text of an item.
inline constexpr Literal kLabel = ".label";
// The animation that slides the accessible menu's items in as its list opens.
inline constexpr auto kSlideIn = Join(kIdentifier, Literal("-slide-in"));
// Each item's link has a second class: this and the item's 1-based number, "icon1" for the first. No rule
// of the style sheet selects it.
inline constexpr Literal kItemNumberClass = "icon";

// The name a class or id selector selects: "$ID$-item" for ".$ID$-item".
template <std::size_t N> constexpr Literal<N - 1> NameOf(const Literal<N>& selector)
{
    Literal<N - 1> name;
    std::copy_n(selector.text + 1, N - 1, name.text);
    return name;
}

// --- Corners and how the menu toggles.

// Corners 1 and 3; any other position is laid out as a left corner.
constexpr bool IsRightCorner(std::int32_t position)
{
    return position == 1 || position == 3;
}

// Corners 2 and 3; any other position is laid out as a top corner, toggle label last.
constexpr bool IsBottomCorner(std::int32_t position)
{
    return position == 2 || position == 3;
}

// How the menu opens and closes, and so which elements the markup holds and what the style sheet selects.
enum class ToggleMechanism
{
    // A hidden checkbox, checked while closed, whose label is the toggle; the items are links among the
    // nav element's children.
    Checkbox,
    // A button that shows a popover list, one link in each of its list items. The engine gives it its
    // expanded state, Escape and light dismiss; the accessible menu uses it.
    PopoverButton,
};

// The accessible menu (the option "accessible") has the popover button.
constexpr ToggleMechanism MechanismOf(bool accessible)
{
    return accessible ? ToggleMechanism::PopoverButton : ToggleMechanism::Checkbox;
}

// --- The items: numbering and selectors.

// The 1-based child number of the item with 0-based index inside the nav element: the checkbox comes
// first, and in the bottom corners the toggle label before the items.
constexpr std::int64_t ChildNumber(std::int32_t position, std::size_t index)
{
    return static_cast<std::int64_t>(index) + (IsBottomCorner(position) ? 3 : 2);
}

// An item's selector as it is written: fixed text, a number, fixed text. Built for each item's rules, so
// it is kept in parts rather than made into a string.
struct ItemSelectorText
{
    std::string_view before;
    std::int64_t number = 0;
    std::string_view after;
};

namespace detail {
inline constexpr Literal kChild = ":nth-child(";
inline constexpr Literal kClose = ")";
inline constexpr auto kChecked = Join(kCheckboxElement, Literal(":checked ~ "));
inline constexpr auto kUnchecked = Join(kCheckboxElement, Literal(":not(:checked) ~ "));
inline constexpr Literal kListItem = " > li:nth-child(";
inline constexpr auto kListItemEnd = Join(Literal(") > "), kItem);
inline constexpr auto kItemChild = Join(kItem, kChild);
inline constexpr auto kClosedItemChild = Join(kChecked, kItem, kChild);
inline constexpr auto kOpenItemChild = Join(kUnchecked, kItem, kChild);
inline constexpr auto kListChild = Join(kList, kListItem);
inline constexpr auto kClosedListChild = Join(kList, Literal(":not(:popover-open)"), kListItem);
inline constexpr auto kOpenListChild = Join(kList, Literal(":popover-open"), kListItem);
inline constexpr auto kAnyItem = Join(kMenu, Literal(" > "), kItem);
inline constexpr auto kAnyListItem = Join(kList, Literal(" > li > "), kItem);
inline constexpr auto kClosedToggle = Join(kChecked, kToggle);
inline constexpr auto kOpenToggle = Join(kUnchecked, kToggle);
inline constexpr auto kClosedButton = Join(kMenu, Literal(":not(:has(:popover-open)) > "), kToggle);
inline constexpr auto kOpenButton = Join(kMenu, Literal(":has(:popover-open) > "), kToggle);
} // namespace detail

// The item with 0-based index, in any state: its link element, ready for a pseudo-class or element.
constexpr ItemSelectorText ItemSelector(ToggleMechanism mechanism, std::int32_t position, std::size_t index)
{
    if (mechanism == ToggleMechanism::Checkbox) {
        return {detail::kItemChild, ChildNumber(position, index), detail::kClose};
    }
    return {detail::kListChild, static_cast<std::int64_t>(index) + 1, detail::kListItemEnd};
}

// The same item while the menu is closed (or closing), and while it is open.
constexpr ItemSelectorText ClosedItemSelector(ToggleMechanism mechanism, std::int32_t position,
                                              std::size_t index)
{
    if (mechanism == ToggleMechanism::Checkbox) {
        return {detail::kClosedItemChild, ChildNumber(position, index), detail::kClose};
    }
    return {detail::kClosedListChild, static_cast<std::int64_t>(index) + 1, detail::kListItemEnd};
}

constexpr ItemSelectorText OpenItemSelector(ToggleMechanism mechanism, std::int32_t position,
                                            std::size_t index)
{
    if (mechanism == ToggleMechanism::Checkbox) {
        return {detail::kOpenItemChild, ChildNumber(position, index), detail::kClose};
    }
    return {detail::kOpenListChild, static_cast<std::int64_t>(index) + 1, detail::kListItemEnd};
}

// The levels of the item tree the page shows: the top-level items. Sub-items are stored, counted as links
// and their files published, but not written.
inline constexpr std::size_t kShownLevels = 1;

// The item at a place in the item tree (its 0-based index in each list, the top level first), or
// nothing when the page does not show it.
constexpr std::optional<ItemSelectorText> ShownItemSelector(ToggleMechanism mechanism, std::int32_t position,
                                                            std::span<const std::size_t> place)
{
    static_assert(kShownLevels == 1, "a page that shows sub-items gives them selectors of their own here");
    if (place.size() != kShownLevels) {
        return std::nullopt;
    }
    return ItemSelector(mechanism, position, place[0]);
}

// Every item at once.
constexpr std::string_view AnyItemSelector(ToggleMechanism mechanism)
{
    return mechanism == ToggleMechanism::Checkbox ? detail::kAnyItem.View() : detail::kAnyListItem.View();
}

// --- The toggle.

// The toggle while the menu is closed, and while it is open. Checked means closed, as it always has.
constexpr std::string_view ClosedToggleSelector(ToggleMechanism mechanism)
{
    return mechanism == ToggleMechanism::Checkbox ? detail::kClosedToggle.View()
                                                  : detail::kClosedButton.View();
}

constexpr std::string_view OpenToggleSelector(ToggleMechanism mechanism)
{
    return mechanism == ToggleMechanism::Checkbox ? detail::kOpenToggle.View() : detail::kOpenButton.View();
}

// --- Which rule holds which colour and size.

// A value of the style sheet: the property of the rule with the selector.
struct RuleValue
{
    std::string_view selector;
    std::string_view property;
};

inline constexpr Literal kHover = ":hover";
inline constexpr Literal kBefore = "::before";
inline constexpr Literal kAfter = "::after";

namespace detail {
inline constexpr auto kLinks = Join(kMenu, Literal(" a"));
inline constexpr auto kHoveredLinks = Join(kLinks, kHover);
inline constexpr auto kToggleIcon = Join(kToggle, kBefore);
inline constexpr auto kHoveredToggleIcon = Join(kToggle, kHover, kBefore);
inline constexpr auto kToggleTriangle = Join(kToggle, kAfter);
inline constexpr auto kHoveredToggleTriangle = Join(kToggle, kHover, kAfter);
} // namespace detail

// The rule of the links' colours: the text colour (textColor), and under the pointer textHoverColor.
inline constexpr RuleValue kTextColour{detail::kLinks, "color"};
inline constexpr RuleValue kTextHoverColour{detail::kHoveredLinks, "color"};
// The menu's font size, in px (or rem in the accessible menu); the items' sizes are em of it.
inline constexpr RuleValue kMenuFontSize{kMenu, "font-size"};
// The stacking order, the leading integer of zIndex; missing for an empty zIndex.
inline constexpr RuleValue kStackingOrder{kMenu, "z-index"};
// The items' font size in em of the menu's, and the room an item keeps beside its triangle end: as
// "calc(100vw - Nem)" in em of the item's font size, or "100%" of the menu's width inside the room the
// menu keeps beside its items (MenuSideRoom). Each item is kItemHeight tall, in em of its font size.
inline constexpr RuleValue kItemFontSize{kItem, "font-size"};
inline constexpr RuleValue kItemWidthLimit{kItem, "max-width"};
inline constexpr RuleValue kItemHeight{kItem, "height"};

// The room the checkbox's menu keeps beside its items for their triangle ends, on the side away from its
// corner, in em of the menu's font size.
constexpr RuleValue MenuSideRoom(bool rightCorner)
{
    return {kMenu, rightCorner ? "padding-left" : "padding-right"};
}

// The toggle's font size in em of the menu's, and its height in em of its own.
inline constexpr RuleValue kToggleFontSize{kToggle, "font-size"};
inline constexpr RuleValue kToggleHeight{kToggle, "height"};
// Each item's own rule (ItemSelector) holds its width, in em of its font size, and its colour; followed
// by kHover it holds the colour under the pointer (HoverColor of the item's colour).
inline constexpr std::string_view kItemWidth = "width";
inline constexpr std::string_view kItemColour = "background-color";
// The toggle's icon, an SVG data URL filled with the text colour ("fill='%23RRGGBB'"), and its triangle,
// a border in the background colour; under the pointer the text hover colour and HoverColor of the
// background colour.
inline constexpr RuleValue kToggleIcon{detail::kToggleIcon, "background-image"};
inline constexpr RuleValue kToggleHoverIcon{detail::kHoveredToggleIcon, "background-image"};
inline constexpr RuleValue kToggleTriangle{detail::kToggleTriangle, "border"};
inline constexpr RuleValue kToggleHoverTriangle{detail::kHoveredToggleTriangle, "border"};

// The darker colour an item or the toggle's triangle takes under the pointer: every channel times
// 192/255, remainder dropped.
constexpr Color HoverColor(Color color)
{
    Color hover = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        hover |= (((color >> shift) & 0xFF) * 192 / 255) << shift;
    }
    return hover;
}

// The colours of the toggle's parts, at rest and under the pointer.
struct ToggleColours
{
    Color icon = 0;
    Color triangle = 0;
    Color hoverIcon = 0;
    Color hoverTriangle = 0;
};

template <class Settings> constexpr ToggleColours ToggleColoursOf(const Settings& settings)
{
    return {settings.textColor, settings.backgroundColor, settings.textHoverColor,
            HoverColor(settings.backgroundColor)};
}

// --- Conditional rules.

// The at-rules the style sheet writes, each before a block of rules that apply only under it.
inline constexpr Literal kReducedMotion = "@media (prefers-reduced-motion: reduce)";
inline constexpr Literal kForcedColours = "@media (forced-colors: active)";
inline constexpr Literal kPrint = "@media print";
inline constexpr Literal kWithoutPopovers = "@supports not selector(:popover-open)";

// Whether rules under the at-rule (its prelude, as written before its block) shape the menu on a screen
// in the page's own colours: the rules for forced colours take the system's colours, and the page on
// paper has no menu.
constexpr bool OnScreenInPageColours(std::string_view atRule)
{
    return atRule != kForcedColours.View() && atRule != kPrint.View();
}

} // namespace corvane::sdk::page

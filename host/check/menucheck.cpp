/*
 * Turns a menu, its style sheet and optionally the site's pages into a list of findings, each with
 * a rule name, a message and, where one is known, a fix. CheckMenu parses the style sheet once
 * into an index, lists the items the page shows, runs the checks of the whole menu, then those of
 * each item in display order, and ends with the toggle. The helpers append to one shared vector
 * and leave the item path empty; CheckMenu stamps it on each item's findings afterwards.
 * Summarised then works on that finished list: it relies on those paths and on an item's findings
 * lying side by side to fold repeated contrast and empty-link findings into one each.
 */
#include "host/check/menucheck.h"

#include "host/check/colourfix.h"
#include "host/check/decimaltext.h"
#include "host/check/finding.h"
#include "host/check/labelwidths.h"
#include "host/check/markupcheck.h"
#include "host/check/stylesheetrules.h"
#include "host/publish/smartlinks.h"
#include "sdk/asciitext.h"
#include "sdk/colortext.h"
#include "sdk/contrast.h"
#include "sdk/itemtree.h"
#include "sdk/pagevocabulary.h"
#include "sdk/stylenumbers.h"
#include "sdk/textcodec.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <tuple>

namespace corvane::host {

namespace {

// The text size of a browser left as it comes, what 1rem is unless the visitor or the page changes it.
constexpr double kDefaultTextPixels = 16;

// The isolated menu leads every selector with the nav element's id: "#$ID$" joined to a selector that
// starts with the nav element's class, "#$ID$ " before any other. Without it the rules read as those of
// the menu that is not isolated.
std::vector<StyleRule> ReadMenuRules(const std::string& styleSheet)
{
    constexpr std::string_view kScope = sdk::page::kMenuId;
    std::vector<StyleRule> rules = ReadStyleRules(styleSheet);
    // The rules of at-rules count as well, but for the system's forced colours and the printed page.
    std::erase_if(rules, [](const StyleRule& rule) {
        // One at-rule in the chain that fails the test drops the rule, even when the others pass.
        // A rule outside at-rules has an empty chain, for which all_of is true, so it stays.
        return !std::all_of(rule.atRules.begin(), rule.atRules.end(), sdk::page::OnScreenInPageColours);
    });
    for (StyleRule& rule : rules) {
        // Each selector of a list, at the start and after each ", ".
        std::string& selector = rule.selector;
        std::size_t at = 0;
        while (true) {
            // With the id in front, "#$ID$.nav" becomes ".nav" and "#$ID$ .item" becomes ".item":
            // in the second form the space after the id goes too, or the selector would start with
            // a blank and match no lookup.
            if (selector.compare(at, kScope.size(), kScope) == 0) {
                const bool joined = selector.compare(at + kScope.size(), 1, ".") == 0;
                selector.erase(at, kScope.size() + (joined ? 0 : 1));
            }
            // The search goes on from the start of the selector just shortened. The erase moved
            // the text behind it to the left, so a position worked out before the erase would be
            // too far on.
            at = selector.find(", ", at);
            if (at == std::string::npos) {
                break;
            }
            at += 2;
        }
    }
    return rules;
}

// Text quoted for one line of output: quotes, backslashes and control characters escaped.
std::string Quoted(const std::string& text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            // Four characters and the terminating null, as in "\x1F", fit in the eight. The casts
            // to unsigned char matter where char is signed: without them the bytes of UTF-8
            // letters would count as negative, so below 0x20, and be escaped.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(c));
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

// Non-text contrast: the icon against the triangle, the triangle against a white page.
void CheckToggle(const sdk::page::ToggleColours& toggle, std::vector<Finding>& findings)
{
    // Adds a finding when the two colours fall short of the minimum for graphics; a ratio exactly
    // at the minimum passes. The item stays empty, as the toggle belongs to the whole menu.
    const auto check = [&](const std::string& what, sdk::Color first, const std::string& on,
                           sdk::Color second) {
        const double ratio = sdk::ContrastRatio(first, second);
        if (ratio < sdk::kMinimumGraphicsContrast) {
            findings.push_back({"", "toggle", "toggle-contrast",
                                what + " " + sdk::ColorToHex(first) + " on " + on + " " +
                                    sdk::ColorToHex(second) + " has a contrast of " +
                                    sdk::ContrastRatioText(ratio) + ", below 3:1"});
        }
    };
    check("icon colour", toggle.icon, "triangle colour", toggle.triangle);
    check("icon hover colour", toggle.hoverIcon, "triangle hover colour", toggle.hoverTriangle);
    check("triangle colour", toggle.triangle, "a white page", 0xFFFFFF);
    // When both states share one triangle colour, the check above has already weighed it against
    // white, and a second finding would say the same thing again.
    if (toggle.hoverTriangle != toggle.triangle) {
        check("triangle hover colour", toggle.hoverTriangle, "a white page", 0xFFFFFF);
    }
}

// Adds one finding when the text falls below the minimum contrast; a ratio exactly at it passes.
// The fix is left empty here because one item colour has to satisfy both the plain and the hover
// check, so CheckMenu looks for it once both have run.
void CheckContrast(const char* rule, const char* what, sdk::Color foreground, const char* on,
                   sdk::Color background, const std::string& name, std::vector<Finding>& findings)
{
    const double ratio = sdk::ContrastRatio(foreground, background);
    if (ratio < sdk::kMinimumTextContrast) {
        findings.push_back({"", name, rule,
                            std::string(what) + " " + sdk::ColorToHex(foreground) + " on " + on + " " +
                                sdk::ColorToHex(background) + " has a contrast of " +
                                sdk::ContrastRatioText(ratio) + ", below 4.5:1"});
    }
}

// The item colour nearest to the item's, of its hue, on which both the text and, under the pointer, the
// text hover colour reach 4.5:1.
std::optional<sdk::Color> PassingItemColour(const MenuUnderCheck& menu, sdk::Color color)
{
    // Remembered by the colours, as a large menu repeats a few item colours many times over and each
    // search weighs hundreds of shades.
    thread_local std::map<std::tuple<sdk::Color, sdk::Color, sdk::Color>, std::optional<sdk::Color>> found;
    // The answer depends on the two text colours as well as on the item colour, so all three form
    // the key; with the item colour alone, a menu with other text colours would get a stale
    // answer. The map is per thread, so it needs no lock.
    const auto key = std::tuple(menu.state.textColor, menu.state.textHoverColor, color);
    if (const auto known = found.find(key); known != found.end()) {
        return known->second;
    }
    // Bounds the memory of a long-running thread. Results are handed out by value, so clearing the
    // map takes nothing from earlier callers; it only costs new searches.
    if (found.size() >= 4096) {
        found.clear();
    }
    // A search that finds no colour is stored as well, as an empty optional, so it is not repeated
    // for the next item of that colour. The hover background is derived anew from each candidate,
    // because changing the item colour changes the hover colour with it.
    return found[key] = NearestColourThat(color, [&](sdk::Color candidate) {
               return sdk::ContrastRatio(menu.state.textColor, candidate) >= sdk::kMinimumTextContrast &&
                      sdk::ContrastRatio(menu.state.textHoverColor, sdk::page::HoverColor(candidate)) >=
                          sdk::kMinimumTextContrast;
           });
}

// Words the suggestion with the contrast that the new colour reaches in both states. Returns an
// empty string when no shade of the hue serves both texts, and the findings then carry no fix.
std::string ItemColourFix(const MenuUnderCheck& menu, sdk::Color color)
{
    const std::optional<sdk::Color> fixed = PassingItemColour(menu, color);
    if (!fixed) {
        return {};
    }
    return "the item colour " + sdk::ColorToHex(*fixed) + " passes (" +
           sdk::ContrastRatioText(sdk::ContrastRatio(menu.state.textColor, *fixed)) + ", under the pointer " +
           sdk::ContrastRatioText(
               sdk::ContrastRatio(menu.state.textHoverColor, sdk::page::HoverColor(*fixed))) +
           ")";
}

// "1, 2 and 3".
std::string Listed(const std::vector<std::string>& parts)
{
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The test for the first part comes before the one for the last, so a single part gets no
        // " and " in front. No parts give an empty string.
        text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    }
    return text;
}

// Whether one letter added, dropped, changed or two swapped make a into b.
bool OneEditApart(std::string_view a, std::string_view b)
{
    // From here on a is the shorter or of equal length, so one branch covers both a letter added
    // and a letter dropped, and b[i] is in range wherever a[i] is.
    if (a.size() > b.size()) {
        std::swap(a, b);
    }
    if (b.size() - a.size() > 1) {
        return false;
    }
    std::size_t i = 0;
    while (i < a.size() && a[i] == b[i]) {
        ++i;
    }
    // The extra letter of b must sit at the first difference. "htp" and "http" differ at index 2;
    // skipping b's letter there leaves "p" on both sides, so they are one edit apart.
    if (a.size() < b.size()) {
        return a.substr(i) == b.substr(i + 1);
    }
    // Same length and no difference means equal strings. That is no edit at all, so a name is not
    // offered as a correction of itself.
    if (i == a.size()) {
        return false;
    }
    // Either the rest after the differing letter agrees (one changed), or the two letters are
    // crossed and the rest after them agrees: "mialto" and "mailto" cross at indexes 1 and 2 and
    // share "lto". The bound on i + 1 keeps the second test inside both strings.
    return a.substr(i + 1) == b.substr(i + 1) ||
           (i + 1 < a.size() && a[i] == b[i + 1] && a[i + 1] == b[i] && a.substr(i + 2) == b.substr(i + 2));
}

// The first of names that one letter added, dropped, changed or two swapped make of name, or that
// ends in the same file name, as "did you mean ...?"; empty for none.
template <class Names, class NameOf>
std::string DidYouMean(const std::string& name, const Names& names, NameOf nameOf)
{
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name counts as the
    // file name.
    const auto fileName = [](const std::string& path) { return path.substr(path.rfind('/') + 1); };
    for (const auto& entry : names) {
        const std::string& candidate = nameOf(entry);
        // The first entry that fits either test wins, in the order of the container, so a match by
        // file name can come before a closer spelling. A path that ends in a slash has an empty
        // file name and is left out of that test, or it would match other paths of that kind.
        if (OneEditApart(name, candidate) ||
            (!fileName(name).empty() && fileName(name) == fileName(candidate))) {
            return "did you mean " + Quoted(candidate) + "?";
        }
    }
    return {};
}

// Checks a link to a project page in two steps, first the page and then its bookmark. An unknown
// page ends the check, since there is no set of bookmarks to look in. Links of other forms are
// passed over; CheckLinkKind looks at those.
void CheckLink(const std::string& url, const SitePages& site, const std::string& name,
               std::vector<Finding>& findings)
{
    // A page of the project is linked by its site-relative address, which holds "./" and no scheme.
    if (url.find(':') != std::string::npos || url.find("./") == std::string::npos) {
        return;
    }
    const std::size_t hash = url.find('#');
    // Without a "#" the count is npos, and the whole address is the page.
    const std::string page = url.substr(0, hash);
    const auto found = site.find(page);
    if (found == site.end()) {
        findings.push_back(
            {"", name, "page-link", "the page link " + Quoted(page) + " is not in the site structure",
             DidYouMean(page, site, [](const auto& entry) -> const std::string& { return entry.first; })});
        return;
    }
    if (hash != std::string::npos) {
        // The lookup is in lower case, so the set of bookmarks must hold lower-case names to be
        // matched. The message still quotes the bookmark as it was written, while the suggestion
        // is sought with the lower-case form.
        if (found->second.count(sdk::LowerAscii(url.substr(hash + 1))) == 0) {
            findings.push_back(
                {"", name, "bookmark",
                 "the page " + Quoted(page) + " has no bookmark " + Quoted(url.substr(hash + 1)),
                 DidYouMean(sdk::LowerAscii(url.substr(hash + 1)), found->second,
                            [](const std::string& bookmark) -> const std::string& { return bookmark; })});
        }
    }
}

// A length of the style sheet in the unit given ("px", "em"), or nothing.
std::optional<double> Length(const std::string* value, std::string_view unit)
{
    // A bare unit such as "px" must fail here: strtod would read the empty text before it as 0 and
    // stop at its end, which the test below would accept.
    if (value == nullptr || value->size() <= unit.size() ||
        value->compare(value->size() - unit.size(), unit.size(), unit) != 0) {
        return std::nullopt;
    }
    const std::string number = value->substr(0, value->size() - unit.size());
    char* end = nullptr;
    const double result = std::strtod(number.c_str(), &end);
    // The whole text before the unit must be a number. This also tells units apart that share an
    // ending: "1.2rem" asked for in "em" leaves "1.2r", strtod stops at the "r", and the result is
    // nothing.
    if (end != number.c_str() + number.size()) {
        return std::nullopt;
    }
    return result;
}

// The longest slide, in whole ms, after which the last of count items is in place within kLongestOpening.
std::int64_t LongestSlide(std::int64_t count)
{
    // Solving count * slide / 2 + slide = limit gives 2 * limit / (count + 2). Halving in whole
    // numbers lets an odd slide exceed that by less than one, so the search starts two above and
    // walks down. With a limit of 1000 ms and 10 items it starts at 168, which needs 10 * 84 + 168
    // = 1008; 167 needs 10 * 83 + 167 = 997 and is returned.
    std::int64_t slide = 2 * kLongestOpening / (count + 2) + 2;
    while (slide > 0 && count * (slide / 2) + slide > kLongestOpening) {
        --slide;
    }
    return slide;
}

// Reports times below zero and an opening that takes too long. itemCount is the number of items
// shown, since hidden ones take no turn in the slide.
void CheckDurations(const MenuUnderCheck& menu, std::size_t itemCount, std::vector<Finding>& findings)
{
    for (const auto& [name, value] : {std::pair<const char*, std::int32_t>("duration", menu.state.duration),
                                      {"hoverTransition", menu.state.hoverTransition}}) {
        if (value < 0) {
            findings.push_back({"", name, "duration",
                                std::to_string(value) + " ms is below 0; the page gets " +
                                    std::to_string(value) + "ms, and browsers drop such a transition",
                                "write 0 for none"});
        }
    }
    // The last item starts half a slide after the one before it and then takes a whole slide.
    const std::int64_t count = std::int64_t(itemCount);
    // The first item already waits half a slide, so the last waits count halves: 5 items at 300 ms
    // start the last after 750 ms and have it in place at 1050 ms. The half is cut to whole ms, as
    // LongestSlide does; the two must agree, or the suggested duration could be reported again.
    // The 64-bit count keeps the product from overflowing 32 bits.
    const std::int64_t start = count * (menu.state.duration / 2);
    const std::int64_t inPlace = start + menu.state.duration;
    // A negative duration already has its finding from the loop above and makes no sense in this
    // sum.
    if (count > 0 && menu.state.duration >= 0 && inPlace > kLongestOpening) {
        findings.push_back({"", "duration", "opening",
                            "the last of the " + std::to_string(count) + " items is in place " +
                                Decimal(double(inPlace) / 1000) +
                                " s after the menu opens (it starts after " + std::to_string(start) +
                                " ms and slides for " + std::to_string(menu.state.duration) +
                                " ms), longer than " + Decimal(kLongestOpening / 1000.0) + " s",
                            "a duration of " + std::to_string(LongestSlide(count)) + " ms brings it within " +
                                Decimal(kLongestOpening / 1000.0) + " s"});
    }
}

// The value the page gives a property of the rules with the selector: the last one declared.
const std::string* ValueOf(const StyleRuleIndex& rules, std::string_view selector, std::string_view property)
{
    // Returns null when no matching rule declares the property, which callers must expect. The
    // result points at a text held elsewhere, so the rules must outlive it.
    const std::string* value = nullptr;
    rules.ForEachSelecting(selector, [&](const StyleRule& rule) {
        if (const std::string* declared = rule.Value(property); declared != nullptr) {
            // A later match replaces an earlier one, and a rule without the property leaves the
            // value alone, so the walk has to go through to the last rule.
            value = declared;
        }
        return true;
    });
    return value;
}

const std::string* ValueOf(const StyleRuleIndex& rules, const sdk::page::RuleValue& value)
{
    return ValueOf(rules, value.selector, value.property);
}

// An item the page shows, with the selector of its own rule.
struct ShownItem
{
    // Borrowed from the menu's item list, so a ShownItem is good only while that menu lives and
    // its items stay unchanged.
    const ProjectItem* item = nullptr;
    // Counted from 0 over the items in walk order, hidden ones included; it is the index into the
    // icon vectors of MenuUnderCheck. Messages show it plus one.
    std::int32_t link = 0;
    std::string path;
    std::string selector;
};

// An item whose link number is not its place (sub-items come before it) is named by that number too, the
// one urls lists and set-url takes.
std::string ItemName(const ShownItem& shown)
{
    // An item at place "2" with link 4 and the text Home is named: item 2 "Home" (link 5). At link
    // 1 the number equals the path, and the part in brackets is left out.
    const std::string text = sdk::ToUtf8(shown.item->text);
    const std::string number = std::to_string(shown.link + 1);
    return "item " + shown.path + (text.empty() ? "" : " " + Quoted(text)) +
           (number == shown.path ? "" : " (link " + number + ")");
}

// Walks the items and keeps those for which the page vocabulary has a selector, given the toggle
// mechanism, the corner and the place; the others are not on the page and get no checks. The walk
// order is kept, and CheckMenu depends on it when it merges in the cut labels.
std::vector<ShownItem> ShownItems(const MenuUnderCheck& menu)
{
    const sdk::page::ToggleMechanism mechanism = sdk::page::MechanismOf(menu.options.accessible);
    std::vector<ShownItem> shown;
    sdk::WalkItems(menu.state.items, [&](const ProjectItem& item, const sdk::ItemPlace& place) {
        if (const auto selector =
                sdk::page::ShownItemSelector(mechanism, menu.state.position, place.position)) {
            shown.push_back({&item, place.link, place.Path(),
                             std::string(selector->before) + std::to_string(selector->number) +
                                 std::string(selector->after)});
        }
    });
    return shown;
}

// The menu's font size in px; the accessible menu's is in rem, which a browser's default text size makes
// 16 px. Nothing when the style sheet gives none.
struct MenuFontSize
{
    double pixels = 0;
    bool rem = false;
};

// Reads the size from the rule that sets it and turns it into px, since the window limits are in
// px.
std::optional<MenuFontSize> ReadMenuFontSize(const StyleRuleIndex& rules)
{
    const std::string* fontSize = ValueOf(rules, sdk::page::kMenuFontSize);
    if (fontSize == nullptr) {
        return std::nullopt;
    }
    // The unit is tried here because the number means something else in rem: 1.25rem is 20 px at
    // the default text size. The flag lets the messages say that the result rests on that default.
    if (const std::optional<double> rem = Length(fontSize, "rem")) {
        return MenuFontSize{*rem * kDefaultTextPixels, true};
    }
    // A size in another unit gives 0 px. The widths and heights computed from it are then 0 as
    // well, and the checks of width and height report nothing instead of guessing.
    return MenuFontSize{Length(fontSize, "px").value_or(0), false};
}

// The room an item keeps beside its triangle end, in px: "calc(100vw - Nem)" in the item's em, or
// "100%" of a menu that keeps the room beside its items in its own em.
std::optional<double> RoomBesideTriangle(const StyleRuleIndex& rules, std::int32_t position,
                                         double fontPixels, double itemPixels)
{
    const std::string* cap = ValueOf(rules, sdk::page::kItemWidthLimit);
    if (cap == nullptr) {
        return std::nullopt;
    }
    // A limit of 100% leaves the room to the menu, on the side of its corner, so the length is in
    // the menu's em and is multiplied by the menu's font size, not by the item's.
    if (*cap == "100%") {
        const std::optional<double> room =
            Length(ValueOf(rules, sdk::page::MenuSideRoom(sdk::page::IsRightCorner(position))), "em");
        return room ? std::optional<double>(*room * fontPixels) : std::nullopt;
    }
    constexpr std::string_view kCapStart = "calc(100vw - ";
    // In "calc(100vw - 3em)" the text between the prefix and the closing bracket is "3em"; with an
    // item font of 20 px that is 60 px. Testing the prefix first means the value is not empty when
    // back() reads its last character. Other forms of the limit give nothing.
    if (cap->rfind(kCapStart, 0) == 0 && cap->back() == ')') {
        const std::string length = cap->substr(kCapStart.size(), cap->size() - kCapStart.size() - 1);
        const std::optional<double> room = Length(&length, "em");
        return room ? std::optional<double>(*room * itemPixels) : std::nullopt;
    }
    return std::nullopt;
}

// The items' widths are in their own em, a share of the menu's font size. The page keeps each item
// inside the window beside its triangle, so the widest items of a staircase too wide for the window are
// cut to one width there.
void CheckStaircase(const StyleRuleIndex& rules, std::int32_t position, const std::vector<ShownItem>& items,
                    std::vector<Finding>& findings)
{
    std::vector<double> widths;
    for (const ShownItem& shown : items) {
        if (const std::optional<double> width =
                Length(ValueOf(rules, shown.selector, sdk::page::kItemWidth), "em")) {
            widths.push_back(*width);
        }
    }
    const std::optional<MenuFontSize> fontSize = ReadMenuFontSize(rules);
    const std::string* itemFontSize = ValueOf(rules, sdk::page::kItemFontSize);
    // An empty list of widths must end the check here, as max_element below would return the end
    // iterator, which may not be dereferenced.
    if (!fontSize || itemFontSize == nullptr || widths.empty()) {
        return;
    }
    const double fontPixels = fontSize->pixels;
    // The item's font size is in em of the menu's: 16 px and 1.25em make 20 px, so an item 15em
    // wide takes 300 px.
    const double itemPixels = fontPixels * Length(itemFontSize, "em").value_or(0);
    const double widest = *std::max_element(widths.begin(), widths.end());
    const std::string at = Decimal(widest * itemPixels) + " px at the menu's font size" +
                           (fontSize->rem ? " and the browser's default text size" : "");
    const std::string window = "a " + Decimal(kNarrowWindowPixels) + " px window";

    // The accessible menu's list holds its items to the same room.
    const std::optional<double> besideTriangle = RoomBesideTriangle(rules, position, fontPixels, itemPixels);
    // Without a known limit no cut width can be worked out, so the widest item is simply held
    // against the whole window.
    if (!besideTriangle) {
        if (widest * itemPixels > kNarrowWindowPixels) {
            findings.push_back(
                {"", "", "width",
                 "the widest item is " + Decimal(widest) + "em, " + at + ", wider than " + window});
        }
        return;
    }
    const double room = kNarrowWindowPixels - *besideTriangle;
    // The margin of 0.005 px absorbs rounding in the products, so an item exactly as wide as the
    // room is not counted as cut. For example, a 320 px window with 60 px kept beside the triangle
    // holds 260 px, and an item of 300 px is cut.
    const auto cut = std::count_if(widths.begin(), widths.end(),
                                   [&](double width) { return width * itemPixels > room + 0.005; });
    if (cut == 0) {
        return;
    }
    findings.push_back(
        {"", "", "width",
         "the widest item is " + Decimal(widest) + "em, " + at + ": " + window + " holds items of up to " +
             Decimal(room) + " px beside their triangles, so " +
             (cut == 1 ? std::string("the widest is cut to that width, and its step is shorter")
                       : "the " + std::to_string(cut) +
                             " widest are cut to that width and stand level instead of stepping")});
}

// The items and the toggle of the open menu stand in one column; a window too short for it shows the
// items that fit beside the toggle, and the others scroll into view.
void CheckHeight(const StyleRuleIndex& rules, std::size_t itemCount, std::vector<Finding>& findings)
{
    // Five values of the style sheet enter the sum, and with one of them missing there is no
    // height to report.
    const std::optional<MenuFontSize> fontSize = ReadMenuFontSize(rules);
    const std::optional<double> itemFont = Length(ValueOf(rules, sdk::page::kItemFontSize), "em");
    const std::optional<double> itemHeight = Length(ValueOf(rules, sdk::page::kItemHeight), "em");
    const std::optional<double> toggleFont = Length(ValueOf(rules, sdk::page::kToggleFontSize), "em");
    const std::optional<double> toggleHeight = Length(ValueOf(rules, sdk::page::kToggleHeight), "em");
    if (!fontSize || !itemFont || !itemHeight || !toggleFont || !toggleHeight || itemCount == 0) {
        return;
    }
    // Each height is in the em of its own element, whose font is in turn a share of the menu's:
    // 2em * 1.25em * 16 px make 40 px.
    const double item = *itemHeight * *itemFont * fontSize->pixels;
    const double toggle = *toggleHeight * *toggleFont * fontSize->pixels;
    const double column = double(itemCount) * item + toggle;
    // The test of item also guards the division below against a height of zero.
    if (item <= 0 || column <= kShortWindowPixels + 0.005) {
        return;
    }
    // The toggle takes its room first: in a 500 px window with a 60 px toggle and 40 px items, 440
    // / 40 = 11 items fit. The margin keeps an exact fit from being rounded down to one item
    // fewer, and max gives 0 when the toggle alone is taller than the window.
    const double fitting = std::max(0.0, std::floor((kShortWindowPixels - toggle + 0.005) / item));
    findings.push_back({"", "", "height",
                        "the " + std::to_string(itemCount) + " items and the toggle are " + Decimal(column) +
                            " px tall at the menu's font size" +
                            (fontSize->rem ? " and the browser's default text size" : "") + ": a window " +
                            Decimal(kShortWindowPixels) + " px tall shows " + Decimal(fitting) +
                            " of them at once, and the others scroll into view"});
}

// Runs the checks that concern the menu as a whole. They come before those of the items, so their
// findings lead the list and keep an empty item path.
void CheckSettings(const MenuUnderCheck& menu, const StyleRuleIndex& rules,
                   const std::vector<ShownItem>& items, std::vector<Finding>& findings)
{
    CheckDurations(menu, items.size(), findings);
    const std::string zIndex = sdk::ToUtf8(menu.state.zIndex);
    const std::string widthBasis = sdk::ToUtf8(menu.state.widthBasis);
    if (!sdk::IsUsableZIndex(menu.state.zIndex)) {
        // The value is looked up in the style sheet, so the message tells what the page really
        // gets from the unusable setting, and the fix offers that same value. Null means that the
        // sheet declares none.
        const std::string* given = ValueOf(rules, sdk::page::kStackingOrder);
        findings.push_back({"", "zIndex", "z-index",
                            Quoted(zIndex) + " is not a whole number; the page gets " +
                                (given != nullptr ? "z-index: " + *given : std::string("no z-index")),
                            given != nullptr ? "write " + Quoted(*given) + " for what the page uses now"
                                             : "write a whole number, or nothing for none"});
    }
    if (!sdk::IsUsableWidthBasis(menu.state.widthBasis)) {
        // strtod takes the leading number and ignores the rest, and gives 0 when the text starts
        // with none.
        const std::string read = Decimal(std::strtod(widthBasis.c_str(), nullptr));
        std::string pointed = widthBasis;
        std::replace(pointed.begin(), pointed.end(), ',', '.');
        // A decimal comma is the case worth repairing: for "12,5" the text with a point, "12.5",
        // is suggested. If that is still not usable, the fix falls back to the number that was
        // read.
        findings.push_back(
            {"", "widthBasis", "width-basis",
             Quoted(widthBasis) + " is not a number of em as it stands; the page reads it as " + read,
             "write " + Quoted(sdk::IsUsableWidthBasis(sdk::FromUtf8(pointed)) ? pointed : read)});
    }
    CheckStaircase(rules, menu.state.position, items, findings);
    CheckHeight(rules, items.size(), findings);
}

// An address that no browser can follow: a scheme one letter off a common one, a web address without
// the "//" before its host, a mail or phone link that names no one, with what to write instead. Nothing
// when it can work.
std::optional<std::pair<std::string, std::string>> AddressProblem(const std::string& url)
{
    const std::size_t colon = url.find(':');
    // A colon counts as the end of a scheme only if it comes before the first "/", "?" or "#"; in
    // "./page?at=1:2" it belongs to the query. With none of those three the search gives npos,
    // which is not below the colon.
    if (colon == std::string::npos || colon == 0 || url.find_first_of("/?#") < colon) {
        return std::nullopt;
    }
    const std::string scheme = sdk::LowerAscii(url.substr(0, colon));
    if (!std::all_of(scheme.begin(), scheme.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        })) {
        return std::nullopt;
    }
    const std::string rest = url.substr(colon + 1);
    // The query is cut off because it names no recipient: "mailto:?subject=Hi" has an empty target
    // and is reported.
    const std::string target = rest.substr(0, rest.find('?'));
    if (scheme == "http" || scheme == "https") {
        if (rest.rfind("//", 0) != 0 || rest.size() == 2) {
            const std::string host = rest.substr(std::min(rest.size(), rest.find_first_not_of('/')));
            return std::pair("the address " + Quoted(url) + " has no \"//\" and host after \"" + scheme +
                                 ":\"",
                             "write " + Quoted(scheme + "://" + (host.empty() ? "example.org/" : host)));
        }
        return std::nullopt;
    }
    if (scheme == "mailto" || scheme == "tel" || scheme == "sms") {
        if (sdk::TrimWhiteSpace(target).empty()) {
            const bool mail = scheme == "mailto";
            return std::pair("the address " + Quoted(url) + " names no " +
                                 (mail ? "one to write to" : "number"),
                             "write " + Quoted(mail ? "mailto:name@example.org" : scheme + ":+15551234567"));
        }
        return std::nullopt;
    }
    // Schemes of their own that lie one letter from a common one.
    for (const char* other : {"ftps", "sftp", "tftp"}) {
        if (scheme == other) {
            return std::nullopt;
        }
    }
    // The first hit wins, so the order is a preference: "httpx" is one edit from both "https" and
    // "http" and gets "https". A scheme spelled exactly like one in the list is zero edits away
    // from it and does not match it.
    for (const char* known : {"https", "http", "mailto", "ftp", "file", "tel"}) {
        if (OneEditApart(scheme, known)) {
            const std::string host = rest.substr(std::min(rest.size(), rest.find_first_not_of('/')));
            const bool web = std::string_view(known).rfind("http", 0) == 0;
            // For the web schemes the "//" is written anew before the host, so "htps:host" also
            // gets a complete address. For the others what follows the colon is kept as it is:
            // "mialto:name" becomes "mailto:name".
            return std::pair(
                "the address " + Quoted(url) + " starts with \"" + scheme + ":\", which browsers do not know",
                "did you mean " + Quoted(std::string(known) + (web ? "://" + host : ":" + rest)) + "?");
        }
    }
    return std::nullopt;
}

// Adds at most one finding for a link: each case returns, from an address that cannot work,
// through an empty link and an unknown smart link, to a bookmark on the current page. An empty
// link passes the first test, which needs a colon.
void CheckLinkKind(const std::string& url, const MenuUnderCheck& menu, const std::string& name,
                   std::vector<Finding>& findings)
{
    if (const auto problem = AddressProblem(url)) {
        findings.push_back({"", name, "address", problem->first, problem->second});
        return;
    }
    if (url.empty()) {
        findings.push_back({"", name, "empty-link", "the link is empty, so the item leads nowhere",
                            "give it an address with set-url"});
        return;
    }
    if (IsSmartLink(url) && !IsKnownSmartLink(url)) {
        findings.push_back({"", name, "smart-link",
                            Quoted(url) +
                                " is no smart link the menu knows (they are smartlink://parent, child, next, "
                                "previous, back, close, print and reload)"});
        return;
    }
    // Reading the first character relies on the return for an empty link above. Without the site
    // structure there are no bookmarks to compare with, so nothing is said about them.
    if (url[0] != '#' || !menu.site) {
        return;
    }
    const std::string bookmark = url.substr(1);
    if (menu.currentPage.empty()) {
        findings.push_back({"", name, "bookmark",
                            "the bookmark " + Quoted(bookmark) +
                                " is on the current page, which the site structure does not mark"});
        return;
    }
    const auto page = menu.site->find(menu.currentPage);
    // A current page that the site structure does not list is treated like one without the
    // bookmark. As in CheckLink, the lookup is in lower case.
    if (page == menu.site->end() || page->second.count(sdk::LowerAscii(bookmark)) == 0) {
        findings.push_back(
            {"", name, "bookmark",
             "the current page " + Quoted(menu.currentPage) + " has no bookmark " + Quoted(bookmark)});
    }
}

// The text colour nearest to colour, of its hue, that reaches 4.5:1 on each background.
std::optional<sdk::Color> PassingOnEvery(sdk::Color colour, const std::vector<sdk::Color>& backgrounds)
{
    return NearestColourThat(colour, [&](sdk::Color candidate) {
        return std::all_of(backgrounds.begin(), backgrounds.end(), [&](sdk::Color background) {
            return sdk::ContrastRatio(candidate, background) >= sdk::kMinimumTextContrast;
        });
    });
}

} // namespace

// The order of the checks is the order of the output, and parts of the loop rely on it: the
// contrast checks come first for each item so that their fix can be set on just those findings,
// and the path is stamped after the item's last check.
std::vector<Finding> CheckMenu(const MenuUnderCheck& menu)
{
    // The rules are read and indexed once here, as each item is looked up in them several times.
    const StyleRuleIndex rules(ReadMenuRules(menu.styleSheet));
    const std::vector<ShownItem> items = ShownItems(menu);
    std::vector<Finding> findings;
    CheckSettings(menu, rules, items, findings);
    std::vector<ItemLabel> labels;
    for (const ShownItem& shown : items) {
        labels.push_back({shown.path, ItemName(shown), shown.selector, sdk::ToUtf8(shown.item->text),
                          !shown.item->icon.empty()});
    }
    // The labels are judged together, ahead of the loop, and the findings are dealt out to their
    // items inside it.
    const std::vector<Finding> cutLabels =
        CutLabels(rules, labels, sdk::ToUtf8(menu.state.widthBasis), menu.state.inlineSvgIcons != 0,
                  menu.state.position, kNarrowWindowPixels);
    std::size_t nextCut = 0;
    for (const ShownItem& shown : items) {
        const ProjectItem& item = *shown.item;
        const std::string text = sdk::ToUtf8(item.text);
        const std::string name = ItemName(shown);

        // Where this item's findings begin. The index stays right when the vector grows, while a
        // pointer or iterator might not.
        const std::size_t first = findings.size();
        CheckContrast("contrast", "text colour", menu.state.textColor, "item colour", item.color, name,
                      findings);
        CheckContrast("hover-contrast", "text hover colour", menu.state.textHoverColor, "hover colour",
                      sdk::page::HoverColor(item.color), name, findings);
        // At this point the findings from first on are the contrast ones alone. Both get the same
        // fix, as the suggested item colour passes with the text and with the text hover colour.
        // The search runs only when something failed.
        if (findings.size() > first) {
            const std::string fix = ItemColourFix(menu, item.color);
            for (std::size_t i = first; i < findings.size(); ++i) {
                findings[i].fix = fix;
            }
        }

        if (text.empty()) {
            findings.push_back(
                {"", name, "empty-text", "the text is empty, so the link has no name", "give it a text"});
        }
        const MarkupProblem markup = CheckMarkup(text);
        if (markup.kind == MarkupProblem::Kind::Script) {
            findings.push_back(
                {"", name, "script", "the text holds " + markup.detail + ", which would run on every page"});
        } else if (markup.kind == MarkupProblem::Kind::NotWellFormed) {
            findings.push_back({"", name, "markup", "the text is not well-formed markup: " + markup.detail});
        }
        // A single cursor merges the two lists, so CutLabels must return its findings in the order
        // of the labels and with the label's path as the item. One out of turn would hold the
        // cursor, and those behind it would not be added.
        for (; nextCut < cutLabels.size() && cutLabels[nextCut].item == shown.path; ++nextCut) {
            findings.push_back(cutLabels[nextCut]);
        }

        const std::size_t link = std::size_t(shown.link);
        // The vectors are indexed by link number, not by place among the shown items, because
        // hidden items have entries too. A link past the end counts as not checked, so an empty
        // vector means no icon findings.
        if (link < menu.iconFound.size() && !menu.iconFound[link]) {
            const std::string* near =
                link < menu.iconSuggestions.size() && !menu.iconSuggestions[link].empty()
                    ? &menu.iconSuggestions[link]
                    : nullptr;
            findings.push_back({"", name, "icon",
                                "the icon font " + Quoted(sdk::ToUtf8(menu.state.iconFontName)) +
                                    " has no icon " + Quoted(sdk::ToUtf8(item.icon)) +
                                    ", so it would show nothing",
                                near != nullptr ? "did you mean " + Quoted(*near) + "?" : std::string()});
        }
        CheckLinkKind(sdk::ToUtf8(item.url), menu, name, findings);
        if (menu.site) {
            CheckLink(sdk::ToUtf8(item.url), *menu.site, name, findings);
        }
        // Stamps the path on what the checks above added, which is why helpers can leave the item
        // empty. Summarised groups by this path, so a check added to this loop belongs above this
        // line.
        for (std::size_t i = first; i < findings.size(); ++i) {
            findings[i].item = shown.path;
        }
    }
    // Runs after the loop so that its findings are not stamped with an item's path.
    CheckToggle(sdk::page::ToggleColoursOf(menu.state), findings);
    return findings;
}

// Goes over the findings twice: first to collect the items with low contrast or an empty link,
// then to copy the list with each such group replaced by one entry. The findings must be those of
// CheckMenu for this same menu, as the fixes are worked out from its colours. The input is left
// unchanged.
std::vector<Finding> Summarised(const MenuUnderCheck& menu, const std::vector<Finding>& findings)
{
    const std::vector<ShownItem> items = ShownItems(menu);
    std::vector<std::string> lowContrast;
    std::vector<std::string> emptyLinks;
    const auto note = [](std::vector<std::string>& paths, const std::string& path) {
        // Comparing with the last path is enough because an item's findings are adjacent. An item
        // that fails both contrast checks is thus listed once.
        if (paths.empty() || paths.back() != path) {
            paths.push_back(path);
        }
    };
    for (const Finding& finding : findings) {
        if (finding.rule == "contrast" || finding.rule == "hover-contrast") {
            note(lowContrast, finding.item);
        } else if (finding.rule == "empty-link") {
            note(emptyLinks, finding.item);
        }
    }
    // A group of one item gains nothing from a summary. Its findings pass through as they are,
    // both of them if the item fails plain and hover contrast.
    const auto many = [](const std::vector<std::string>& paths) { return paths.size() > 1; };
    std::vector<Finding> summary;
    bool contrastNamed = false;
    bool linksNamed = false;
    for (const Finding& finding : findings) {
        const bool contrast = finding.rule == "contrast" || finding.rule == "hover-contrast";
        if (contrast && many(lowContrast)) {
            // The summary stands where the first finding of the group stood, and the later ones
            // are dropped.
            if (contrastNamed) {
                continue;
            }
            contrastNamed = true;
            std::vector<sdk::Color> colours;
            std::vector<sdk::Color> hoverColours;
            // The colours of all shown items go in, not just those that failed, since a new text
            // colour that helps the failing items could spoil one that passes now.
            for (const ShownItem& shown : items) {
                colours.push_back(shown.item->color);
                hoverColours.push_back(sdk::page::HoverColor(shown.item->color));
            }
            // Each colour once: every candidate is weighed against all of them.
            for (std::vector<sdk::Color>* list : {&colours, &hoverColours}) {
                // The sort has to come first, as unique removes only neighbours that are equal.
                std::sort(list->begin(), list->end());
                list->erase(std::unique(list->begin(), list->end()), list->end());
            }
            const std::optional<sdk::Color> text = PassingOnEvery(menu.state.textColor, colours);
            const std::optional<sdk::Color> hover = PassingOnEvery(menu.state.textHoverColor, hoverColours);
            std::vector<std::string> changes;
            // Changing the text colours is a fix only if both have a shade that works everywhere.
            // If one has none, changes stays empty and the branch below suggests new item colours
            // instead.
            if (text && hover) {
                // A colour that already passes on every background is not a change, so it is not
                // named.
                if (*text != menu.state.textColor) {
                    changes.push_back("the text colour " + sdk::ColorToHex(*text));
                }
                if (*hover != menu.state.textHoverColor) {
                    changes.push_back("the text hover colour " + sdk::ColorToHex(*hover));
                }
            }
            std::string fix;
            if (!changes.empty()) {
                fix = Listed(changes) + (changes.size() == 1 ? " passes" : " pass") + " on every item";
            } else {
                std::vector<std::string> passing;
                const std::set<std::string> low(lowContrast.begin(), lowContrast.end());
                // Walking the items in display order keeps the colours in step with the paths in
                // the entry's name: for "items 1, 3 and 4" the second colour belongs to item 3.
                // The word "none" holds the place of an item for which no shade was found, so the
                // rest do not shift.
                for (const ShownItem& shown : items) {
                    if (low.count(shown.path) != 0) {
                        const std::optional<sdk::Color> fixed = PassingItemColour(menu, shown.item->color);
                        passing.push_back(fixed ? sdk::ColorToHex(*fixed) : "none");
                    }
                }
                fix = "the item colours " + Listed(passing) +
                      " pass with both texts (no one text colour passes on every item)";
            }
            summary.push_back({"", "items " + Listed(lowContrast), "contrast",
                               "the text colour " + sdk::ColorToHex(menu.state.textColor) +
                                   " or, under the pointer, the text hover colour " +
                                   sdk::ColorToHex(menu.state.textHoverColor) +
                                   " has a contrast below 4.5:1 on their colours",
                               fix});
        } else if (finding.rule == "empty-link" && many(emptyLinks)) {
            // As with contrast, the first empty link brings the summary and the later ones add
            // nothing.
            if (!linksNamed) {
                linksNamed = true;
                summary.push_back({"", "items " + Listed(emptyLinks), "empty-link",
                                   "the links are empty, so the items lead nowhere",
                                   "give each an address with set-url"});
            }
        } else {
            // Findings of other rules, and groups of a single item, keep their text and their
            // order.
            summary.push_back(finding);
        }
    }
    return summary;
}

} // namespace corvane::host

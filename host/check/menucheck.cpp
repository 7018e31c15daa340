#include "host/check/menucheck.h"

#include "host/check/markupcheck.h"
#include "host/check/stylesheetrules.h"
#include "host/common/hosterror.h"
#include "host/publish/smartlinks.h"
#include "sdk/asciitext.h"
#include "sdk/colortext.h"
#include "sdk/contrast.h"
#include "sdk/stylenumbers.h"
#include "sdk/textcodec.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace corvane::host {

namespace {

// An item's rules: ".$ID$-item:nth-child(N)" among the nav's children, or, in the popover list,
// ".$ID$-list > li:nth-child(N) > .$ID$-item"; either may go on with ":hover" or a pseudo-element.
constexpr std::string_view kItemSelector = ".$ID$-item:nth-child(";
constexpr std::string_view kListItemSelector = ".$ID$-list > li:nth-child(";
constexpr std::string_view kListItemEnd = ") > .$ID$-item";
// The text size of a browser left as it comes, what 1rem is unless the visitor or the page changes it.
constexpr double kDefaultTextPixels = 16;

// The child number and what follows it of an item's selector; false for any other selector.
bool SplitItemSelector(const std::string& selector, std::string& child, std::string& rest)
{
    for (const auto& [start, end] :
         {std::pair(kItemSelector, std::string_view(")")), std::pair(kListItemSelector, kListItemEnd)}) {
        if (selector.rfind(start, 0) != 0) {
            continue;
        }
        const std::size_t close = selector.find(end, start.size());
        if (close == std::string::npos) {
            return false;
        }
        child = selector.substr(start.size(), close - start.size());
        rest = selector.substr(close + end.size());
        return true;
    }
    return false;
}

// The isolated menu leads every selector with the nav element's id: "#$ID$" joined to a selector that
// starts with the nav element's class, "#$ID$ " before any other. Without it the rules read as those of
// the menu that is not isolated.
std::vector<StyleRule> ReadMenuRules(const std::string& styleSheet)
{
    constexpr std::string_view kScope = "#$ID$";
    std::vector<StyleRule> rules = ReadStyleRules(styleSheet);
    for (StyleRule& rule : rules) {
        // Each selector of a list, at the start and after each ", ".
        std::string& selector = rule.selector;
        std::size_t at = 0;
        while (true) {
            if (selector.compare(at, kScope.size(), kScope) == 0) {
                const bool joined = selector.compare(at + kScope.size(), 1, ".") == 0;
                selector.erase(at, kScope.size() + (joined ? 0 : 1));
            }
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
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(c));
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::optional<sdk::Color> ParseColor(const std::string* value)
{
    return value != nullptr ? sdk::ParseHexColor(*value) : std::nullopt;
}

// The colours a visitor sees: the link colours and, for each item in list order, its colour and hover
// colour. Block 7 of the style sheet gives each item its own nth-child rules in list order.
struct MenuColours
{
    sdk::Color text = 0;
    sdk::Color textHover = 0;
    std::vector<std::pair<sdk::Color, sdk::Color>> items;
};

MenuColours ReadColours(const std::vector<StyleRule>& rules, std::size_t itemCount)
{
    std::optional<sdk::Color> text;
    std::optional<sdk::Color> textHover;
    std::vector<std::string> order;
    std::map<std::string, sdk::Color> colour;
    std::map<std::string, sdk::Color> hover;
    for (const StyleRule& rule : rules) {
        if (rule.conditional) {
            continue;
        }
        if (rule.selector == ".$ID$ a") {
            text = ParseColor(rule.Value("color"));
        } else if (rule.selector == ".$ID$ a:hover") {
            textHover = ParseColor(rule.Value("color"));
        } else if (std::string child, rest; SplitItemSelector(rule.selector, child, rest)) {
            const std::optional<sdk::Color> background = ParseColor(rule.Value("background-color"));
            if (!background || (rest != "" && rest != ":hover")) {
                continue;
            }
            if (rest.empty() && colour.emplace(child, *background).second) {
                order.push_back(child);
            } else if (rest == ":hover") {
                hover[child] = *background;
            }
        }
    }
    if (!text || !textHover) {
        throw HostError("the menu's style sheet gives no link colours to check");
    }
    MenuColours colours{*text, *textHover, {}};
    for (const std::string& child : order) {
        if (hover.count(child) == 0) {
            throw HostError("the menu's style sheet gives item " + child + " no hover colour");
        }
        colours.items.emplace_back(colour[child], hover[child]);
    }
    if (colours.items.size() != itemCount) {
        throw HostError("the menu's style sheet colours " + std::to_string(colours.items.size()) +
                        " items, not " + std::to_string(itemCount));
    }
    return colours;
}

// The toggle as a visitor sees it, at rest and under the pointer: the icon's colour and the triangle's.
struct ToggleColours
{
    sdk::Color icon = 0;
    sdk::Color triangle = 0;
    sdk::Color hoverIcon = 0;
    sdk::Color hoverTriangle = 0;
};

// The fill of the icon's data URL, "fill='%23RRGGBB'".
std::optional<sdk::Color> IconFill(const std::string* image)
{
    const std::string key = "fill='%23";
    const std::size_t at = image == nullptr ? std::string::npos : image->find(key);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    const std::string hex = "#" + image->substr(at + key.size(), 6);
    return ParseColor(&hex);
}

// The colour of a "border: WIDTH solid #RRGGBB" shorthand.
std::optional<sdk::Color> BorderColour(const std::string* border)
{
    if (border == nullptr) {
        return std::nullopt;
    }
    const std::string colour = border->substr(border->rfind(' ') + 1);
    return ParseColor(&colour);
}

ToggleColours ReadToggleColours(const std::vector<StyleRule>& rules)
{
    std::optional<sdk::Color> icon, triangle, hoverIcon, hoverTriangle;
    for (const StyleRule& rule : rules) {
        if (rule.conditional) {
            continue;
        }
        // Later rules for the same parts (the accessible menu's) leave the colours alone.
        const std::optional<sdk::Color> fill = IconFill(rule.Value("background-image"));
        if (rule.selector == ".$ID$-close::before" && fill) {
            icon = fill;
        } else if (rule.selector == ".$ID$-close:hover::before" && fill) {
            hoverIcon = fill;
        } else if (rule.selector == ".$ID$-close::after" && rule.Value("border") != nullptr) {
            triangle = BorderColour(rule.Value("border"));
        } else if (rule.selector == ".$ID$-close:hover::after" && rule.Value("border") != nullptr) {
            hoverTriangle = BorderColour(rule.Value("border"));
        }
    }
    if (!icon || !triangle || !hoverIcon || !hoverTriangle) {
        throw HostError("the menu's style sheet gives the toggle no colours to check");
    }
    return {*icon, *triangle, *hoverIcon, *hoverTriangle};
}

// Non-text contrast: the icon against the triangle, the triangle against a white page.
void CheckToggle(const ToggleColours& toggle, std::vector<std::string>& findings)
{
    const auto check = [&](const std::string& what, sdk::Color first, const std::string& on,
                           sdk::Color second) {
        const double ratio = sdk::ContrastRatio(first, second);
        if (ratio < sdk::kMinimumGraphicsContrast) {
            findings.push_back("toggle: " + what + " " + sdk::ColorToHex(first) + " on " + on + " " +
                               sdk::ColorToHex(second) + " has a contrast of " +
                               sdk::ContrastRatioText(ratio) + ", below 3:1");
        }
    };
    check("icon colour", toggle.icon, "triangle colour", toggle.triangle);
    check("icon hover colour", toggle.hoverIcon, "triangle hover colour", toggle.hoverTriangle);
    check("triangle colour", toggle.triangle, "a white page", 0xFFFFFF);
    if (toggle.hoverTriangle != toggle.triangle) {
        check("triangle hover colour", toggle.hoverTriangle, "a white page", 0xFFFFFF);
    }
}

void CheckContrast(const char* what, sdk::Color foreground, const char* on, sdk::Color background,
                   const std::string& name, std::vector<std::string>& findings)
{
    const double ratio = sdk::ContrastRatio(foreground, background);
    if (ratio < sdk::kMinimumTextContrast) {
        findings.push_back(name + ": " + what + " " + sdk::ColorToHex(foreground) + " on " + on + " " +
                           sdk::ColorToHex(background) + " has a contrast of " +
                           sdk::ContrastRatioText(ratio) + ", below 4.5:1");
    }
}

void CheckLink(const std::string& url, const SitePages& site, const std::string& name,
               std::vector<std::string>& findings)
{
    // A page of the project is linked by its site-relative address, which holds "./" and no scheme.
    if (url.find(':') != std::string::npos || url.find("./") == std::string::npos) {
        return;
    }
    const std::size_t hash = url.find('#');
    const std::string page = url.substr(0, hash);
    const auto found = site.find(page);
    if (found == site.end()) {
        findings.push_back(name + ": the page link " + Quoted(page) + " is not in the site structure");
        return;
    }
    if (hash != std::string::npos) {
        if (found->second.count(sdk::LowerAscii(url.substr(hash + 1))) == 0) {
            findings.push_back(name + ": the page " + Quoted(page) + " has no bookmark " +
                               Quoted(url.substr(hash + 1)));
        }
    }
}

// A number with up to two decimals, trailing zeros dropped.
std::string Decimal(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string result = text;
    while (result.back() == '0') {
        result.pop_back();
    }
    if (result.back() == '.') {
        result.pop_back();
    }
    return result;
}

// A length of the style sheet in the unit given ("px", "em"), or nothing.
std::optional<double> Length(const std::string* value, std::string_view unit)
{
    if (value == nullptr || value->size() <= unit.size() ||
        value->compare(value->size() - unit.size(), unit.size(), unit) != 0) {
        return std::nullopt;
    }
    const std::string number = value->substr(0, value->size() - unit.size());
    char* end = nullptr;
    const double result = std::strtod(number.c_str(), &end);
    if (end != number.c_str() + number.size()) {
        return std::nullopt;
    }
    return result;
}

void CheckDurations(const MenuUnderCheck& menu, std::vector<std::string>& findings)
{
    for (const auto& [name, value] : {std::pair<const char*, std::int32_t>("duration", menu.state.duration),
                                      {"hoverTransition", menu.state.hoverTransition}}) {
        if (value < 0) {
            findings.push_back(std::string(name) + ": " + std::to_string(value) +
                               " ms is below 0; the page gets " + std::to_string(value) +
                               "ms, and browsers drop such a transition");
        }
    }
    // The last item starts half a slide after the one before it and then takes a whole slide.
    const std::int64_t count = std::int64_t(menu.state.items.size());
    const std::int64_t start = count * (menu.state.duration / 2);
    const std::int64_t inPlace = start + menu.state.duration;
    if (count > 0 && menu.state.duration >= 0 && inPlace > kLongestOpening) {
        findings.push_back("duration: the last of the " + std::to_string(count) + " items is in place " +
                           Decimal(double(inPlace) / 1000) + " s after the menu opens (it starts after " +
                           std::to_string(start) + " ms and slides for " +
                           std::to_string(menu.state.duration) + " ms), longer than " +
                           Decimal(kLongestOpening / 1000.0) + " s");
    }
}

// The items' widths are in their own em, a share of the menu's font size; the accessible menu's font
// size is in rem, which a browser's default text size makes 16 px. The page keeps each item inside the
// window beside its triangle (a max-width of "calc(100vw - Nem)"), so the widest items of a staircase
// too wide for the window are cut to one width there.
void CheckStaircase(const StyleRule* container, const StyleRule* itemBase, const std::vector<double>& widths,
                    std::vector<std::string>& findings)
{
    if (container == nullptr || itemBase == nullptr || widths.empty()) {
        return;
    }
    const std::string* fontSize = container->Value("font-size");
    const std::optional<double> rem = Length(fontSize, "rem");
    const double fontPixels = rem ? *rem * kDefaultTextPixels : Length(fontSize, "px").value_or(0);
    const double itemPixels = fontPixels * Length(itemBase->Value("font-size"), "em").value_or(0);
    const double widest = *std::max_element(widths.begin(), widths.end());
    const std::string at = Decimal(widest * itemPixels) + " px at the menu's font size" +
                           (rem ? " and the browser's default text size" : "");
    const std::string window = "a " + Decimal(kNarrowWindowPixels) + " px window";

    // The accessible menu's list holds its items to the same room.
    constexpr std::string_view kCapStart = "calc(100vw - ";
    std::optional<double> besideTriangle;
    if (const std::string* cap = itemBase->Value("max-width");
        cap != nullptr && cap->rfind(kCapStart, 0) == 0 && cap->back() == ')') {
        const std::string length = cap->substr(kCapStart.size(), cap->size() - kCapStart.size() - 1);
        besideTriangle = Length(&length, "em");
    }
    if (!besideTriangle) {
        if (widest * itemPixels > kNarrowWindowPixels) {
            findings.push_back("the widest item is " + Decimal(widest) + "em, " + at + ", wider than " +
                               window);
        }
        return;
    }
    const double room = kNarrowWindowPixels - *besideTriangle * itemPixels;
    const auto cut = std::count_if(widths.begin(), widths.end(),
                                   [&](double width) { return width * itemPixels > room + 0.005; });
    if (cut == 0) {
        return;
    }
    findings.push_back("the widest item is " + Decimal(widest) + "em, " + at + ": " + window +
                       " holds items of up to " + Decimal(room) + " px beside their triangles, so " +
                       (cut == 1 ? std::string("the widest is cut to that width, and its step is shorter")
                                 : "the " + std::to_string(cut) +
                                       " widest are cut to that width and stand level instead of stepping"));
}

void CheckSettings(const MenuUnderCheck& menu, const std::vector<StyleRule>& rules,
                   std::vector<std::string>& findings)
{
    CheckDurations(menu, findings);

    const StyleRule* container = nullptr;
    const StyleRule* itemBase = nullptr;
    std::vector<double> widths;
    for (const StyleRule& rule : rules) {
        if (rule.conditional) {
            continue;
        }
        if (rule.selector == ".$ID$" && rule.Value("font-size") != nullptr) {
            container = &rule;
        } else if (rule.selector == ".$ID$-item" && rule.Value("font-size") != nullptr) {
            // The base rule; other rules of the same selector set other things.
            itemBase = &rule;
        } else if (std::string child, rest; SplitItemSelector(rule.selector, child, rest) && rest.empty()) {
            if (const std::optional<double> width = Length(rule.Value("width"), "em")) {
                widths.push_back(*width);
            }
        }
    }
    const std::string zIndex = sdk::ToUtf8(menu.state.zIndex);
    const std::string widthBasis = sdk::ToUtf8(menu.state.widthBasis);
    if (!sdk::IsUsableZIndex(menu.state.zIndex)) {
        const std::string* given = container != nullptr ? container->Value("z-index") : nullptr;
        findings.push_back("zIndex: " + Quoted(zIndex) + " is not a whole number; the page gets " +
                           (given != nullptr ? "z-index: " + *given : std::string("no z-index")));
    }
    if (!sdk::IsUsableWidthBasis(menu.state.widthBasis)) {
        findings.push_back("widthBasis: " + Quoted(widthBasis) +
                           " is not a number of em as it stands; the page reads it as " +
                           Decimal(std::strtod(widthBasis.c_str(), nullptr)));
    }
    CheckStaircase(container, itemBase, widths, findings);
}

void CheckLinkKind(const std::string& url, const MenuUnderCheck& menu, const std::string& name,
                   std::vector<std::string>& findings)
{
    if (url.empty()) {
        findings.push_back(name + ": the link is empty, so the item leads nowhere");
        return;
    }
    if (IsSmartLink(url) && !IsKnownSmartLink(url)) {
        findings.push_back(name + ": " + Quoted(url) +
                           " is no smart link the menu knows (they are smartlink://parent, child, next, "
                           "previous, back, close, print and reload)");
        return;
    }
    if (url[0] != '#' || !menu.site) {
        return;
    }
    const std::string bookmark = url.substr(1);
    if (menu.currentPage.empty()) {
        findings.push_back(name + ": the bookmark " + Quoted(bookmark) +
                           " is on the current page, which the site structure does not mark");
        return;
    }
    const auto page = menu.site->find(menu.currentPage);
    if (page == menu.site->end() || page->second.count(sdk::LowerAscii(bookmark)) == 0) {
        findings.push_back(name + ": the current page " + Quoted(menu.currentPage) + " has no bookmark " +
                           Quoted(bookmark));
    }
}

} // namespace

std::vector<std::string> CheckMenu(const MenuUnderCheck& menu)
{
    const std::vector<StyleRule> rules = ReadMenuRules(menu.styleSheet);
    const MenuColours colours = ReadColours(rules, menu.state.items.size());
    std::vector<std::string> findings;
    CheckSettings(menu, rules, findings);
    for (std::size_t i = 0; i < menu.state.items.size(); ++i) {
        const ProjectItem& item = menu.state.items[i];
        const std::string text = sdk::ToUtf8(item.text);
        const std::string name = "item " + std::to_string(i + 1) + (text.empty() ? "" : " " + Quoted(text));

        CheckContrast("text colour", colours.text, "item colour", colours.items[i].first, name, findings);
        CheckContrast("text hover colour", colours.textHover, "hover colour", colours.items[i].second, name,
                      findings);

        if (text.empty()) {
            findings.push_back(name + ": the text is empty, so the link has no name");
        }
        const MarkupProblem markup = CheckMarkup(text);
        if (markup.kind == MarkupProblem::Kind::Script) {
            findings.push_back(name + ": the text holds " + markup.detail +
                               ", which would run on every page");
        } else if (markup.kind == MarkupProblem::Kind::NotWellFormed) {
            findings.push_back(name + ": the text is not well-formed markup: " + markup.detail);
        }

        if (i < menu.iconFound.size() && !menu.iconFound[i]) {
            findings.push_back(name + ": the icon font " + Quoted(sdk::ToUtf8(menu.state.iconFontName)) +
                               " has no icon " + Quoted(sdk::ToUtf8(item.icon)) +
                               ", so it would show nothing");
        }
        CheckLinkKind(sdk::ToUtf8(item.url), menu, name, findings);
        if (menu.site) {
            CheckLink(sdk::ToUtf8(item.url), *menu.site, name, findings);
        }
    }
    CheckToggle(ReadToggleColours(rules), findings);
    return findings;
}

} // namespace corvane::host

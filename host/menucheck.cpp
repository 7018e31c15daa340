/*
 * Checks a menu as visitors would get it and returns its faults as lines of text. The colours are
 * not taken from the stored items but read back from the finished style sheet, then paired with
 * the items by position. CheckMenu runs the contrast, text, icon and link checks item by item, and
 * all of them append to one shared list, so the lines follow item order. Findings are ordinary
 * results; a HostError means that the style sheet could not be matched to the items.
 */
#include "host/menucheck.h"

#include "host/hosterror.h"
#include "host/markupcheck.h"
#include "host/stylesheetrules.h"
#include "sdk/contrast.h"
#include "sdk/textcodec.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>

namespace corvane::host {

namespace {

constexpr std::string_view kItemSelector = ".$ID$-item:nth-child(";

// Text quoted for one line of output: quotes, backslashes and control characters escaped.
std::string Quoted(const std::string& text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            // Holds "\x1F" and its terminator with room to spare. The casts to unsigned char keep
            // UTF-8 bytes from 0x80 up from looking negative, and so below 0x20, where char is
            // signed.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(c));
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

// Accepts "#RRGGBB" and nothing else; a missing value or another notation gives no colour. The
// digits are checked first, so stoul cannot throw.
std::optional<sdk::Color> ParseColor(const std::string* value)
{
    if (value == nullptr || value->size() != 7 || (*value)[0] != '#' ||
        !std::all_of(value->begin() + 1, value->end(), [](unsigned char c) { return std::isxdigit(c); })) {
        return std::nullopt;
    }
    const unsigned long rgb = std::stoul(value->substr(1), nullptr, 16);
    // Swaps red and blue, since sdk::Color holds red in the low byte: "#102030" is 0x102030 here
    // and becomes 0x302010.
    return sdk::Color(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}

// The reverse of ParseColor: 0x302010 gives "#102030", seven characters and the terminator in
// text.
std::string ColorText(sdk::Color color)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", color & 0xFF, (color >> 8) & 0xFF,
                  (color >> 16) & 0xFF);
    return text;
}

// The colours a visitor sees: the link colours and, for each item in list order, its colour and hover
// colour. Block 7 of the style sheet gives each item its own nth-child rules in list order.
struct MenuColours
{
    sdk::Color text = 0;
    sdk::Color textHover = 0;
    std::vector<std::pair<sdk::Color, sdk::Color>> items;
};

MenuColours ReadColours(const std::string& styleSheet, std::size_t itemCount)
{
    std::optional<sdk::Color> text;
    std::optional<sdk::Color> textHover;
    std::vector<std::string> order;
    std::map<std::string, sdk::Color> colour;
    std::map<std::string, sdk::Color> hover;
    for (const StyleRule& rule : ReadStyleRules(styleSheet)) {
        // Conditional rules would otherwise overwrite the colours that hold without a condition.
        if (rule.conditional) {
            continue;
        }
        if (rule.selector == ".$ID$ a") {
            text = ParseColor(rule.Value("color"));
        } else if (rule.selector == ".$ID$ a:hover") {
            textHover = ParseColor(rule.Value("color"));
        } else if (rule.selector.rfind(kItemSelector, 0) == 0) {
            // For ".$ID$-item:nth-child(2):hover" child is "2" and rest is ":hover".
            const std::size_t close = rule.selector.find(')');
            const std::string child =
                rule.selector.substr(kItemSelector.size(), close - kItemSelector.size());
            const std::string rest = rule.selector.substr(close + 1);
            const std::optional<sdk::Color> background = ParseColor(rule.Value("background-color"));
            if (!background || (rest != "" && rest != ":hover")) {
                continue;
            }
            // The first colour of a child counts and fixes its place in the list. order is kept
            // apart because the map sorts its keys as text, "10" before "2".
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
    // CheckMenu indexes this list with the item's position, so a different length must not get
    // through.
    if (colours.items.size() != itemCount) {
        throw HostError("the menu's style sheet colours " + std::to_string(colours.items.size()) +
                        " items, not " + std::to_string(itemCount));
    }
    return colours;
}

void CheckContrast(const char* what, sdk::Color foreground, const char* on, sdk::Color background,
                   const std::string& name, std::vector<std::string>& findings)
{
    const double ratio = sdk::ContrastRatio(foreground, background);
    // A ratio equal to the minimum passes.
    if (ratio < sdk::kMinimumTextContrast) {
        findings.push_back(name + ": " + what + " " + ColorText(foreground) + " on " + on + " " +
                           ColorText(background) + " has a contrast of " + sdk::ContrastRatioText(ratio) +
                           ", below 4.5:1");
    }
}

void CheckLink(const std::string& url, const SitePages& site, const std::string& name,
               std::vector<std::string>& findings)
{
    // A page of the project is linked by its site-relative address, which holds "./" and no scheme.
    if (url.find(':') != std::string::npos || url.find("./") == std::string::npos) {
        return;
    }
    // "./about.html#team" splits into the page "./about.html" and the bookmark "team". Without a
    // "#", hash is npos and substr returns the whole address.
    const std::size_t hash = url.find('#');
    const std::string page = url.substr(0, hash);
    const auto found = site.find(page);
    if (found == site.end()) {
        findings.push_back(name + ": the page link " + Quoted(page) + " is not in the site structure");
        return;
    }
    if (hash != std::string::npos) {
        // Looked up in lower case, so "#Team" finds "team"; the finding quotes the spelling in the
        // link.
        std::string bookmark = url.substr(hash + 1);
        std::transform(bookmark.begin(), bookmark.end(), bookmark.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        if (found->second.count(bookmark) == 0) {
            findings.push_back(name + ": the page " + Quoted(page) + " has no bookmark " +
                               Quoted(url.substr(hash + 1)));
        }
    }
}

} // namespace

// The style sheet is read before the first item is checked, so its HostError comes instead of a
// partial list of findings.
std::vector<std::string> CheckMenu(const MenuUnderCheck& menu)
{
    const MenuColours colours = ReadColours(menu.styleSheet, menu.items.size());
    std::vector<std::string> findings;
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        const ProjectItem& item = menu.items[i];
        const std::string text = sdk::ToUtf8(item.text);
        // Items are counted from 1 in the output; an empty text leaves just the number.
        const std::string name = "item " + std::to_string(i + 1) + (text.empty() ? "" : " " + Quoted(text));

        CheckContrast("text colour", colours.text, "item colour", colours.items[i].first, name, findings);
        CheckContrast("text hover colour", colours.textHover, "hover colour", colours.items[i].second, name,
                      findings);

        if (text.empty()) {
            findings.push_back(name + ": the text is empty, so the link has no name");
        }
        const MarkupProblem markup = CheckMarkup(text);
        if (markup.kind == MarkupProblem::Kind::Script) {
            findings.push_back(name + ": the text holds a script element, which would run on every page");
        } else if (markup.kind == MarkupProblem::Kind::NotWellFormed) {
            findings.push_back(name + ": the text is not well-formed markup: " + markup.detail);
        }

        // Items beyond the end of iconFound are passed over, not reported.
        if (i < menu.iconFound.size() && !menu.iconFound[i]) {
            findings.push_back(name + ": the icon font " + Quoted(menu.iconFontName) + " has no icon " +
                               Quoted(sdk::ToUtf8(item.icon)) + ", so it would show nothing");
        }
        if (menu.site) {
            CheckLink(sdk::ToUtf8(item.url), *menu.site, name, findings);
        }
    }
    return findings;
}

} // namespace corvane::host

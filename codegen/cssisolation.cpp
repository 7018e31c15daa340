#include "codegen/cssisolation.h"

#include "iconfont/iconfontnames.h"
#include "sdk/pagevocabulary.h"

namespace corvane::codegen {

namespace {

namespace page = sdk::page;

constexpr auto kMenuClassText = page::Wide(page::kMenu);
constexpr auto kMenuIdText = page::Wide(page::kMenuId);
constexpr std::u16string_view kMenuClass = kMenuClassText;
constexpr std::u16string_view kMenuId = kMenuIdText;

// Every element the menu's markup is made of, in any of its forms.
constexpr const char* kElements = ":where(a, span, i, label, input, svg, button, ul, li)";
// The same without the icon element, whose generated content draws a font's icon.
constexpr const char* kContentElements = ":where(a, span, label, input, svg, button, ul, li)";

// What the icon's generated content is laid out and painted with, its content aside.
constexpr const char* kIconContentProperties[] = {
    "display",        "position",    "float",      "margin",         "padding",
    "border",         "background",  "color",      "font",           "letter-spacing",
    "word-spacing",   "line-height", "text-align", "vertical-align", "text-decoration",
    "text-transform", "text-shadow", "opacity",    "transform",      "transition",
    "animation",      "box-sizing",  "width",      "height",         "visibility",
    "filter",         "outline",
};

// A selector line: a rule's opening line, not a brace, a declaration or an at-rule.
bool IsSelectorLine(std::u16string_view line)
{
    return !line.empty() && line != u"{" && line != u"}" && line.front() != u' ' && line.front() != u'@';
}

bool IsNameCharacter(char16_t c)
{
    return c == u'-' || c == u'_' || (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') ||
           (c >= u'A' && c <= u'Z') || c >= 0x80;
}

void AppendScoped(std::u16string_view selector, String& out)
{
    const bool onTheMenu =
        selector.substr(0, kMenuClass.size()) == kMenuClass &&
        (selector.size() == kMenuClass.size() || !IsNameCharacter(selector[kMenuClass.size()]));
    out.append(kMenuId);
    if (!onTheMenu) {
        out.push_back(u' ');
    }
    out.append(selector);
}

} // namespace

void WriteIsolationRules(const StyleSettings& style, CodeWriter& out)
{
    const std::string_view menu = page::kMenu;
    out.Line(menu);
    out.Line("{");
    out.Line("   all: initial;");
    out.Line("}");
    out.Line(menu, page::kBefore, ", ", menu, page::kAfter, ", ", menu, " ", kElements, ", ", menu, " ",
             kContentElements, page::kBefore, ", ", menu, " ", kContentElements, page::kAfter);
    out.Line("{");
    out.Line("   all: revert;");
    out.Line("}");
    // An icon's generated content comes from the icon font's own rules; everything else a page's rules
    // for generated content commonly set is taken back.
    out.Line(menu, " :where(i)", page::kBefore, ", ", menu, " :where(i)", page::kAfter);
    out.Line("{");
    for (const char* property : kIconContentProperties) {
        out.Line("   ", property, ": revert;");
    }
    out.Line("}");
    if (!style.inlineSvgIcons && iconfont::IsFontAwesome(style.iconFontName)) {
        // As Font Awesome 4.7 has it; no heavier than the reset, so the menu's icon rules still follow.
        out.Line(menu, " :where(.fa)");
        out.Line("{");
        out.Line("   display: inline-block;");
        out.Line("   font: normal normal normal 14px/1 FontAwesome;");
        out.Line("   font-size: inherit;");
        out.Line("   text-rendering: auto;");
        out.Line("   -webkit-font-smoothing: antialiased;");
        out.Line("   -moz-osx-font-smoothing: grayscale;");
        out.Line("}");
    }
}

void ScopeToMenuId(String& css)
{
    String scoped;
    scoped.reserve(css.size() + css.size() / 8);
    const std::u16string_view text(css);
    std::size_t start = 0;
    // The blocks open around the line, and how many were open outside a @keyframes rule: its "from"
    // and "to" are no selectors, and an id before them would make the browser drop the keyframe.
    int depth = 0;
    int keyframesDepth = -1;
    while (start < text.size()) {
        std::size_t end = text.find(u"\r\n", start);
        end = end == std::u16string_view::npos ? text.size() : end + 2;
        std::u16string_view line = text.substr(start, end - start);
        start = end;
        const bool hasEnd = line.size() >= 2 && line.substr(line.size() - 2) == u"\r\n";
        const std::u16string_view body = hasEnd ? line.substr(0, line.size() - 2) : line;
        if (body == u"{") {
            ++depth;
        } else if (body == u"}" && --depth == keyframesDepth) {
            keyframesDepth = -1;
        } else if (body.substr(0, 10) == u"@keyframes") {
            keyframesDepth = depth;
        }
        if (!IsSelectorLine(body) || keyframesDepth >= 0) {
            scoped.append(line);
            continue;
        }
        // A list's selectors are split at its commas outside parentheses.
        std::size_t from = 0;
        int parentheses = 0;
        for (std::size_t i = 0; i < body.size(); ++i) {
            if (body[i] == u'(') {
                ++parentheses;
            } else if (body[i] == u')') {
                --parentheses;
            } else if (body[i] == u',' && parentheses == 0) {
                AppendScoped(body.substr(from, i - from), scoped);
                scoped.push_back(u',');
                from = i + 1;
                while (from < body.size() && body[from] == u' ') {
                    scoped.push_back(u' ');
                    ++from;
                }
                i = from - 1;
            }
        }
        AppendScoped(body.substr(from), scoped);
        scoped.append(line.substr(body.size()));
    }
    css = std::move(scoped);
}

} // namespace corvane::codegen

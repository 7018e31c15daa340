#include "codegen/htmlgenerator.h"

#include "codegen/codewriter.h"
#include "codegen/currentpage.h"
#include "codegen/menulayout.h"
#include "iconfont/iconfontnames.h"
#include "iconfont/iconsvg.h"

namespace corvane::codegen {

using sdk::String;

namespace {

using page::Join;
using page::Literal;
using page::NameOf;

constexpr auto kItemName = NameOf(page::kItem);
constexpr auto kListName = NameOf(page::kList);
constexpr auto kToggleLine = Join(Literal("<label class=\""), NameOf(page::kToggle), Literal("\" for=\""),
                                  NameOf(page::kCheckbox), Literal("\"></label>"));
constexpr auto kCheckboxLine =
    Join(Literal("<input id=\""), NameOf(page::kCheckbox), Literal("\" type=\"checkbox\" checked />"));
constexpr auto kNavStart = Join(Literal("<nav class=\""), NameOf(page::kMenu), Literal("\""));
constexpr auto kIsolatedNavStart = Join(kNavStart, Literal(" id=\""), NameOf(page::kMenuId), Literal("\""));
constexpr auto kLabelStart =
    Join(Literal("<span class=\""), NameOf(page::kLabel), Literal("\" dir=\"auto\">"));
constexpr auto kButtonStart = Join(Literal("<button class=\""), NameOf(page::kToggle),
                                   Literal("\" type=\"button\" popovertarget=\""), kListName, Literal("\""));
constexpr auto kShapeElement = Join(Literal("<span class=\""), NameOf(page::kShape),
                                    Literal("\" aria-hidden=\"true\"></span></button>"));
// The markup's length without its texts: the menu's own elements, and each item's.
constexpr std::size_t kFixedLength = 400;
constexpr std::size_t kItemLength = 150;

// An attribute value in double quotes: a double quote inside would end it early and break the page.
// Everything else stays as the author wrote it.
void WriteAttribute(CodeWriter& out, const char* name, std::u16string_view value)
{
    std::size_t quote = value.find(u'"');
    if (quote == std::u16string_view::npos) {
        out.Text(" ", name, "=\"", value, "\"");
        return;
    }
    out.Text(" ", name, "=\"");
    std::size_t start = 0;
    for (; quote != std::u16string_view::npos; quote = value.find(u'"', start)) {
        out.Text(value.substr(start, quote - start), "&quot;");
        start = quote + 1;
    }
    out.Text(value.substr(start), "\"");
}

// Plain text as an attribute value: the markup characters as references.
void WriteTextAttribute(CodeWriter& out, const char* name, const String& text)
{
    out.Text(" ", name, "=\"");
    for (const char16_t c : text) {
        switch (c) {
        case u'&':
            out.Text("&amp;");
            break;
        case u'"':
            out.Text("&quot;");
            break;
        case u'<':
            out.Text("&lt;");
            break;
        default:
            out.Text(std::u16string_view(&c, 1));
        }
    }
    out.Text("\"");
}

constexpr std::u16string_view kHidden = u" aria-hidden=\"true\"";

} // namespace

String IconElement(const StyleSettings& style, const iconfont::IconFontLibrary& library, const String& icon)
{
    // Icons say nothing that the item's text does not: screen readers get the link's text alone, not the
    // icon font's private character before it.
    if (style.inlineSvgIcons) {
        static constexpr auto kIconName = NameOf(page::kIcon);
        const std::string_view name = kIconName;
        String svg = iconfont::GetIconSVG(library, style.iconFontName, style.fontSize, icon,
                                          String(name.begin(), name.end()));
        svg.insert(4, kHidden); // after "<svg"
        return svg;
    }
    String element;
    {
        CodeWriter out(element);
        // The class holds the icon name as stored, so a quote in it is written as a character reference.
        out.Text("<i");
        WriteAttribute(out, "class",
                       iconfont::IsFontAwesome(style.iconFontName) ? u"fa fa-" + icon
                                                                   : iconfont::IconClassName(icon));
        out.Text(kHidden, "></i>");
    }
    return element;
}

namespace {

// The nav element's start tag up to its attributes' end: the isolated menu's style sheet is scoped by the
// element's id.
std::string_view NavStart(const StyleSettings& style)
{
    return style.isolated ? kIsolatedNavStart.View() : kNavStart.View();
}

// The start tag of an item's link and its content, up to the end of the link.
void WriteItemLink(CodeWriter& out, std::size_t index, const ItemMarkup& item, bool current)
{
    out.Text("<a class=\"", kItemName, " ", page::kItemNumberClass, static_cast<std::int64_t>(index) + 1,
             "\"");
    WriteAttribute(out, "href", item.href);
    if (!item.target.empty()) {
        WriteAttribute(out, "target", item.target);
    }
    if (!item.text.empty()) {
        WriteAttribute(out, "title", item.text);
    }
    if (current) {
        out.Text(" aria-current=\"page\"");
    }
    // A text in a right-to-left script reads right to left inside its item, whatever the page's direction.
    out.Text("><span>", item.iconElement, kLabelStart, item.text, "</span></span></a>");
}

// Checked is the closed state. The label is the toggle, before the items in the bottom corners.
void WriteCheckboxMenu(CodeWriter& out, const StyleSettings& style, const std::vector<ItemMarkup>& items)
{
    const bool toggleFirst = IsBottomCorner(style.position);
    out.Line(NavStart(style), ">");
    out.Line(kCheckboxLine);
    if (toggleFirst) {
        out.Line(kToggleLine);
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        WriteItemLink(out, i, items[i], false);
        out.Line();
    }
    if (!toggleFirst) {
        out.Line(kToggleLine);
    }
    out.Line("</nav>");
}

// A named landmark, the button that shows the list, then the list: the engine gives the button its
// expanded state and the keyboard, and keeps the closed list out of the tab order and the
// accessibility tree. The style sheet places button and list in the corner.
void WritePopoverMenu(CodeWriter& out, const StyleSettings& style, const std::vector<ItemMarkup>& items,
                      const String& pageUrl)
{
    out.Text(NavStart(style));
    WriteTextAttribute(out, "aria-label", style.navLabel);
    out.Line(">");
    out.Text(kButtonStart);
    WriteTextAttribute(out, "aria-label", style.toggleLabel);
    // The triangle's shape, the one part of the button's square that takes the pointer.
    out.Line(">", kShapeElement);
    // A list that scrolls would be a stop of its own in some engines' tab order; its links are stops
    // enough, each scrolled into view when it takes the focus.
    out.Line("<ul id=\"", kListName, "\" class=\"", kListName, "\" popover tabindex=\"-1\">");
    bool marked = false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // One current page: a second link to it is no less a link, but only one is where the visitor is.
        const bool current = !marked && LeadsToPage(items[i].href, pageUrl);
        marked = marked || current;
        out.Text("<li>");
        WriteItemLink(out, i, items[i], current);
        out.Line("</li>");
    }
    out.Line("</ul>");
    out.Line("</nav>");
}

} // namespace

String GetHtml(const StyleSettings& style, const std::vector<ItemMarkup>& items, const String& pageUrl)
{
    // The fixed parts and each item's texts: the markup grows once, not by doubling as it is written.
    std::size_t length = kFixedLength + style.navLabel.size() + style.toggleLabel.size();
    for (const ItemMarkup& item : items) {
        length += kItemLength + item.href.size() + item.target.size() + 2 * item.text.size() +
                  item.iconElement.size();
    }
    String html;
    html.reserve(length);
    {
        CodeWriter out(html);
        if (MechanismOf(style) == ToggleMechanism::Checkbox) {
            WriteCheckboxMenu(out, style, items);
        } else {
            WritePopoverMenu(out, style, items, pageUrl);
        }
    }
    return html;
}

} // namespace corvane::codegen

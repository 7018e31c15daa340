#include "codegen/htmlgenerator.h"

#include "codegen/codewriter.h"
#include "codegen/menulayout.h"
#include "iconfont/iconfontnames.h"
#include "iconfont/iconsvg.h"

namespace corvane::codegen {

using sdk::String;

namespace {

constexpr const char* kToggleLine = "<label class=\"$ID$-close\" for=\"$ID$-button\"></label>";
constexpr std::size_t kItemLength = 160;

// An attribute value in double quotes: a double quote inside would end it early and break the page.
// Everything else stays as the author wrote it.
void WriteAttribute(CodeWriter& out, const char* name, const String& value)
{
    out.Text(" ", name, "=\"");
    std::size_t start = 0;
    for (std::size_t quote = value.find(u'"'); quote != String::npos; quote = value.find(u'"', start)) {
        out.Text(std::u16string_view(value).substr(start, quote - start), "&quot;");
        start = quote + 1;
    }
    out.Text(std::u16string_view(value).substr(start), "\"");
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
    // Icons say nothing that the item's text does not; the accessible menu keeps them from screen readers.
    const std::u16string_view hidden = style.accessible ? kHidden : std::u16string_view();
    if (style.inlineSvgIcons) {
        String svg = iconfont::GetIconSVG(library, style.iconFontName, style.fontSize, icon, u"$ID$-icon");
        svg.insert(4, hidden); // after "<svg"
        return svg;
    }
    String element;
    CodeWriter out(element);
    // The class holds the icon name as stored, so a quote in it is written as a character reference.
    out.Text("<i");
    WriteAttribute(out, "class",
                   iconfont::IsFontAwesome(style.iconFontName) ? u"fa fa-" + icon
                                                               : iconfont::IconClassName(icon));
    out.Text(hidden, "></i>");
    return element;
}

String GetHtml(const StyleSettings& style, const std::vector<ItemMarkup>& items)
{
    String html;
    html.reserve(200 + kItemLength * items.size());
    CodeWriter out(html);
    const bool toggleFirst = IsBottomCorner(style.position);

    if (style.accessible) {
        // Named for screen readers, and checked only while open.
        out.Text("<nav class=\"$ID$\"");
        WriteTextAttribute(out, "aria-label", style.toggleLabel);
        out.Line(">");
        out.Text("<input id=\"$ID$-button\" type=\"checkbox\"");
        WriteTextAttribute(out, "aria-label", style.toggleLabel);
        out.Line(" />");
    } else {
        out.Line("<nav class=\"$ID$\">");
        // Checked is the closed state.
        out.Line("<input id=\"$ID$-button\" type=\"checkbox\" checked />");
    }
    if (toggleFirst) {
        out.Line(kToggleLine);
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ItemMarkup& item = items[i];
        out.Text("<a class=\"$ID$-item icon", static_cast<std::int64_t>(i) + 1, "\"");
        WriteAttribute(out, "href", item.href);
        if (!item.target.empty()) {
            WriteAttribute(out, "target", item.target);
        }
        if (!item.text.empty()) {
            WriteAttribute(out, "title", item.text);
        }
        out.Text("><span>", item.iconElement);
        out.Line("<span class=\"label\">", item.text, "</span></span></a>");
    }
    if (!toggleFirst) {
        out.Line(kToggleLine);
    }
    out.Line("</nav>");
    return html;
}

} // namespace corvane::codegen

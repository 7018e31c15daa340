#include "codegen/codewriter.h"
#include "codegen/menulayout.h"
#include "extension/helpers.h"
#include "extension/vantrelextension.h"

namespace corvane::extension {

namespace {

constexpr const char* kToggleLine = "<label class=\"$ID$-close\" for=\"$ID$-button\"></label>";
constexpr std::size_t kItemLength = 160;

// An attribute value in double quotes: a double quote inside would end it early and break the page.
// Everything else stays as the author wrote it.
void WriteAttribute(codegen::CodeWriter& out, const char* name, const String& value)
{
    out.Text(" ", name, "=\"");
    std::size_t start = 0;
    for (std::size_t quote = value.find(u'"'); quote != String::npos; quote = value.find(u'"', start)) {
        out.Text(std::u16string_view(value).substr(start, quote - start), "&quot;");
        start = quote + 1;
    }
    out.Text(std::u16string_view(value).substr(start), "\"");
}

} // namespace

String CVantrelExtension::GetHtml(const String&)
{
    String html;
    html.reserve(200 + kItemLength * items.GetCount());
    codegen::CodeWriter out(html);
    const bool toggleFirst = codegen::IsBottomCorner(position);

    out.Line("<nav class=\"$ID$\">");
    // Checked is the closed state.
    out.Line("<input id=\"$ID$-button\" type=\"checkbox\" checked />");
    if (toggleFirst) {
        out.Line(kToggleLine);
    }
    const bool fontAwesome = IsFontAwesome(iconFontName);
    for (std::size_t i = 0; i < items.GetCount(); ++i) {
        const CMenuItem& item = items[i];
        out.Text("<a class=\"$ID$-item icon", static_cast<std::int64_t>(i) + 1, "\"");
        WriteAttribute(out, "href", GetRealURL(item.url));
        if (!item.target.empty()) {
            WriteAttribute(out, "target", item.target);
        }
        if (!item.text.empty()) {
            WriteAttribute(out, "title", item.text);
        }
        out.Text("><span>");
        if (!item.icon.empty()) {
            if (inlineSvgIcons) {
                out.Text(GetIconSVG(item.icon, u"$ID$-icon"));
            } else if (fontAwesome) {
                out.Text("<i class=\"fa fa-", item.icon, "\"></i>");
            } else {
                out.Text("<i class=\"", IconClassName(item.icon), "\"></i>");
            }
        }
        out.Line("<span class=\"label\">", item.text, "</span></span></a>");
    }
    if (!toggleFirst) {
        out.Line(kToggleLine);
    }
    out.Line("</nav>");
    return html;
}

String CVantrelExtension::GetHeaderHtml()
{
    return {};
}

} // namespace corvane::extension

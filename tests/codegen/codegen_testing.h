#pragma once

#include "codegen/cssgenerator.h"
#include "codegen/easing.h"
#include "codegen/htmlgenerator.h"
#include "codegen/iconcss.h"
#include "iconfont/iconsvg.h"
#include "model/menuitem.h"
#include "sdk/archive.h"
#include "sdk/persistedvalues.h"
#include "sdk/textcodec.h"
#include "sdk/types.h"

#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

// Small tools for reading generated text in tests: UTF-8 copies for readable failures, exact lines
// with their CR LF, and whole rules cut out of a style sheet.
namespace corvane::codegen::testing {

using model::CMenuItem;

// The settings of a new menu object, under the object's member names, and the codegen calls the object
// makes with them; links go into the markup as they stand. The options are members too, as the entries
// would hold them.
struct Menu : sdk::persisted::Values<model::MenuItemList>, sdk::persisted::Options
{
    Menu() { items = model::DefaultMenuItems(); }

    sdk::String fontLibraryFolder;
    sdk::String fontAwesomeFolder;
    sdk::StringMap glyphCache;
    iconfont::IconFontFiles files;

    StyleSettings Style() const
    {
        StyleSettings style;
        sdk::persisted::CopyValues(*this, style);
        static_cast<sdk::persisted::Options&>(style) = sdk::persisted::WithFallbacks(*this);
        return style;
    }
    iconfont::IconFontLibrary Library() { return {fontLibraryFolder, fontAwesomeFolder, glyphCache, files}; }

    sdk::String GetCSS() { return codegen::GetCSS(Style(), items, Library()); }
    sdk::String GetIconCSS(const sdk::StringList& icons, std::int32_t points, std::int32_t)
    {
        return codegen::GetIconCSS(Style(), Library(), icons, points);
    }
    sdk::String GetIconSVG(const sdk::String& icon, const sdk::String& className)
    {
        return iconfont::GetIconSVG(Library(), iconFontName, fontSize, icon, className);
    }
    sdk::String GetHtml(const sdk::String& pageUrl)
    {
        std::vector<sdk::String> icons;
        for (const CMenuItem& item : items) {
            icons.push_back(item.icon.empty() ? sdk::String() : IconElement(Style(), Library(), item.icon));
        }
        std::vector<ItemMarkup> markup;
        for (std::size_t i = 0; i < items.GetCount(); ++i) {
            markup.push_back({items[i].url, items[i].target, items[i].text, icons[i]});
        }
        return codegen::GetHtml(Style(), markup, pageUrl);
    }
    sdk::String GetEasing() const { return codegen::GetEasing(easing); }
};

inline std::string Utf8(const sdk::String& text)
{
    return sdk::ToUtf8(text);
}

// The lines, each ended by CR LF, as generated text has them.
inline std::string Lines(std::initializer_list<std::string_view> lines)
{
    std::string text;
    for (std::string_view line : lines) {
        text.append(line);
        text.append("\r\n");
    }
    return text;
}

// The generated lines without their CR LF; a last line without one is kept as it is.
inline std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Every rule whose selector line is exactly selector, each through its closing "}" line, in order.
inline std::vector<std::string> RulesOf(const std::string& css, std::string_view selector)
{
    std::vector<std::string> rules;
    const std::string head = "\r\n" + std::string(selector) + "\r\n{\r\n";
    const std::string framed = "\r\n" + css;
    for (std::size_t at = framed.find(head); at != std::string::npos; at = framed.find(head, at + 2)) {
        const std::size_t end = framed.find("\r\n}\r\n", at + 2);
        if (end == std::string::npos) {
            break;
        }
        rules.push_back(framed.substr(at + 2, end + 5 - (at + 2)));
    }
    return rules;
}

// The first rule with that selector line; empty when there is none.
inline std::string RuleOf(const std::string& css, std::string_view selector)
{
    const std::vector<std::string> rules = RulesOf(css, selector);
    return rules.empty() ? std::string() : rules.front();
}

inline std::string ReadBinaryFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

} // namespace corvane::codegen::testing

#include "host/check/checkcommand.h"

#include "host/check/menucheck.h"
#include "host/check/sitestructurecheck.h"
#include "host/check/stylesheetrules.h"
#include "host/common/files.h"
#include "host/common/hosterror.h"
#include "host/menu/session.h"
#include "host/publish/linkedfiles.h"
#include "host/publish/publisher.h"
#include "sdk/itemtree.h"
#include "sdk/pagevocabulary.h"
#include "sdk/textcodec.h"

#include <algorithm>
#include <iostream>

namespace corvane::host {

namespace {

// The values of attribute in the elements that start with start, in document order.
std::vector<std::string> AttributeValues(const std::string& markup, const std::string& start,
                                         const std::string& attribute)
{
    std::vector<std::string> values;
    const std::string key = " " + attribute + "=\"";
    for (std::size_t at = markup.find(start); at != std::string::npos; at = markup.find(start, at + 1)) {
        const std::size_t tagEnd = markup.find('>', at);
        const std::size_t value = markup.find(key, at);
        if (value == std::string::npos || value > tagEnd) {
            values.emplace_back();
            continue;
        }
        const std::size_t begin = value + key.size();
        values.push_back(markup.substr(begin, markup.find('"', begin) - begin));
    }
    return values;
}

// Whether the icon font has each item's icon, as the module itself finds icons. The module is asked
// about a copy of the menu whose items keep only their icons, so that no item text can pass for
// markup the module wrote. For Font Awesome the style sheet names no glyphs, so the copy publishes
// inline icons, and an icon without a glyph has no path; for any other font each icon element's class
// has a content rule whose code is empty when the font's map lacks the icon.
std::vector<bool> FindIcons(const Session& session, const ProjectState& state)
{
    ProjectState iconsOnly = state;
    std::size_t withIcon = 0;
    for (ProjectItem& item : iconsOnly.items) {
        item.text.clear();
        item.url.clear();
        item.target.clear();
        item.children.clear();
        withIcon += item.icon.empty() ? 0 : 1;
    }
    std::vector<bool> found(std::size_t(sdk::CountItems(state.items)), true);
    if (withIcon == 0) {
        return found;
    }

    iconsOnly.inlineSvgIcons = 0;
    const auto fontIcons = session.NewObject(iconsOnly);
    sdk::StringList resources;
    fontIcons->IncludeResource(resources);
    const bool fontAwesome =
        std::find(resources.begin(), resources.end(), u"fontawesome-webfont.ttf") != resources.end();

    std::vector<bool> has;
    if (fontAwesome) {
        iconsOnly.inlineSvgIcons = 1;
        const auto inlineIcons = session.NewObject(iconsOnly);
        for (const std::string& path : AttributeValues(sdk::ToUtf8(inlineIcons->GetHtml({})), "<path", "d")) {
            has.push_back(!path.empty());
        }
    } else {
        const std::vector<StyleRule> rules = ReadStyleRules(sdk::ToUtf8(fontIcons->GetCSS()));
        for (const std::string& name : AttributeValues(sdk::ToUtf8(fontIcons->GetHtml({})), "<i ", "class")) {
            const std::string element = std::string(sdk::page::kMenu) + " ." + name;
            const auto rule = std::find_if(rules.begin(), rules.end(), [&](const StyleRule& r) {
                return r.atRules.empty() &&
                       (r.Selects(element + ":before") || r.Selects(element + "::before"));
            });
            const std::string* content = rule == rules.end() ? nullptr : rule->Value("content");
            // An icon the map lacks has an empty code: nothing between the quotes, or a lone backslash
            // that escapes the closing one, which drops the declaration.
            has.push_back(content != nullptr && *content != "\"\"");
        }
    }
    if (has.size() != withIcon) {
        throw HostError("the module's markup holds " + std::to_string(has.size()) + " icons for " +
                        std::to_string(withIcon) + " items with an icon");
    }
    // The copy's items are the top-level ones, in link order among the whole tree's.
    std::size_t next = 0;
    sdk::WalkItems(state.items, [&](const ProjectItem& item, const sdk::ItemPlace& place) {
        if (place.Depth() == 1 && !item.icon.empty()) {
            found[std::size_t(place.link)] = has[next++];
        }
    });
    return found;
}

} // namespace

void RunCheck(Session& session, const std::vector<std::string>&)
{
    const ProjectState& state = session.StoredState();
    // What publish would refuse, check refuses too.
    CheckPageNeeds(session.Object(), {session.FontLibraryFolder(), session.FontAwesomeFolder()});

    MenuUnderCheck menu;
    menu.state = state;
    menu.options = sdk::persisted::WithFallbacks(sdk::persisted::ReadOptions(state.breakpointData));
    menu.styleSheet = sdk::ToUtf8(session.Object().GetCSS());
    menu.iconFound = FindIcons(session, state);
    if (session.GetOptions().siteStructure) {
        menu.site = ReadSitePages(session.SiteStructureText());
        menu.currentPage = CurrentPageUrl(session.SiteStructureText());
    }
    std::vector<std::string> findings = CheckMenu(menu);
    // The files publish would copy and cannot, as publish names them.
    for (const std::string& problem :
         CheckLinkedSources(FindLinkedFiles(state.items, SettingsFor(session).publishFolders))) {
        findings.push_back(problem + "; put the file there, or give the link the file's path with set-url");
    }
    AddSiteStructureFindings(session.SiteStructureText(), findings);
    for (const std::string& finding : findings) {
        std::cout << finding << "\n";
    }
    if (!findings.empty()) {
        throw ReportedProblems(kExitFindings);
    }
}

} // namespace corvane::host

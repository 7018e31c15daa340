#include "host/check/checkcommand.h"

#include "host/check/finding.h"
#include "host/check/menucheck.h"
#include "host/check/sitestructurecheck.h"
#include "host/check/stylesheetrules.h"
#include "host/common/files.h"
#include "host/common/hosterror.h"
#include "host/menu/session.h"
#include "host/publish/linkedfiles.h"
#include "host/publish/linkname.h"
#include "host/publish/publisher.h"
#include "sdk/asciitext.h"
#include "sdk/itemtree.h"
#include "sdk/pagevocabulary.h"
#include "sdk/textcodec.h"

#include <algorithm>
#include <iostream>
#include <map>
#include <set>
#include <string_view>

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
        // Looked for within the tag only: a search past it would cross the rest of the page for every
        // element without the attribute.
        const std::size_t value = std::string_view(markup).substr(0, tagEnd).find(key, at);
        if (value == std::string::npos) {
            values.emplace_back();
            continue;
        }
        const std::size_t begin = value + key.size();
        values.push_back(markup.substr(begin, markup.find('"', begin) - begin));
    }
    return values;
}

// Whether the page writes the item at place.
bool IsShown(const sdk::ItemPlace& place)
{
    return std::size_t(place.Depth()) <= sdk::page::kShownLevels;
}

// Whether the icon font has each item's icon, as the module itself finds icons. The module is asked
// about a copy of the menu whose items keep only their icons, so that no item text can pass for
// markup the module wrote. For Font Awesome the style sheet names no glyphs, so the copy publishes
// inline icons, and an icon without a glyph has no path; for any other font each icon element's class
// has a content rule whose code is empty when the font's map lacks the icon.
std::vector<bool> FindIcons(const Session& session, const ProjectState& state)
{
    // The copy keeps the tree, so that its items have the menu's own places; the page shows some levels.
    ProjectState iconsOnly = state;
    std::size_t withIcon = 0;
    sdk::WalkItems(iconsOnly.items, [&](ProjectItem& item, const sdk::ItemPlace& place) {
        item.text.clear();
        item.url.clear();
        item.target.clear();
        withIcon += IsShown(place) && !item.icon.empty() ? 1 : 0;
    });
    std::vector<bool> found(std::size_t(sdk::CountItems(state.items)), true);
    if (withIcon == 0) {
        return found;
    }

    // The module tells by its resources which font the icons come from; an object without the items
    // lists them as well, and costs next to nothing to make.
    iconsOnly.inlineSvgIcons = 0;
    std::vector<ProjectItem> items = std::move(iconsOnly.items);
    iconsOnly.items.clear();
    sdk::StringList resources;
    session.NewObject(iconsOnly)->IncludeResource(resources);
    iconsOnly.items = std::move(items);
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
        const auto fontIcons = session.NewObject(iconsOnly);
        const StyleRuleIndex rules(ReadStyleRules(sdk::ToUtf8(fontIcons->GetCSS())));
        // The first rule outside at-rules for either form of the pseudo-element, in the sheet's order.
        const auto first = [&](const std::string& selector, const StyleRule* before) {
            rules.ForEachSelecting(selector, [&](const StyleRule& rule) {
                if (!rule.atRules.empty()) {
                    return true;
                }
                before = before == nullptr || &rule < before ? &rule : before;
                return false;
            });
            return before;
        };
        for (const std::string& name : AttributeValues(sdk::ToUtf8(fontIcons->GetHtml({})), "<i ", "class")) {
            const std::string element = std::string(sdk::page::kMenu) + " ." + name;
            const StyleRule* rule = first(element + "::before", first(element + ":before", nullptr));
            const std::string* content = rule == nullptr ? nullptr : rule->Value("content");
            // An icon the map lacks has an empty code: nothing between the quotes, or a lone backslash
            // that escapes the closing one, which drops the declaration.
            has.push_back(content != nullptr && *content != "\"\"");
        }
    }
    if (has.size() != withIcon) {
        throw HostError("the module's markup holds " + std::to_string(has.size()) + " icons for " +
                        std::to_string(withIcon) + " items with an icon");
    }
    // The markup's icons are the shown items', in link order.
    std::size_t next = 0;
    sdk::WalkItems(state.items, [&](const ProjectItem& item, const sdk::ItemPlace& place) {
        if (IsShown(place) && !item.icon.empty()) {
            found[std::size_t(place.link)] = has[next++];
        }
    });
    return found;
}

// The files publish would copy and cannot, as publish names them: each file's own problems under its
// item, and two files for one name under none.
void AddLinkedFileFindings(const ProjectState& state, const std::vector<std::string>& publishFolders,
                           std::vector<Finding>& findings)
{
    std::map<std::int32_t, std::string> paths;
    sdk::WalkItems(state.items, [&](const ProjectItem&, const sdk::ItemPlace& place) {
        paths[place.link] = place.Path();
    });
    const std::vector<LinkedFile> files = FindLinkedFiles(state.items, publishFolders);
    std::set<std::string> named;
    const std::string fix = "put the file there, or give the link the file's path with set-url";
    for (const LinkedFile& file : files) {
        const std::string subject = LinkName(file.link, file.itemText);
        for (const std::string& problem : CheckLinkedSources({file})) {
            named.insert(problem);
            const bool prefixed = problem.rfind(subject + ": ", 0) == 0;
            findings.push_back({paths[file.link], prefixed ? subject : "", "linked-file",
                                prefixed ? problem.substr(subject.size() + 2) : problem, fix});
        }
    }
    for (const std::string& problem : CheckLinkedSources(files)) {
        if (named.count(problem) == 0) {
            findings.push_back({"", "", "linked-file", problem, "give the files names of their own"});
        }
    }
}

// The names one letter from name (a letter added, dropped or changed, two swapped) and name in lower
// case or with other separators between its words, those first.
std::vector<std::string> NearNames(const std::string& name)
{
    constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789- _";
    std::vector<std::string> names;
    const auto add = [&](std::string candidate) {
        if (!candidate.empty() && candidate != name &&
            std::find(names.begin(), names.end(), candidate) == names.end()) {
            names.push_back(std::move(candidate));
        }
    };
    add(sdk::LowerAscii(name));
    for (const char separator : {'-', ' ', '_'}) {
        std::string other = sdk::LowerAscii(name);
        std::replace_if(
            other.begin(), other.end(), [](char c) { return c == '-' || c == ' ' || c == '_'; }, separator);
        add(other);
    }
    for (std::size_t i = 0; i < name.size(); ++i) {
        add(name.substr(0, i) + name.substr(i + 1));
    }
    for (std::size_t i = 0; i + 1 < name.size(); ++i) {
        std::string swapped = name;
        std::swap(swapped[i], swapped[i + 1]);
        add(swapped);
    }
    for (std::size_t i = 0; i < name.size(); ++i) {
        for (const char c : kLetters) {
            std::string changed = name;
            changed[i] = c;
            add(changed);
        }
    }
    for (std::size_t i = 0; i <= name.size(); ++i) {
        for (const char c : kLetters) {
            add(name.substr(0, i) + c + name.substr(i));
        }
    }
    return names;
}

// Names longer than this get no suggestion: the names one letter from them are too many to ask about.
constexpr std::size_t kLongestSuggestedName = 32;

// For each item, by its link number, whose icon the font lacks, the nearest name the font has; the
// module is asked about every name one letter away, as about the items' own icons.
std::vector<std::string> IconSuggestions(const Session& session, const ProjectState& state,
                                         const std::vector<bool>& found)
{
    std::vector<std::string> suggestions(found.size());
    sdk::WalkItems(state.items, [&](const ProjectItem& item, const sdk::ItemPlace& place) {
        const std::size_t link = std::size_t(place.link);
        const std::string icon = sdk::ToUtf8(item.icon);
        if (link >= found.size() || found[link] || icon.size() > kLongestSuggestedName) {
            return;
        }
        const std::vector<std::string> names = NearNames(icon);
        // In groups, nearest first, so that the module's style sheet for each stays small.
        constexpr std::size_t kGroup = 64;
        for (std::size_t from = 0; from < names.size(); from += kGroup) {
            const std::size_t to = std::min(names.size(), from + kGroup);
            ProjectState probe = state;
            probe.items.clear();
            for (std::size_t i = from; i < to; ++i) {
                ProjectItem candidate;
                candidate.icon = sdk::FromUtf8(names[i]);
                probe.items.push_back(std::move(candidate));
            }
            const std::vector<bool> has = FindIcons(session, probe);
            for (std::size_t i = from; i < to && i - from < has.size(); ++i) {
                if (has[i - from]) {
                    suggestions[link] = names[i];
                    return;
                }
            }
        }
    });
    return suggestions;
}

} // namespace

std::vector<std::string> IconWarnings(const Session& session)
{
    MenuUnderCheck menu;
    menu.state = session.StoredState();
    menu.options = sdk::persisted::WithFallbacks(sdk::persisted::ReadOptions(menu.state.breakpointData));
    menu.iconFound = FindIcons(session, menu.state);
    if (std::all_of(menu.iconFound.begin(), menu.iconFound.end(), [](bool found) { return found; })) {
        return {};
    }
    menu.iconSuggestions = IconSuggestions(session, menu.state, menu.iconFound);
    std::vector<std::string> lines;
    for (const Finding& finding : CheckMenu(menu)) {
        if (finding.rule == "icon") {
            lines.push_back(FindingLine(finding));
        }
    }
    return lines;
}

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
    menu.iconSuggestions = IconSuggestions(session, state, menu.iconFound);
    if (session.GetOptions().siteStructure) {
        menu.site = ReadSitePages(session.SiteStructureText());
        menu.currentPage = CurrentPageUrl(session.SiteStructureText());
    }
    std::vector<Finding> findings = CheckMenu(menu);
    AddLinkedFileFindings(state, SettingsFor(session).publishFolders, findings);
    AddSiteStructureFindings(session.SiteStructureText(), findings);
    if (session.GetOptions().format == "json") {
        for (const Finding& finding : findings) {
            std::cout << FindingJson(finding) << "\n";
        }
    } else {
        for (const Finding& finding : Summarised(menu, findings)) {
            std::cout << FindingLine(finding) << "\n";
        }
    }
    if (!findings.empty()) {
        throw ReportedProblems(kExitFindings);
    }
}

} // namespace corvane::host

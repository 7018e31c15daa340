#include "host/publish/smartlinks.h"

#include "host/common/htmltext.h"

#include "sdk/itemtree.h"
#include "sdk/textcodec.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <pugixml.hpp>

namespace corvane::host {

namespace {

constexpr std::string_view kScheme = "smartlink://";
constexpr std::string_view kKinds[] = {"parent", "child", "next",  "previous",
                                       "back",   "close", "print", "reload"};

bool IsPage(const pugi::xml_node& node)
{
    std::string name = node.name();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return node.type() == pugi::node_element && name == "page";
}

bool IsCurrent(const pugi::xml_node& node)
{
    std::string value = node.attribute("current_page").value();
    std::transform(value.begin(), value.end(), value.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return value == "true";
}

// The first node below root, depth first, that matches; without recursion, for deep structures.
template <class Match> pugi::xml_node FindFirst(const pugi::xml_node& root, Match&& match)
{
    std::vector<pugi::xml_node> pending;
    for (pugi::xml_node child = root.last_child(); child; child = child.previous_sibling()) {
        pending.push_back(child);
    }
    while (!pending.empty()) {
        const pugi::xml_node node = pending.back();
        pending.pop_back();
        if (match(node)) {
            return node;
        }
        for (pugi::xml_node child = node.last_child(); child; child = child.previous_sibling()) {
            pending.push_back(child);
        }
    }
    return {};
}

// The site structure, read once for all the links of a menu.
class SiteNeighbours
{
public:
    explicit SiteNeighbours(std::string_view xml)
    {
        if (xml.empty()) {
            problem_ = "no --site-structure names the current page";
            return;
        }
        if (!document_.load_buffer(xml.data(), xml.size())) {
            problem_ = "the site structure is not well-formed";
            return;
        }
        current_ = FindFirst(document_.document_element(),
                             [](const pugi::xml_node& node) { return IsPage(node) && IsCurrent(node); });
        if (!current_) {
            problem_ = "the site structure marks no page as the current one";
        }
    }

    std::string Address(std::string_view kind, std::string& reason) const
    {
        if (!problem_.empty()) {
            reason = problem_;
            return {};
        }
        pugi::xml_node page;
        if (kind == "parent") {
            for (pugi::xml_node up = current_.parent(); up && !page; up = up.parent()) {
                page = IsPage(up) ? up : pugi::xml_node();
            }
        } else if (kind == "child") {
            page = FindFirst(current_, IsPage);
        } else if (kind == "next") {
            for (pugi::xml_node next = current_.next_sibling(); next && !page; next = next.next_sibling()) {
                page = IsPage(next) ? next : pugi::xml_node();
            }
        } else {
            for (pugi::xml_node back = current_.previous_sibling(); back && !page;
                 back = back.previous_sibling()) {
                page = IsPage(back) ? back : pugi::xml_node();
            }
        }
        const std::string name = current_.attribute("name").value();
        if (!page) {
            reason = "the current page \"" + name + "\" has no " + std::string(kind) + " page";
            return {};
        }
        const std::string address = page.attribute("url").value();
        if (address.empty()) {
            reason =
                "the " + std::string(kind) + " page \"" + page.attribute("name").value() + "\" has no url";
        }
        return address;
    }

private:
    pugi::xml_document document_;
    pugi::xml_node current_;
    std::string problem_;
};

std::string AddressOf(std::string_view url, const SiteNeighbours& site, std::string& reason)
{
    if (!IsKnownSmartLink(url)) {
        reason = "is no smart link the menu knows (they are smartlink://parent, child, next, previous, "
                 "back, close, print and reload)";
        return {};
    }
    const std::string_view kind = url.substr(kScheme.size());
    if (kind != "parent" && kind != "child" && kind != "next" && kind != "previous") {
        reason = "needs a script in the page, and the menu has none";
        return {};
    }
    return site.Address(kind, reason);
}

} // namespace

bool IsSmartLink(std::string_view url)
{
    return url.substr(0, kScheme.size()) == kScheme;
}

bool IsKnownSmartLink(std::string_view url)
{
    return IsSmartLink(url) &&
           std::find(std::begin(kKinds), std::end(kKinds), url.substr(kScheme.size())) != std::end(kKinds);
}

sdk::String MarkupWithSmartLinks(sdk::ExtensionInterface& object, const sdk::String& pageUrl,
                                 const std::vector<ProjectItem>& items, std::string_view siteStructure,
                                 std::vector<std::string>& problems)
{
    // The object's own links, given back however GetHtml ends.
    struct StoredLinks
    {
        sdk::ExtensionInterface& object;
        std::vector<std::pair<std::int32_t, sdk::String>> links;
        ~StoredLinks()
        {
            for (const auto& [number, url] : links) {
                object.SetURL(number, url);
            }
        }
    } stored{object, {}};

    std::optional<SiteNeighbours> site;
    sdk::WalkItems(items, [&](const ProjectItem& item, const sdk::ItemPlace& place) {
        const std::int32_t link = place.link;
        const std::string url = sdk::ToUtf8(item.url);
        if (!IsSmartLink(url)) {
            return;
        }
        if (!site) {
            site.emplace(siteStructure);
        }
        std::string reason;
        const std::string address = AddressOf(url, *site, reason);
        if (address.empty()) {
            const std::string text = sdk::ToUtf8(item.text);
            problems.push_back("link " + std::to_string(link + 1) +
                               (text.empty() ? "" : " (item \"" + text + "\")") + ": " + url + " " +
                               (reason.rfind("is ", 0) == 0 || reason.rfind("needs ", 0) == 0
                                    ? reason
                                    : "has no address here: " + reason) +
                               "; the published link does nothing");
            return;
        }
        // The object writes its links into the markup as they stand; the address is plain text.
        stored.links.emplace_back(link, object.GetURL(link));
        object.SetURL(link, sdk::FromUtf8(EscapeHtml(address)));
    });
    return object.GetHtml(pageUrl);
}

} // namespace corvane::host

/*
 * Turns smart links into page addresses in a copy of the menu's state and takes the markup from an
 * object made from that copy. MarkupWithSmartLinks walks the items and passes each smart link to
 * AddressOf, which turns away unknown kinds and those that need a script, then asks SiteNeighbours
 * for the neighbour's url. An empty address means failure throughout, with the cause in reason;
 * the walk adds it to problems and goes on.
 */
#include "host/publish/smartlinks.h"

#include "host/publish/linkname.h"
#include "host/publish/sitepages.h"

#include "sdk/itemtree.h"
#include "sdk/sitestructure.h"
#include "sdk/textcodec.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

namespace corvane::host {

namespace {

constexpr std::string_view kScheme = "smartlink://";
constexpr std::string_view kKinds[] = {"parent", "child", "next",  "previous",
                                       "back",   "close", "print", "reload"};

bool IsPage(const sdk::XmlNode& node)
{
    return sdk::IsElement(node, u"page");
}

std::string Attribute(const sdk::XmlNode* node, std::u16string_view name)
{
    return sdk::ToUtf8(sdk::XmlDocument::GetAttribute(node, name));
}

// The site structure, read once for all the links of a menu, as the module reads it.
class SiteNeighbours
{
public:
    explicit SiteNeighbours(std::string_view xml)
    {
        // Nothing is thrown for a missing structure or current page: the problem is kept, and
        // Address gives it as the reason for each link asked about.
        if (xml.empty()) {
            problem_ = "no --site-structure names the current page";
            return;
        }
        document_ = ReadSiteStructure(xml);
        // Points into document_, so it holds only while that document stays as parsed.
        current_ = sdk::FindCurrentPage(document_);
        if (current_ == nullptr) {
            problem_ = "the site structure marks no page as the current one";
        }
    }

    std::string Address(std::string_view kind, std::string& reason) const
    {
        if (!problem_.empty()) {
            reason = problem_;
            return {};
        }
        const sdk::XmlNode* page = nullptr;
        if (kind == "parent") {
            // Elements that are not pages are climbed past, so a page inside a grouping element
            // still finds the page further up.
            for (const sdk::XmlNode* up = current_->parent; up != nullptr && page == nullptr;
                 up = up->parent) {
                page = IsPage(*up) ? up : nullptr;
            }
        } else if (kind == "child") {
            page = sdk::FindFirstElement(*current_, IsPage);
        } else if (kind == "next") {
            // Stays among the siblings: the last page of a parent has no next page.
            for (const sdk::XmlNode* next = current_->GetNextSibling(); next != nullptr && page == nullptr;
                 next = next->GetNextSibling()) {
                page = IsPage(*next) ? next : nullptr;
            }
        } else if (current_->parent != nullptr) {
            // The nearest page among the siblings before the current one.
            for (const sdk::XmlNode* back = current_->parent->GetFirstChild(); back != current_;
                 back = back->GetNextSibling()) {
                // Each later page replaces the one before: with siblings A, B, current, C the loop
                // stops at current holding B.
                page = IsPage(*back) ? back : page;
            }
        }
        const std::string name = Attribute(current_, u"name");
        if (page == nullptr) {
            reason = "the current page \"" + name + "\" has no " + std::string(kind) + " page";
            return {};
        }
        const std::string address = Attribute(page, u"url");
        if (address.empty()) {
            reason = "the " + std::string(kind) + " page \"" + Attribute(page, u"name") + "\" has no url";
        }
        return address;
    }

private:
    sdk::XmlDocument document_;
    const sdk::XmlNode* current_ = nullptr;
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
    // Address takes whatever is not parent, child or next as previous, so the other kinds have to
    // stop here.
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

sdk::String MarkupWithSmartLinks(sdk::ExtensionInterface& object, const ProjectState& state,
                                 const MakeObject& makeObject, const sdk::String& pageUrl,
                                 std::string_view siteStructure, std::vector<std::string>& problems)
{
    ProjectState resolved = state;
    bool replaced = false;
    std::optional<SiteNeighbours> site;
    sdk::WalkItems(resolved.items, [&](ProjectItem& item, const sdk::ItemPlace& place) {
        const std::string url = sdk::ToUtf8(item.url);
        if (!IsSmartLink(url)) {
            return;
        }
        if (!site) {
            // Parsed at the first smart link, so a menu without any never reads the structure.
            site.emplace(siteStructure);
        }
        std::string reason;
        const std::string address = AddressOf(url, *site, reason);
        if (address.empty()) {
            // A reason opening with "is " or "needs " carries on the sentence after the url;
            // others, such as a missing neighbour, get the "has no address here" lead-in.
            // Rewording those two reasons in AddressOf therefore changes this message too.
            problems.push_back(LinkName(place.link, sdk::ToUtf8(item.text)) + ": " + url + " " +
                               (reason.rfind("is ", 0) == 0 || reason.rfind("needs ", 0) == 0
                                    ? reason
                                    : "has no address here: " + reason) +
                               "; the published link does nothing");
            return;
        }
        // The address as the site structure holds it, which is what the item dialog stores for a link to
        // that page: the reader leaves references as written, and the object writes links as they stand.
        item.url = sdk::FromUtf8(address);
        replaced = true;
    });
    // Problems alone leave the copied state unchanged, so the given object serves and no second
    // one is made.
    return replaced ? makeObject(resolved)->GetHtml(pageUrl) : object.GetHtml(pageUrl);
}

} // namespace corvane::host

/*
 * Answers the menu item dialog's questions about pages and bookmarks by reading element attributes
 * as QString and comparing them, leaving the tree walk to the SDK; the nodes returned still belong
 * to the document.
 */
#include "ui/pagelookups.h"

#include "sdk/sitestructure.h"
#include "sdk/xmldocument.h"

#include <algorithm>
#include <vector>

namespace corvane::ui {

namespace {

using sdk::XmlDocument;
using sdk::XmlNode;

template <typename Match> const XmlNode* FindFirst(const XmlDocument& site, Match matches)
{
    return sdk::FindFirstElement(*site.GetRoot(), [&](const XmlNode& element) { return matches(&element); });
}
} // namespace

QString ElementAttribute(const XmlNode* element, const char16_t* name)
{
    return QString::fromStdU16String(XmlDocument::GetAttribute(element, name));
}

const XmlNode* FindElementByName(const XmlDocument& site, const QString& name)
{
    return FindFirst(site, [&name](const XmlNode* element) {
        return ElementAttribute(element, u"name").compare(name, Qt::CaseInsensitive) == 0;
    });
}

const XmlNode* FindPageByUrl(const XmlDocument& site, const QString& url)
{
    // A page without a "url" attribute reads as empty, so an empty url would otherwise match the
    // first such page.
    if (url.isEmpty())
        return nullptr;
    return FindFirst(site, [&url](const XmlNode* element) {
        return sdk::IsElement(*element, u"page") && ElementAttribute(element, u"url") == url;
    });
}

QStringList BookmarkEntries(const XmlNode* page)
{
    QStringList names;
    for (const XmlNode* child = page ? page->GetFirstChild() : nullptr; child;
         child = child->GetNextSibling()) {
        if (sdk::IsElement(*child, u"bookmark"))
            names.append(ElementAttribute(child, u"name"));
    }
    // Stable, so names that differ only in case keep their document order.
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    // Added after sorting, so it precedes even a bookmark whose name is empty.
    names.prepend(QString());
    return names;
}

} // namespace corvane::ui

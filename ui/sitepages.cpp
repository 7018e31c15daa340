#include "ui/sitepages.h"

#include "sdk/xmldocument.h"

#include <algorithm>
#include <vector>

namespace corvane::ui {

namespace {

using sdk::XmlDocument;
using sdk::XmlNode;

// The first element below the root, depth first, that matches; an explicit stack, so that a site
// structure nested a thousand deep costs no call stack.
template <typename Match> const XmlNode* FindFirst(const XmlDocument& site, Match matches)
{
    // Holds the next sibling of each element on the way down, so it grows with the depth and not
    // with the number of elements. For A with child A1, followed by B: A is tested, B is pushed,
    // A1 is tested, then B is popped.
    std::vector<const XmlNode*> pending;
    // The search starts at the root's children, so the root itself never matches; the site must
    // have a root.
    for (const XmlNode* next = site.GetRoot()->GetFirstChild(); next;) {
        if (matches(next))
            return next;
        if (next->GetNextSibling())
            pending.push_back(next->GetNextSibling());
        next = next->GetFirstChild();
        if (!next && !pending.empty()) {
            next = pending.back();
            pending.pop_back();
        }
    }
    return nullptr;
}

bool EqualsIgnoringCase(std::u16string_view text, QLatin1String other)
{
    // fromRawData wraps the characters without copying them, so the QString must not outlive text;
    // here it ends with the comparison.
    return QString::fromRawData(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()))
               .compare(other, Qt::CaseInsensitive) == 0;
}

} // namespace

QString ElementAttribute(const XmlNode* element, const char16_t* name)
{
    return QString::fromStdU16String(XmlDocument::GetAttribute(element, name));
}

const XmlNode* FindCurrentPage(const XmlDocument& site)
{
    return FindFirst(site, [](const XmlNode* element) {
        return EqualsIgnoringCase(XmlDocument::GetAttribute(element, u"current_page"), QLatin1String("true"));
    });
}

const XmlNode* FindElementByName(const XmlDocument& site, const QString& name)
{
    return FindFirst(site, [&name](const XmlNode* element) {
        return ElementAttribute(element, u"name").compare(name, Qt::CaseInsensitive) == 0;
    });
}

const XmlNode* FindPageByUrl(const XmlDocument& site, const QString& url)
{
    // An absent attribute reads as empty, so an empty url would otherwise match the first page
    // without one.
    if (url.isEmpty())
        return nullptr;
    return FindFirst(site, [&url](const XmlNode* element) {
        return EqualsIgnoringCase(element->name, QLatin1String("page")) &&
               ElementAttribute(element, u"url") == url;
    });
}

QStringList BookmarkEntries(const XmlNode* page)
{
    QStringList names;
    for (const XmlNode* child = page ? page->GetFirstChild() : nullptr; child;
         child = child->GetNextSibling()) {
        if (EqualsIgnoringCase(child->name, QLatin1String("bookmark")))
            names.append(ElementAttribute(child, u"name"));
    }
    // The stable sort keeps names that differ only in case in document order: "beta", "Alpha",
    // "alpha" become "Alpha", "alpha", "beta". Duplicates stay.
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    names.prepend(QString());
    return names;
}

} // namespace corvane::ui

#pragma once

#include <QString>
#include <QStringList>

namespace corvane::sdk {
class XmlDocument;
class XmlNode;
} // namespace corvane::sdk

// Look-ups in the host's site structure for the menu item dialog, depth first from the top-level elements:
// an element before its children, its children before its later siblings. The current page, which the
// host finds in the same way, is sdk::FindCurrentPage (sdk/sitestructure.h).
namespace corvane::ui {

// The first element whose "name" equals name without regard to case; nullptr for none.
const sdk::XmlNode* FindElementByName(const sdk::XmlDocument& site, const QString& name);

// The first "page" element (in any case) whose "url" equals url exactly; nullptr for none or an empty url.
const sdk::XmlNode* FindPageByUrl(const sdk::XmlDocument& site, const QString& url);

// The bookmark list of a page: an empty entry first, then the "name" of every child element named
// "bookmark" in any case, in alphabetical order without regard to case. Just the empty entry for nullptr.
QStringList BookmarkEntries(const sdk::XmlNode* page);

// An element's attribute as QString; empty when absent.
QString ElementAttribute(const sdk::XmlNode* element, const char16_t* name);

} // namespace corvane::ui

// Placeholder: replaced by the real implementation.
#include "iconfont/xmldocument.h"

namespace corvane::iconfont {

XmlDocument::XmlDocument() = default;
XmlDocument::~XmlDocument() = default;
// Reports 1 for every text, without reading it or building nodes.
int XmlDocument::Parse(const std::u16string&) { return 1; }
// Returns 0 for every path and opens no file.
int XmlDocument::LoadFile(const std::string&) { return 0; }
void XmlDocument::Reset() {}
// Callers get a null root from both overloads, so they must test it before walking the tree.
XmlNode* XmlDocument::GetRoot() { return nullptr; }
const XmlNode* XmlDocument::GetRoot() const { return nullptr; }
XmlNode* XmlDocument::FirstChild(XmlNode*) { return nullptr; }
XmlNode* XmlDocument::NextChild(XmlNode*) { return nullptr; }
std::u16string XmlDocument::GetAttribute(const XmlNode*, const std::u16string&) const { return {}; }
std::u16string XmlDocument::GetDecodedValue(const XmlNode*) const { return {}; }
XmlNode* XmlDocument::AddChild(XmlNode*, const std::u16string&) { return nullptr; }
// Entity references come back unchanged: "&lt;" stays four characters long.
std::u16string XmlDocument::DecodeEntities(const std::u16string& text) { return text; }

} // namespace corvane::iconfont

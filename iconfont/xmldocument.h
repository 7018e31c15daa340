#pragma once

#include <string>

// Interface sketch: the reader's owner completes this header (containers are free to change,
// the operations and field names stay).
namespace corvane::iconfont {

class XmlNode;

// One XML tree; the first element of the parsed text fills the root itself.
class XmlDocument
{
public:
    XmlDocument();
    virtual ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Replaces the tree by the tree of text; returns 1 in every case.
    int Parse(const std::u16string& text);
    // Reads the file (bytes widened as Windows-1252, LF, CR and tab deleted) and parses it;
    // returns 0 and keeps the tree when the file cannot be read.
    int LoadFile(const std::string& path);
    // Empties the tree.
    void Reset();

    XmlNode* GetRoot();
    const XmlNode* GetRoot() const;

    // Restarts the child iteration of node and returns its first child, or nullptr.
    XmlNode* FirstChild(XmlNode* node);
    // The next child of node's iteration, or nullptr after the last one.
    XmlNode* NextChild(XmlNode* node);
    // The attribute's value, or the empty text.
    std::u16string GetAttribute(const XmlNode* node, const std::u16string& name) const;
    // DecodeEntities of the node's value.
    std::u16string GetDecodedValue(const XmlNode* node) const;
    // Appends a new node named name (trimmed) to parent's children.
    XmlNode* AddChild(XmlNode* parent, const std::u16string& name);

    static std::u16string DecodeEntities(const std::u16string& text);
};

} // namespace corvane::iconfont

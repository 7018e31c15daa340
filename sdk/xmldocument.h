#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace corvane::sdk {

class XmlDocument;

namespace detail {
class Arena;
} // namespace detail

// A view of text owned by an XmlDocument: valid until that document is reset, parsed again or destroyed.
// Converts to std::u16string wherever a copy is wanted. Constructing one from foreign text is explicit so
// that a field cannot silently point at a temporary.
class XmlText : public std::u16string_view
{
public:
    constexpr XmlText() noexcept = default;
    constexpr explicit XmlText(std::u16string_view text) noexcept : std::u16string_view(text) {}

    operator std::u16string() const { return std::u16string(data(), size()); }
};

// Concatenation as with std::u16string (the standard library offers none for views).
std::u16string operator+(const std::u16string& lhs, XmlText rhs);
std::u16string operator+(std::u16string&& lhs, XmlText rhs);
std::u16string operator+(XmlText lhs, const std::u16string& rhs);
std::u16string operator+(XmlText lhs, XmlText rhs);
std::u16string operator+(const char16_t* lhs, XmlText rhs);
std::u16string operator+(XmlText lhs, const char16_t* rhs);
std::u16string operator+(char16_t lhs, XmlText rhs);
std::u16string operator+(XmlText lhs, char16_t rhs);

// One attribute of an element.
struct XmlAttribute
{
    XmlText name;
    XmlText value;
};

// One element. Nodes belong to their document and are made only by it; they live in its arena and are
// never deleted one by one, so they carry no virtual destructor (and save its pointer in every node).
class XmlNode
{
public:
    ~XmlNode() = default;
    XmlNode(const XmlNode&) = delete;
    XmlNode& operator=(const XmlNode&) = delete;

    // The element name.
    XmlText name;
    // The start tag's text after the name and its first space, trimmed of white space.
    XmlText attributeText;
    // The enclosing element; nullptr for the root.
    XmlNode* parent = nullptr;
    // The element's text content, trimmed but not entity-decoded.
    XmlText value;

    // The first child, or nullptr; then each next sibling, nullptr after the last child. Walking keeps
    // no state in the tree, so any number of walks over the same nodes may run at once.
    XmlNode* GetFirstChild() { return lastChild_ != nullptr ? lastChild_->nextSibling_ : nullptr; }
    const XmlNode* GetFirstChild() const
    {
        return lastChild_ != nullptr ? lastChild_->nextSibling_ : nullptr;
    }
    XmlNode* GetNextSibling()
    {
        return parent == nullptr || parent->lastChild_ == this ? nullptr : nextSibling_;
    }
    const XmlNode* GetNextSibling() const
    {
        return parent == nullptr || parent->lastChild_ == this ? nullptr : nextSibling_;
    }
    // The attributes in no particular order.
    const XmlAttribute* AttributesBegin() const { return attributes_; }
    const XmlAttribute* AttributesEnd() const { return attributes_ + attributeCount_; }

private:
    friend class XmlDocument;
    friend class XmlParser;
    XmlNode() = default;
    void Clear();

    // The children form a ring through nextSibling_: the last child's leads back to the first, so that
    // a node needs no separate link to its first child.
    XmlNode* lastChild_ = nullptr;
    XmlNode* nextSibling_ = nullptr;
    // Unique names, stored in the document.
    const XmlAttribute* attributes_ = nullptr;
    std::size_t attributeCount_ = 0;
};

// One XML tree, read without validation: every end tag closes the innermost open element, comments,
// declarations and processing instructions are skipped, attributes take double-quoted values only and
// text is kept undecoded. The first element of a text fills the root itself.
class XmlDocument
{
public:
    // Elements nested deeper below the root are dropped with their content, so that code walking the
    // tree recursively stays within a small stack.
    static constexpr int kMaxDepth = 1000;

    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&& other) noexcept;
    XmlDocument& operator=(XmlDocument&& other) noexcept;
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Replaces the tree by the tree of text (which may be text of this document); returns 1 in every case.
    int Parse(std::u16string_view text);
    // Reads the file (bytes up to the first zero byte widened as Windows-1252, line feeds, carriage returns
    // and tabs deleted) and parses it; returns 0 and keeps the tree when the file cannot be read.
    int LoadFile(const std::filesystem::path& path);
    // Empties the tree: an unnamed root without children.
    void Reset();

    XmlNode* GetRoot() { return &root_; }
    const XmlNode* GetRoot() const { return &root_; }

    // The value of the attribute (name compared exactly), or the empty text.
    static std::u16string GetAttribute(const XmlNode* node, std::u16string_view name);
    // DecodeEntities of the node's value.
    static std::u16string GetDecodedValue(const XmlNode* node);
    // Appends a node named name (trimmed of white space), otherwise empty, to parent's children;
    // nullptr when parent is.
    XmlNode* AddChild(XmlNode* parent, std::u16string_view name);
    // Copies text into storage this document owns until it is reset, for fields of its nodes.
    XmlText StoreText(std::u16string_view text);
    // Storage for length characters that this document owns until it is reset, not yet written: a
    // builder of nodes (the JSON reader) fills it only once it knows that the texts its nodes point into
    // are wanted.
    char16_t* UnwrittenText(std::size_t length);

    // Replaces &amp; &lt; &gt; &quot; &apos; &nbsp; (names in any case) and decimal &#n; (low 16 bits);
    // any other "&" stays. Never longer than text.
    static std::u16string DecodeEntities(std::u16string_view text);

private:
    friend class XmlParser;
    XmlNode* NewNode(XmlNode* parent);
    void SetAttributes(XmlNode& node, const XmlAttribute* attributes, std::size_t count);
    void TakeTree(XmlDocument& other) noexcept;
    // The storage of nodes and texts. It lives inside the document, in room whose size the reader checks,
    // so that making a document allocates nothing and the arena's workings stay in the reader.
    detail::Arena& Storage() noexcept;

    alignas(void*) unsigned char arena_[5 * sizeof(void*)];
    XmlText source_;
    XmlNode root_;
};

} // namespace corvane::sdk

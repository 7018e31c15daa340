#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <new>
#include <string>
#include <string_view>

namespace corvane::iconfont {

class XmlDocument;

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

// What ClassifyTag makes of a tag buffer.
enum class XmlTagKind
{
    Start,
    EmptyElement,
    End,
    Skipped,
};

// The kind of a tag and its text (the buffer without its angle brackets and markers).
struct XmlTag
{
    XmlTagKind kind = XmlTagKind::Start;
    std::u16string text;
};

namespace detail {

// Bump allocator for the nodes and texts of one document; everything is released at once, so that
// destroying a tree of any depth takes no recursion.
class Arena
{
public:
    Arena() noexcept = default;
    ~Arena() { Release(); }
    Arena(Arena&& other) noexcept;
    Arena& operator=(Arena&& other) noexcept;
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    void* Allocate(std::size_t bytes, std::size_t alignment);
    char16_t* AllocateText(std::size_t length)
    {
        return static_cast<char16_t*>(Allocate(length * sizeof(char16_t), alignof(char16_t)));
    }
    void Release() noexcept;

private:
    struct Chunk
    {
        Chunk* next;
        std::size_t size;
    };
    void* AllocateSlow(std::size_t bytes, std::size_t alignment);

    Chunk* chunks_ = nullptr;
    char* cursor_ = nullptr;
    char* limit_ = nullptr;
    std::size_t nextChunkSize_ = 0;
    // Bytes of the chunks made for small requests.
    std::size_t chunkTotal_ = 0;
};

// The attributes of one element, stored right after this header.
struct AttributeBlock
{
    std::size_t count;

    const XmlAttribute* Items() const
    {
        return std::launder(reinterpret_cast<const XmlAttribute*>(this + 1));
    }
};

} // namespace detail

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

    // Stateless walking, for code that must not disturb the child iteration.
    const XmlNode* GetFirstChild() const
    {
        return lastChild_ != nullptr ? lastChild_->nextSibling_ : nullptr;
    }
    const XmlNode* GetNextSibling() const
    {
        return parent == nullptr || parent->lastChild_ == this ? nullptr : nextSibling_;
    }
    // The attributes in no particular order.
    const XmlAttribute* AttributesBegin() const
    {
        return attributes_ != nullptr ? attributes_->Items() : nullptr;
    }
    const XmlAttribute* AttributesEnd() const
    {
        return attributes_ != nullptr ? attributes_->Items() + attributes_->count : nullptr;
    }

private:
    friend class XmlDocument;
    friend class XmlParser;
    XmlNode() = default;
    void Clear();

    // The children form a ring through nextSibling_: the last child's leads back to the first, so that
    // a node needs no separate link to its first child.
    XmlNode* lastChild_ = nullptr;
    XmlNode* nextSibling_ = nullptr;
    // The child that NextChild hands out next.
    mutable XmlNode* cursor_ = nullptr;
    // Unique names.
    const detail::AttributeBlock* attributes_ = nullptr;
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
    virtual ~XmlDocument();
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

    // Restarts the child iteration of node and returns its first child, or nullptr.
    static XmlNode* FirstChild(XmlNode* node);
    static const XmlNode* FirstChild(const XmlNode* node);
    // The next child of node's iteration and advances it, or nullptr after the last one.
    static XmlNode* NextChild(XmlNode* node);
    static const XmlNode* NextChild(const XmlNode* node);
    // The value of the attribute (name compared exactly), or the empty text.
    static std::u16string GetAttribute(const XmlNode* node, std::u16string_view name);
    // DecodeEntities of the node's value.
    static std::u16string GetDecodedValue(const XmlNode* node);
    // Appends a node named name (trimmed of white space), otherwise empty, to parent's children;
    // nullptr when parent is.
    XmlNode* AddChild(XmlNode* parent, std::u16string_view name);
    // Copies text into storage this document owns until it is reset, for fields of its nodes.
    XmlText StoreText(std::u16string_view text);
    // Empties the tree and keeps a copy of text (which may be text of this document) as the new source.
    XmlText ResetWithSource(std::u16string_view text);

    // Replaces &amp; &lt; &gt; &quot; &apos; &nbsp; (names in any case) and decimal &#n; (low 16 bits);
    // any other "&" stays. Never longer than text.
    static std::u16string DecodeEntities(std::u16string_view text);
    // Kind and text of a tag buffer running from "<" (or a stray ">") to ">".
    static XmlTag ClassifyTag(std::u16string_view buffer);

private:
    friend class XmlParser;
    XmlNode* NewNode(XmlNode* parent);
    void SetAttributes(XmlNode& node, const XmlAttribute* attributes, std::size_t count);
    void TakeTree(XmlDocument& other) noexcept;

    detail::Arena arena_;
    XmlText source_;
    XmlNode root_;
    XmlNode* current_ = &root_;
};

} // namespace corvane::iconfont

#include "sdk/xmldocument.h"

#include "sdk/largememory.h"
#include "sdk/textfile.h"
#include "sdk/textscan.h"
#include "sdk/xmltag.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <utility>

namespace corvane::sdk {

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

} // namespace detail

namespace {

using detail::AllocateLarge;
using detail::ClassifyTag;
using detail::FindEither;
using detail::FreeLarge;
using detail::kLargeBlock;
using detail::XmlTag;
using detail::XmlTagKind;

// The attributes of the tag being read. Its room only grows, so that adding one is a store and a count
// in the common case, without the growth check and call of a vector's push_back.
class AttributeBuffer
{
public:
    std::size_t size() const { return count_; }
    XmlAttribute* data() { return room_.data(); }
    XmlAttribute& operator[](std::size_t i) { return room_[i]; }
    void clear() { count_ = 0; }
    void resize(std::size_t count) { count_ = count; }
    void assign(const XmlAttribute* first, const XmlAttribute* last)
    {
        count_ = 0;
        for (; first != last; ++first) {
            push_back(*first);
        }
    }
    void push_back(const XmlAttribute& attribute)
    {
        if (count_ == room_.size()) [[unlikely]] {
            room_.resize(std::max<std::size_t>(16, 2 * room_.size()));
        }
        room_[count_++] = attribute;
    }

private:
    std::vector<XmlAttribute, detail::LargeAllocator<XmlAttribute>> room_;
    std::size_t count_ = 0;
};

// Up to this many attributes of a tag are compared with each other directly.
constexpr std::size_t kLinearAttributes = 16;

// Chunks double from a size that suits a small file up to one that the C library recycles from its heap
// (larger requests it maps afresh each time, and every fresh page costs a fault). Once a tree has taken a
// megabyte, chunks come in huge pages instead.
constexpr std::size_t kFirstChunkSize = 8192;
constexpr std::size_t kHeapChunkSize = 65536;
constexpr std::size_t kHeapTotal = std::size_t{1} << 20;
constexpr std::size_t kHugeChunkSize = 2 * detail::kLargeBlock;
constexpr std::size_t kChunkHeader = 16;

// The helpers below run several times for every tag; called rather than inlined they cost more than
// the few characters they look at.
[[gnu::always_inline]] inline std::size_t Find(std::u16string_view text, char16_t c, std::size_t from)
{
    if (from >= text.size()) {
        return std::u16string_view::npos;
    }
    const char16_t* end = text.data() + text.size();
    const char16_t* hit = FindEither(text.data() + from, end, c, c);
    return hit == end ? std::u16string_view::npos : static_cast<std::size_t>(hit - text.data());
}

// Leaves one attribute per name, the value of the last one, in the order of first appearance. Beyond a
// few a hash table finds the earlier ones, so that thousands of attributes in one tag stay linear.
void MakeUnique(AttributeBuffer& attributes)
{
    std::size_t kept = 0;
    if (attributes.size() <= kLinearAttributes) {
        for (std::size_t i = 0; i < attributes.size(); ++i) {
            std::size_t j = 0;
            while (j < kept && attributes[j].name != attributes[i].name) {
                ++j;
            }
            if (j < kept) {
                attributes[j].value = attributes[i].value;
            } else {
                // Not copied onto itself: the copy would read the attribute just written as two halves
                // in one piece, which stalls the processor until the halves are stored.
                if (kept != i) {
                    attributes[kept] = attributes[i];
                }
                ++kept;
            }
        }
    } else {
        // Open addressing over the kept attributes; a slot holds a hash and index + 1 (0 marks it free),
        // so that most probes settle without reading the names.
        std::size_t slots = 1;
        while (slots < 2 * attributes.size()) {
            slots *= 2;
        }
        struct Slot
        {
            std::uint32_t hash;
            std::uint32_t index;
        };
        std::vector<Slot, detail::LargeAllocator<Slot>> table(slots, Slot{0, 0});
        const std::hash<std::u16string_view> hasher;
        for (std::size_t i = 0; i < attributes.size(); ++i) {
            const auto hash = static_cast<std::uint32_t>(hasher(attributes[i].name));
            std::size_t slot = hash & (slots - 1);
            while (table[slot].index != 0 && (table[slot].hash != hash ||
                                              attributes[table[slot].index - 1].name != attributes[i].name)) {
                slot = (slot + 1) & (slots - 1);
            }
            if (table[slot].index != 0) {
                attributes[table[slot].index - 1].value = attributes[i].value;
            } else {
                attributes[kept] = attributes[i];
                table[slot] = {hash, static_cast<std::uint32_t>(++kept)};
            }
        }
    }
    attributes.resize(kept);
}

// Reads name="value" pairs: only double quotes delimit values, a missing value ends the reading, and
// whatever lies between a closing quote and the next "=" is part of the next name.
void ReadAttributes(std::u16string_view text, AttributeBuffer& attributes)
{
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t equals = Find(text, u'=', position);
        if (equals == std::u16string_view::npos) {
            return;
        }
        const XmlText name(TrimWhiteSpace(text.substr(position, equals - position)));
        // Nearly always the quote follows the "=" at once.
        const std::size_t open =
            equals + 1 < text.size() && text[equals + 1] == u'"' ? equals + 1 : Find(text, u'"', equals + 1);
        if (open == std::u16string_view::npos) {
            attributes.push_back({name, XmlText()});
            return;
        }
        const std::size_t close = Find(text, u'"', open + 1);
        const std::size_t valueEnd = close == std::u16string_view::npos ? text.size() : close;
        attributes.push_back({name, XmlText(text.substr(open + 1, valueEnd - open - 1))});
        if (close == std::u16string_view::npos) {
            return;
        }
        position = close + 1;
    }
}

} // namespace

std::u16string operator+(const std::u16string& lhs, XmlText rhs)
{
    std::u16string result;
    result.reserve(lhs.size() + rhs.size());
    result.append(lhs).append(rhs);
    return result;
}

std::u16string operator+(std::u16string&& lhs, XmlText rhs)
{
    lhs.append(rhs);
    return std::move(lhs);
}

std::u16string operator+(XmlText lhs, const std::u16string& rhs)
{
    std::u16string result;
    result.reserve(lhs.size() + rhs.size());
    result.append(lhs).append(rhs);
    return result;
}

std::u16string operator+(XmlText lhs, XmlText rhs)
{
    std::u16string result;
    result.reserve(lhs.size() + rhs.size());
    result.append(lhs).append(rhs);
    return result;
}

std::u16string operator+(const char16_t* lhs, XmlText rhs)
{
    return std::u16string(lhs) + rhs;
}

std::u16string operator+(XmlText lhs, const char16_t* rhs)
{
    return lhs + std::u16string(rhs);
}

std::u16string operator+(char16_t lhs, XmlText rhs)
{
    return std::u16string(1, lhs) + rhs;
}

std::u16string operator+(XmlText lhs, char16_t rhs)
{
    std::u16string result(lhs);
    result.push_back(rhs);
    return result;
}

namespace detail {

Arena::Arena(Arena&& other) noexcept
    : chunks_(std::exchange(other.chunks_, nullptr)), cursor_(std::exchange(other.cursor_, nullptr)),
      limit_(std::exchange(other.limit_, nullptr)), nextChunkSize_(std::exchange(other.nextChunkSize_, 0)),
      chunkTotal_(std::exchange(other.chunkTotal_, 0))
{}

Arena& Arena::operator=(Arena&& other) noexcept
{
    if (this != &other) {
        Release();
        chunks_ = std::exchange(other.chunks_, nullptr);
        cursor_ = std::exchange(other.cursor_, nullptr);
        limit_ = std::exchange(other.limit_, nullptr);
        nextChunkSize_ = std::exchange(other.nextChunkSize_, 0);
        chunkTotal_ = std::exchange(other.chunkTotal_, 0);
    }
    return *this;
}

void* Arena::Allocate(std::size_t bytes, std::size_t alignment)
{
    const auto cursor = reinterpret_cast<std::uintptr_t>(cursor_);
    const std::uintptr_t aligned = (cursor + alignment - 1) & ~(alignment - 1);
    if (cursor_ != nullptr && aligned <= reinterpret_cast<std::uintptr_t>(limit_) &&
        bytes <= reinterpret_cast<std::uintptr_t>(limit_) - aligned) {
        cursor_ = reinterpret_cast<char*>(aligned + bytes);
        return reinterpret_cast<void*>(aligned);
    }
    return AllocateSlow(bytes, alignment);
}

void* Arena::AllocateSlow(std::size_t bytes, std::size_t alignment)
{
    static_assert(sizeof(Chunk) <= kChunkHeader);
    if (nextChunkSize_ == 0) {
        nextChunkSize_ = kFirstChunkSize;
    }
    const std::size_t usable = nextChunkSize_ - kChunkHeader;
    const bool own = bytes + alignment > usable / 2;
    const std::size_t size = own ? kChunkHeader + bytes + alignment : nextChunkSize_;
    auto* chunk = static_cast<Chunk*>(size >= kLargeBlock ? AllocateLarge(size) : ::operator new(size));
    chunk->size = size;
    char* data = reinterpret_cast<char*>(chunk) + kChunkHeader;
    if (own) {
        // A block of its own (a source text, say); the current chunk keeps serving small requests.
        if (chunks_ == nullptr) {
            chunk->next = nullptr;
            chunks_ = chunk;
        } else {
            chunk->next = chunks_->next;
            chunks_->next = chunk;
        }
        const auto aligned = (reinterpret_cast<std::uintptr_t>(data) + alignment - 1) & ~(alignment - 1);
        return reinterpret_cast<void*>(aligned);
    }
    if (size < kLargeBlock) {
        detail::PrefaultFresh(data, size - kChunkHeader);
    }
    chunk->next = chunks_;
    chunks_ = chunk;
    cursor_ = data;
    limit_ = reinterpret_cast<char*>(chunk) + size;
    chunkTotal_ += size;
    nextChunkSize_ =
        chunkTotal_ >= kHeapTotal ? kHugeChunkSize : std::min(nextChunkSize_ * 2, kHeapChunkSize);
    return Allocate(bytes, alignment);
}

void Arena::Release() noexcept
{
    while (chunks_ != nullptr) {
        Chunk* next = chunks_->next;
        if (chunks_->size >= kLargeBlock) {
            FreeLarge(chunks_, chunks_->size);
        } else {
            ::operator delete(chunks_);
        }
        chunks_ = next;
    }
    cursor_ = nullptr;
    limit_ = nullptr;
    nextChunkSize_ = 0;
    chunkTotal_ = 0;
}

} // namespace detail

void XmlNode::Clear()
{
    name = XmlText();
    attributeText = XmlText();
    parent = nullptr;
    value = XmlText();
    lastChild_ = nullptr;
    nextSibling_ = nullptr;
    attributes_ = nullptr;
    attributeCount_ = 0;
}

// One pass over a document's source. The tag and text "buffers" are ranges of the source; only
// malformed input whose buffer is not one range (a "<" inside a tag, a ">" inside text) is copied.
// The source is copied into the document a block at a time just ahead of the scan, so that the scan
// reads what the copy has just brought into the cache rather than reading the whole text twice from
// memory; text after an unfinished tag at the end is not needed and not copied.
class XmlParser
{
public:
    explicit XmlParser(XmlDocument& document) : document_(document), current_(&document.root_) {}

    // Parses text, copying it to source (room for text.size() characters) as far as it is read.
    void Run(std::u16string_view text, char16_t* source)
    {
        const char16_t* const begin = source;
        const char16_t* const end = begin + text.size();
        from_ = text.data();
        copied_ = source;
        end_ = end;
        const char16_t* p = begin;
        const char16_t* textStart = begin;
        while (p < end) {
            // Outside a tag.
            const char16_t* mark = Scan(p, u'<', u'>');
            if (mark == end) {
                break;
            }
            if (*mark == u'>') {
                // A ">" outside a tag reads as a tag with empty text; the text around it runs on.
                KeepTextPiece(textStart, mark);
                textStart = mark + 1;
                OpenElement(XmlTagKind::Start, {});
                p = mark + 1;
                continue;
            }
            SetValue(textStart, mark);
            // Inside a tag: up to its ">", where each further "<" again empties the current value.
            const char16_t* tagStart = mark;
            bool nestedOpen = false;
            p = mark + 1;
            for (;;) {
                mark = Scan(p, u'<', u'>');
                if (mark == end || *mark == u'>') {
                    break;
                }
                nestedOpen = true;
                if (dropped_ == 0) {
                    current_->value = XmlText();
                }
                p = mark + 1;
            }
            if (mark == end) {
                // An unfinished tag at the end is never classified.
                break;
            }
            HandleTag(std::u16string_view(tagStart, static_cast<std::size_t>(mark - tagStart) + 1),
                      nestedOpen);
            p = mark + 1;
            textStart = p;
        }
    }

private:
    // Characters copied per step: a block that stays in the first levels of the cache.
    static constexpr std::size_t kCopyBlock = 16384;

    // The first a or b from p on, or the end of the text; copies the source as far as it looks.
    const char16_t* Scan(const char16_t* p, char16_t a, char16_t b)
    {
        for (;;) {
            const char16_t* hit = FindEither(p, copied_, a, b);
            if (hit != copied_ || copied_ == end_) {
                return hit;
            }
            const auto count = std::min(kCopyBlock, static_cast<std::size_t>(end_ - copied_));
            std::memcpy(copied_, from_, count * sizeof(char16_t));
            copied_ += count;
            from_ += count;
            p = hit;
        }
    }

    void KeepTextPiece(const char16_t* first, const char16_t* last)
    {
        if (!textSplit_) {
            textSplit_ = true;
            textPieces_.clear();
        }
        textPieces_.append(first, last);
    }

    void SetValue(const char16_t* first, const char16_t* last)
    {
        std::u16string_view text(first, static_cast<std::size_t>(last - first));
        if (textSplit_) {
            textSplit_ = false;
            textPieces_.append(text);
            text = TrimWhiteSpace(textPieces_);
            if (dropped_ == 0) {
                current_->value = text.empty() ? XmlText() : document_.StoreText(text);
            }
            return;
        }
        if (dropped_ == 0) {
            current_->value = XmlText(TrimWhiteSpace(text));
        }
    }

    // buffer runs from its "<" to its ">"; nestedOpen tells that it holds further "<".
    void HandleTag(std::u16string_view buffer, bool nestedOpen)
    {
        if (nestedOpen) {
            XmlTag tag = ClassifyTag(buffer);
            OpenElement(tag.kind, tag.text.empty() ? XmlText() : document_.StoreText(tag.text));
            return;
        }
        // The same rules as ClassifyTag for a buffer "<...>" without an inner "<" or ">".
        const std::size_t last = buffer.size() - 1;
        if (last == 1) {
            OpenElement(XmlTagKind::Start, {});
            return;
        }
        const char16_t first = buffer[1];
        if (first == u'!' || first == u'?') {
            return;
        }
        XmlTagKind kind = XmlTagKind::Start;
        std::size_t textStart = 1;
        std::size_t textEnd = last;
        if (first == u'/') {
            kind = XmlTagKind::End;
            textStart = 2;
        }
        if (buffer[last - 1] == u'/') {
            kind = XmlTagKind::EmptyElement;
            if (textEnd > textStart) {
                --textEnd;
            }
        }
        OpenElement(kind, XmlText(buffer.substr(textStart, textEnd - textStart)));
    }

    void OpenElement(XmlTagKind kind, XmlText tagText)
    {
        switch (kind) {
        case XmlTagKind::Skipped:
            return;
        case XmlTagKind::End:
            if (dropped_ > 0) {
                --dropped_;
            } else if (current_->parent != nullptr) {
                current_ = current_->parent;
                --depth_;
            }
            return;
        case XmlTagKind::Start:
        case XmlTagKind::EmptyElement:
            break;
        }
        XmlNode& root = document_.root_;
        if (dropped_ == 0 && root.name.empty()) {
            // While the root is unnamed, current is the root and has no parent to return to.
            Fill(root, tagText, true);
            return;
        }
        if (dropped_ > 0 || depth_ >= XmlDocument::kMaxDepth) {
            if (kind == XmlTagKind::Start) {
                ++dropped_;
            }
            return;
        }
        XmlNode* node = document_.NewNode(current_);
        Fill(*node, tagText, false);
        if (kind == XmlTagKind::Start) {
            current_ = node;
            ++depth_;
        }
    }

    void Fill(XmlNode& node, XmlText tagText, bool keepAttributes)
    {
        const std::size_t space = Find(tagText, u' ', 0);
        if (space == std::u16string_view::npos) {
            node.name = tagText;
            return;
        }
        node.name = XmlText(tagText.substr(0, space));
        node.attributeText = XmlText(TrimWhiteSpace(tagText.substr(space + 1)));
        attributes_.clear();
        if (keepAttributes) {
            attributes_.assign(node.AttributesBegin(), node.AttributesEnd());
        }
        ReadAttributes(node.attributeText, attributes_);
        MakeUnique(attributes_);
        document_.SetAttributes(node, attributes_.data(), attributes_.size());
    }

    XmlDocument& document_;
    XmlNode* current_;
    // The source text not yet copied, where its copy goes, and the copy's end.
    const char16_t* from_ = nullptr;
    char16_t* copied_ = nullptr;
    const char16_t* end_ = nullptr;
    int depth_ = 0;
    // Elements open below the depth limit; their end tags are theirs, not their ancestors'.
    std::size_t dropped_ = 0;
    bool textSplit_ = false;
    std::u16string textPieces_;
    AttributeBuffer attributes_;
};

XmlDocument::XmlDocument()
{
    static_assert(sizeof(detail::Arena) <= sizeof arena_ && alignof(detail::Arena) <= alignof(void*));
    new (arena_) detail::Arena();
}

XmlDocument::~XmlDocument()
{
    Storage().~Arena();
}

XmlDocument::XmlDocument(XmlDocument&& other) noexcept
{
    new (arena_) detail::Arena(std::move(other.Storage()));
    TakeTree(other);
}

XmlDocument& XmlDocument::operator=(XmlDocument&& other) noexcept
{
    if (this != &other) {
        Storage() = std::move(other.Storage());
        TakeTree(other);
    }
    return *this;
}

void XmlDocument::TakeTree(XmlDocument& other) noexcept
{
    // The root lives inside the document, so its children must learn its new address.
    source_ = std::exchange(other.source_, XmlText());
    root_.name = other.root_.name;
    root_.attributeText = other.root_.attributeText;
    root_.parent = nullptr;
    root_.value = other.root_.value;
    root_.lastChild_ = other.root_.lastChild_;
    root_.nextSibling_ = nullptr;
    root_.attributes_ = other.root_.attributes_;
    root_.attributeCount_ = other.root_.attributeCount_;
    if (XmlNode* last = root_.lastChild_) {
        XmlNode* child = last;
        do {
            child = child->nextSibling_;
            child->parent = &root_;
        } while (child != last);
    }
    other.root_.Clear();
}

char16_t* XmlDocument::UnwrittenText(std::size_t length)
{
    return Storage().AllocateText(length);
}

detail::Arena& XmlDocument::Storage() noexcept
{
    return *std::launder(reinterpret_cast<detail::Arena*>(arena_));
}

int XmlDocument::Parse(std::u16string_view text)
{
    // text may live in this document's storage, which therefore stays until the parser has copied it.
    detail::Arena previous = std::move(Storage());
    Reset();
    char16_t* copy = text.empty() ? nullptr : Storage().AllocateText(text.size());
    detail::PrefaultFresh(copy, text.size() * sizeof(char16_t));
    source_ = XmlText(std::u16string_view(copy, text.size()));
    XmlParser(*this).Run(text, copy);
    return 1;
}

int XmlDocument::LoadFile(const std::filesystem::path& path)
{
    std::u16string text;
    if (!ReadWindows1252File(path, text)) {
        return 0;
    }
    std::erase_if(text, [](char16_t c) { return c == u'\n' || c == u'\r' || c == u'\t'; });
    return Parse(text);
}

void XmlDocument::Reset()
{
    Storage().Release();
    source_ = XmlText();
    root_.Clear();
}

XmlText XmlDocument::StoreText(std::u16string_view text)
{
    if (text.empty()) {
        return XmlText();
    }
    char16_t* data = Storage().AllocateText(text.size());
    std::memcpy(data, text.data(), text.size() * sizeof(char16_t));
    return XmlText(std::u16string_view(data, text.size()));
}

XmlNode* XmlDocument::NewNode(XmlNode* parent)
{
    auto* node = new (Storage().Allocate(sizeof(XmlNode), alignof(XmlNode))) XmlNode();
    node->parent = parent;
    if (XmlNode* last = parent->lastChild_) {
        node->nextSibling_ = last->nextSibling_;
        last->nextSibling_ = node;
    } else {
        node->nextSibling_ = node;
    }
    parent->lastChild_ = node;
    return node;
}

void XmlDocument::SetAttributes(XmlNode& node, const XmlAttribute* attributes, std::size_t count)
{
    if (count == 0) {
        node.attributes_ = nullptr;
        node.attributeCount_ = 0;
        return;
    }
    void* storage = Storage().Allocate(count * sizeof(XmlAttribute), alignof(XmlAttribute));
    node.attributes_ =
        std::uninitialized_copy(attributes, attributes + count, static_cast<XmlAttribute*>(storage)) - count;
    node.attributeCount_ = count;
}

std::u16string XmlDocument::GetAttribute(const XmlNode* node, std::u16string_view name)
{
    if (node == nullptr) {
        return {};
    }
    for (const XmlAttribute* a = node->AttributesBegin(); a != node->AttributesEnd(); ++a) {
        if (a->name == name) {
            return a->value;
        }
    }
    return {};
}

std::u16string XmlDocument::GetDecodedValue(const XmlNode* node)
{
    return node == nullptr ? std::u16string() : DecodeEntities(node->value);
}

XmlNode* XmlDocument::AddChild(XmlNode* parent, std::u16string_view name)
{
    if (parent == nullptr) {
        return nullptr;
    }
    const XmlText stored = StoreText(TrimWhiteSpace(name));
    XmlNode* node = NewNode(parent);
    node->name = stored;
    return node;
}

std::u16string XmlDocument::DecodeEntities(std::u16string_view text)
{
    struct Reference
    {
        std::u16string_view name;
        char16_t result;
    };
    static constexpr Reference kReferences[] = {
        {u"amp;", u'&'},  {u"lt;", u'<'},    {u"gt;", u'>'},
        {u"quot;", u'"'}, {u"apos;", u'\''}, {u"nbsp;", u' '},
    };
    const auto startsWithCaseless = [&](std::size_t at, std::u16string_view name) {
        if (text.size() - at < name.size()) {
            return false;
        }
        for (std::size_t k = 0; k < name.size(); ++k) {
            char16_t c = text[at + k];
            if (c >= u'A' && c <= u'Z') {
                c = static_cast<char16_t>(c - u'A' + u'a');
            }
            if (c != name[k]) {
                return false;
            }
        }
        return true;
    };

    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t amp = Find(text, u'&', i);
        if (amp == std::u16string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, amp - i));
        i = amp + 1;
        if (i == text.size()) {
            break;
        }
        if (text[i] == u'#') {
            std::size_t k = i + 1;
            while (k < text.size() && IsWhiteSpace(text[k])) {
                ++k;
            }
            std::uint32_t number = 0;
            bool haveDigits = false;
            for (; k < text.size() && text[k] >= u'0' && text[k] <= u'9'; ++k) {
                number = (number * 10 + (text[k] - u'0')) & 0xFFFF;
                haveDigits = true;
            }
            if (haveDigits) {
                out.push_back(static_cast<char16_t>(number));
            }
            const std::size_t semicolon = Find(text, u';', i);
            i = semicolon == std::u16string_view::npos ? text.size() : semicolon + 1;
            continue;
        }
        bool matched = false;
        for (const Reference& reference : kReferences) {
            if (startsWithCaseless(i, reference.name)) {
                out.push_back(reference.result);
                i += reference.name.size();
                matched = true;
                break;
            }
        }
        if (!matched) {
            out.push_back(u'&');
        }
    }
    return out;
}

namespace detail {

XmlTag ClassifyTag(std::u16string_view buffer)
{
    XmlTag tag;
    char16_t previous = u' ';
    for (const char16_t c : buffer) {
        if (previous == u'<') {
            if (c == u'!' || c == u'?') {
                tag.kind = XmlTagKind::Skipped;
                tag.text.clear();
                return tag;
            }
            if (c == u'/') {
                tag.kind = XmlTagKind::End;
            } else if (c != u'<' && c != u'>') {
                tag.text.push_back(c);
            }
        } else if (previous == u'/' && c == u'>') {
            if (!tag.text.empty()) {
                tag.text.pop_back();
            }
            tag.kind = XmlTagKind::EmptyElement;
        } else if (c != u'<' && c != u'>') {
            tag.text.push_back(c);
        }
        previous = c;
    }
    return tag;
}

} // namespace detail

} // namespace corvane::sdk

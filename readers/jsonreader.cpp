#include "readers/jsonreader.h"

#include "sdk/asciitext.h"
#include "sdk/largememory.h"
#include "sdk/textfile.h"
#include "sdk/textscan.h"

#include <cstring>
#include <limits>
#include <string>

namespace corvane::readers {

using sdk::XmlDocument;
using sdk::XmlNode;
using sdk::XmlText;

namespace {

using sdk::TrimWhiteSpace;
using sdk::detail::FindEither;

std::u16string_view UpToZero(std::u16string_view text)
{
    const char16_t* zero = FindEither(text.data(), text.data() + text.size(), u'\0', u'\0');
    return text.substr(0, static_cast<std::size_t>(zero - text.data()));
}

// The tokens of one ParseJson; they go once the tree is built.
using TokenBuffer = std::vector<JsonToken, sdk::detail::LargeAllocator<JsonToken>>;

template <class Tokens> int Tokenize(std::u16string_view text, Tokens& tokens);

// Scans the string whose text starts at p, after its opening quote. Gives its closing quote, end where the
// text ends first (a backslash or a "\u" with fewer than four digits at the very end included), or nullptr
// for an escape JSON does not have.
const char16_t* FindStringEnd(const char16_t* p, const char16_t* end)
{
    for (;;) {
        p = FindEither(p, end, u'"', u'\\');
        if (p == end || *p == u'"') {
            return p;
        }
        if (++p == end) {
            return end;
        }
        switch (*p) {
        case u'"':
        case u'/':
        case u'\\':
        case u'b':
        case u'f':
        case u'n':
        case u'r':
        case u't':
            break;
        case u'u':
            for (int k = 0; k < 4 && p + 1 != end; ++k) {
                if (!sdk::IsHexDigit(p[1])) {
                    return nullptr;
                }
                ++p;
            }
            break;
        default:
            return nullptr;
        }
        ++p;
    }
}

template <class Tokens> class Tokenizer
{
public:
    Tokenizer(std::u16string_view text, Tokens& tokens) : text_(text), tokens_(tokens)
    {
        tokens_.clear();
        // Real texts hold a token per five characters or more; growing beyond that stays amortised.
        tokens_.reserve(text.size() / 4 + 4);
    }

    int Run()
    {
        const char16_t* const s = text_.data();
        const std::size_t n = text_.size();
        for (std::size_t i = 0; i < n; ++i) {
            const char16_t c = s[i];
            switch (c) {
            case u'{':
            case u'[':
                if (!Open(c == u'{' ? kJsonObject : kJsonArray, i)) {
                    return kJsonInvalid;
                }
                break;
            case u'}':
            case u']':
                if (!Close(c == u'}' ? kJsonObject : kJsonArray, i)) {
                    return kJsonInvalid;
                }
                break;
            case u'"': {
                const std::size_t close = ScanString(i + 1);
                if (close == kInvalid) {
                    return kJsonInvalid;
                }
                if (close == n) {
                    // An unfinished string ends the text; only unclosed brackets count against it.
                    return open_.empty() ? kJsonOk : kJsonUnclosed;
                }
                Add(kJsonString, i + 1, close);
                i = close;
                break;
            }
            case u'\t':
            case u'\r':
            case u'\n':
            case u' ':
                break;
            case u':':
                enclosing_ = static_cast<std::int32_t>(tokens_.size()) - 1;
                enclosingDepth_ = enclosing_ != -1 ? lastDepth_ : 0;
                break;
            case u',':
                if (enclosing_ != -1 && tokens_[enclosing_].type != kJsonObject &&
                    tokens_[enclosing_].type != kJsonArray) {
                    enclosing_ = tokens_[enclosing_].parent;
                }
                break;
            case u'/': {
                // One slash starts a comment to the end of the line.
                const char16_t* lineEnd = FindEither(s + i + 1, s + n, u'\r', u'\n');
                i = static_cast<std::size_t>(lineEnd - s);
                break;
            }
            default: {
                std::size_t j = i;
                for (; j < n; ++j) {
                    const char16_t p = s[j];
                    if (p == u'\t' || p == u'\r' || p == u'\n' || p == u' ' || p == u',' || p == u']' ||
                        p == u'}') {
                        break;
                    }
                    if (p < 0x20 || p > 0x7E) {
                        return kJsonInvalid;
                    }
                }
                Add(kJsonPrimitive, i, j);
                i = j - 1;
                break;
            }
            }
        }
        return open_.empty() ? kJsonOk : kJsonUnclosed;
    }

private:
    static constexpr std::size_t kInvalid = std::numeric_limits<std::size_t>::max();

    // The index of the closing quote, text's size when there is none, or kInvalid for a bad escape.
    std::size_t ScanString(std::size_t from) const
    {
        const char16_t* const close = FindStringEnd(text_.data() + from, text_.data() + text_.size());
        return close == nullptr ? kInvalid : static_cast<std::size_t>(close - text_.data());
    }

    std::int32_t Add(std::int32_t type, std::size_t start, std::size_t end)
    {
        const auto index = static_cast<std::int32_t>(tokens_.size());
        JsonToken& token = tokens_.emplace_back();
        token.type = type;
        token.start = static_cast<std::int32_t>(start);
        token.end = static_cast<std::int32_t>(end);
        if (enclosing_ != -1) {
            token.parent = enclosing_;
            ++tokens_[enclosing_].size;
        } else {
            lastTopLevel_ = index;
        }
        lastDepth_ = enclosingDepth_;
        return index;
    }

    bool Open(std::int32_t type, std::size_t i)
    {
        const std::int32_t depth = enclosingDepth_ + 1;
        if (depth > XmlDocument::kMaxDepth) {
            return false;
        }
        const std::int32_t index = Add(type, i, 0);
        tokens_[index].end = -1;
        lastDepth_ = depth;
        open_.push_back({index, depth});
        enclosing_ = index;
        enclosingDepth_ = depth;
        return true;
    }

    // The open brackets always lie on the parent chain of the last token, innermost last, so the
    // innermost open one is found without walking the chain.
    bool Close(std::int32_t type, std::size_t i)
    {
        if (tokens_.empty()) {
            return false;
        }
        if (!open_.empty()) {
            JsonToken& token = tokens_[open_.back().index];
            if (token.type != type) {
                return false;
            }
            token.end = static_cast<std::int32_t>(i + 1);
            enclosing_ = token.parent;
            enclosingDepth_ = open_.back().depth - 1;
            open_.pop_back();
            return true;
        }
        // Every token after a top-level one descends from it, so the chain ends at the last of them.
        return tokens_[lastTopLevel_].type == type && enclosing_ != -1;
    }

    struct OpenBracket
    {
        std::int32_t index;
        std::int32_t depth;
    };

    std::u16string_view text_;
    Tokens& tokens_;
    // Unclosed objects and arrays, innermost last.
    std::vector<OpenBracket> open_;
    std::int32_t enclosing_ = -1;
    // Objects and arrays on the parent chain of the enclosing token and of the last token, that included.
    std::int32_t enclosingDepth_ = 0;
    std::int32_t lastDepth_ = 0;
    std::int32_t lastTopLevel_ = -1;
};

// Turns the tokens into nodes with an explicit stack: a frame per object or array being built.
class Builder
{
public:
    Builder(XmlDocument& document, std::u16string_view text, const TokenBuffer& tokens)
        : document_(document), text_(text), tokens_(tokens), count_(static_cast<std::int32_t>(tokens.size()))
    {}

    // False when the building nests deeper than the depth limit.
    bool Run()
    {
        std::int32_t consumed = Start(0, document_.GetRoot());
        while (!frames_.empty()) {
            if (consumed > 0) {
                frames_.back().next += consumed;
            }
            if (frames_.size() > static_cast<std::size_t>(XmlDocument::kMaxDepth)) {
                return false;
            }
            Frame& frame = frames_.back();
            const JsonToken& token = tokens_[frame.index];
            if (token.type == kJsonObject) {
                if (frame.valueDue) {
                    frame.valueDue = false;
                    --frame.remaining;
                    consumed = Start(frame.next, frame.member);
                    continue;
                }
                // A key without a value token after it ends the object.
                if (frame.remaining == 0 || frame.next + 1 >= count_) {
                    consumed = Finish();
                    continue;
                }
                const std::int32_t key = frame.next;
                XmlNode* keyNode = nullptr;
                if (tokens_[key + 1].type == kJsonArray) {
                    // The array's elements become children of this object's node, named after the key.
                    frame.member = frame.node;
                } else {
                    frame.member = frame.node != nullptr ? document_.AddChild(frame.node, {}) : nullptr;
                    keyNode = frame.member;
                }
                frame.valueDue = true;
                consumed = Start(key, keyNode);
                continue;
            }
            if (frame.remaining == 0 || frame.next >= count_) {
                consumed = Finish();
                continue;
            }
            --frame.remaining;
            XmlNode* element = nullptr;
            if (frame.node != nullptr) {
                element = document_.AddChild(frame.node, {});
                element->name = frame.elementName;
            }
            consumed = Start(frame.next, element);
        }
        return true;
    }

private:
    struct Frame
    {
        std::int32_t index;
        XmlNode* node;
        std::int32_t next;
        std::int32_t remaining;
        // The node an object's member value goes into.
        XmlNode* member;
        XmlText elementName;
        // An object's key is built and its value is next.
        bool valueDue;
    };

    std::u16string_view TextOf(std::int32_t index) const
    {
        const JsonToken& token = tokens_[index];
        return text_.substr(static_cast<std::size_t>(token.start),
                            static_cast<std::size_t>(token.end - token.start));
    }

    // Only the texts that end up in nodes are kept, not the whole source: less memory to touch.
    XmlText Keep(std::int32_t index) { return document_.StoreText(TextOf(index)); }

    // Builds a string or primitive at once and returns the tokens consumed; an object or array gets a
    // frame and reports its consumption when it finishes (0 here).
    std::int32_t Start(std::int32_t index, XmlNode* node)
    {
        if (index >= count_) {
            return 0;
        }
        const JsonToken& token = tokens_[index];
        switch (token.type) {
        case kJsonPrimitive:
            if (token.size == 0 && node != nullptr) {
                node->value = Keep(index);
            }
            return 1;
        case kJsonString:
            if (node != nullptr) {
                (token.size > 0 ? node->name : node->value) = Keep(index);
            }
            return 1;
        case kJsonObject:
            frames_.push_back({index, node, index + 1, token.size, nullptr, XmlText(), false});
            return 0;
        case kJsonArray: {
            Frame frame{index, node, index + 1, token.size, nullptr, XmlText(), false};
            if (token.parent != -1 && tokens_[token.parent].type == kJsonString) {
                frame.elementName = document_.StoreText(TrimWhiteSpace(TextOf(token.parent)));
            } else {
                frame.elementName = XmlText(u"unknown");
            }
            frames_.push_back(frame);
            return 0;
        }
        default:
            return 0;
        }
    }

    std::int32_t Finish()
    {
        const std::int32_t consumed = frames_.back().next - frames_.back().index;
        frames_.pop_back();
        return consumed;
    }

    XmlDocument& document_;
    std::u16string_view text_;
    const TokenBuffer& tokens_;
    const std::int32_t count_;
    std::vector<Frame> frames_;
};

// Builds the tree of a text in plain JSON in one pass, without tokens: objects, arrays, strings with
// valid escapes and primitives, separated as JSON separates them, nested a little. Gives the tree the
// two stages give, and false on anything else (comments, a separator missing or doubled, an unfinished
// value, text after the value, deep nesting), which the caller then leaves to the two stages.
class PlainBuilder
{
public:
    // The nodes' texts are views of copy, where the caller copies text once the building succeeded.
    PlainBuilder(XmlDocument& document, std::u16string_view text, const char16_t* copy)
        : document_(document), text_(text.data()), copy_(copy), p_(text.data()),
          end_(text.data() + text.size())
    {}

    bool Run()
    {
        SkipSpace();
        if (p_ == end_ || !Value(document_.GetRoot(), 0)) {
            return false;
        }
        SkipSpace();
        return p_ == end_;
    }

private:
    // Deeper nesting is left to the two stages, which know the depth limit.
    static constexpr int kMaxPlainDepth = 64;

    // The same characters in the copy.
    XmlText Kept(std::u16string_view text) const
    {
        return XmlText(std::u16string_view(copy_ + (text.data() - text_), text.size()));
    }

    void SkipSpace()
    {
        while (p_ != end_ && (*p_ == u' ' || *p_ == u'\n' || *p_ == u'\r' || *p_ == u'\t')) {
            ++p_;
        }
    }

    // The string whose opening quote p_ is at, its escapes checked and kept as written; one that the text
    // ends inside is left to the two stages.
    bool String(std::u16string_view& text)
    {
        const char16_t* const start = ++p_;
        const char16_t* const close = FindStringEnd(start, end_);
        if (close == nullptr || close == end_) {
            return false;
        }
        text = std::u16string_view(start, static_cast<std::size_t>(close - start));
        p_ = close + 1;
        return true;
    }

    // A primitive runs to the first white space, comma or closing bracket, as the tokenizer reads it.
    bool Primitive(std::u16string_view& text)
    {
        const char16_t* const start = p_;
        for (; p_ != end_; ++p_) {
            const char16_t c = *p_;
            if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u',' || c == u']' || c == u'}') {
                break;
            }
            if (c < 0x20 || c > 0x7E) {
                return false;
            }
        }
        text = std::u16string_view(start, static_cast<std::size_t>(p_ - start));
        return true;
    }

    // The value at p_ into node: an object's members and an array's elements become node's children,
    // a string's or primitive's text its value.
    bool Value(XmlNode* node, int depth)
    {
        std::u16string_view text;
        switch (*p_) {
        case u'{':
            return Object(node, depth + 1);
        case u'[':
            return Array(node, XmlText(u"unknown"), depth + 1);
        case u'"':
            if (!String(text)) {
                return false;
            }
            break;
        case u'}':
        case u']':
        case u':':
        case u',':
        case u'/':
            return false;
        default:
            if (!Primitive(text)) {
                return false;
            }
            break;
        }
        node->value = Kept(text);
        return true;
    }

    // Steps into the object or array whose bracket p_ is at; empty tells that close follows at once.
    bool Enter(int depth, char16_t close, bool& empty)
    {
        if (depth > kMaxPlainDepth) {
            return false;
        }
        ++p_;
        SkipSpace();
        empty = p_ != end_ && *p_ == close;
        if (empty) {
            ++p_;
        }
        return true;
    }

    enum class Next
    {
        Member,
        Closed,
        Invalid,
    };

    // After a member or element: a comma and the next one, or the closing bracket.
    Next AfterMember(char16_t close)
    {
        SkipSpace();
        if (p_ == end_) {
            return Next::Invalid;
        }
        if (*p_ == close) {
            ++p_;
            return Next::Closed;
        }
        if (*p_ != u',') {
            return Next::Invalid;
        }
        ++p_;
        SkipSpace();
        return Next::Member;
    }

    bool Object(XmlNode* node, int depth)
    {
        bool empty = false;
        if (!Enter(depth, u'}', empty)) {
            return false;
        }
        for (Next next = empty ? Next::Closed : Next::Member; next != Next::Closed;
             next = AfterMember(u'}')) {
            std::u16string_view key;
            if (next == Next::Invalid || p_ == end_ || *p_ != u'"' || !String(key)) {
                return false;
            }
            SkipSpace();
            if (p_ == end_ || *p_ != u':') {
                return false;
            }
            ++p_;
            SkipSpace();
            if (p_ == end_) {
                return false;
            }
            if (*p_ == u'[') {
                // The elements become children of this object's node, named after the key.
                if (!Array(node, Kept(TrimWhiteSpace(key)), depth + 1)) {
                    return false;
                }
            } else {
                XmlNode* member = document_.AddChild(node, {});
                member->name = Kept(key);
                if (!Value(member, depth)) {
                    return false;
                }
            }
        }
        return true;
    }

    bool Array(XmlNode* node, XmlText elementName, int depth)
    {
        bool empty = false;
        if (!Enter(depth, u']', empty)) {
            return false;
        }
        for (Next next = empty ? Next::Closed : Next::Member; next != Next::Closed;
             next = AfterMember(u']')) {
            if (next == Next::Invalid || p_ == end_) {
                return false;
            }
            XmlNode* element = document_.AddChild(node, {});
            element->name = elementName;
            if (!Value(element, depth)) {
                return false;
            }
        }
        return true;
    }

    XmlDocument& document_;
    const char16_t* const text_;
    const char16_t* const copy_;
    const char16_t* p_;
    const char16_t* const end_;
};

template <class Tokens> int Tokenize(std::u16string_view text, Tokens& tokens)
{
    if (text.size() >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        tokens.clear();
        return kJsonInvalid;
    }
    return Tokenizer<Tokens>(text, tokens).Run();
}

} // namespace

int TokenizeJson(std::u16string_view text, std::vector<JsonToken>& tokens)
{
    return Tokenize(UpToZero(text), tokens);
}

int ParseJson(XmlDocument& document, std::u16string_view text)
{
    text = UpToZero(text);
    {
        // text may be text of document itself, so it is read to the end before the tree goes.
        // The copy of the text is written only when it is kept, so that a text the one pass leaves to
        // the two stages costs no pages for it.
        XmlDocument built;
        char16_t* const copy = text.empty() ? nullptr : built.UnwrittenText(text.size());
        built.GetRoot()->name = XmlText(u"JSON");
        if (copy != nullptr && PlainBuilder(built, text, copy).Run()) {
            sdk::detail::PrefaultFresh(copy, text.size() * sizeof(char16_t));
            std::memcpy(copy, text.data(), text.size() * sizeof(char16_t));
            document = std::move(built);
            return kJsonOk;
        }
    }
    TokenBuffer tokens;
    const int result = Tokenize(text, tokens);
    if (result != kJsonOk) {
        document.Reset();
        return result;
    }
    // text may be text of document itself, so it is read to the end before the tree goes.
    XmlDocument built;
    built.GetRoot()->name = XmlText(u"JSON");
    const bool complete = Builder(built, text, tokens).Run();
    document = std::move(built);
    if (!complete) {
        document.Reset();
        return kJsonInvalid;
    }
    return kJsonOk;
}

int LoadJsonFile(XmlDocument& document, const std::filesystem::path& path)
{
    std::u16string text;
    if (!sdk::ReadWindows1252File(path, text)) {
        return kJsonInvalid;
    }
    return ParseJson(document, text);
}

} // namespace corvane::readers

/*
 * Scans a text from front to back and reports the first place where its tags stop forming one tree
 * of elements. Run jumps from one "<" to the next and lets Markup read what starts there; Markup
 * returns the offset to go on from, or sets a fault that ends the scan. A stack of open elements
 * links start and end tags, and two flags record whether a root has begun and whether it has
 * ended. Offsets are turned into line and column when a message needs them.
 */
#include "host/menu/wellformedxml.h"

#include "sdk/asciitext.h"

#include <vector>

namespace corvane::host {

namespace {

bool IsXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

class FaultScan
{
public:
    // Keeps a view and no copy, so the text has to outlive the scan.
    explicit FaultScan(std::string_view text) : text_(text) {}

    std::optional<XmlFault> Run()
    {
        std::size_t at = 0;
        while (at < text_.size()) {
            const std::size_t open = text_.find('<', at);
            const std::size_t textEnd = open == std::string_view::npos ? text_.size() : open;
            // Once the root is closed, white space is all that may stand between markup; comments
            // and processing instructions still pass through Markup.
            if (rootClosed_) {
                for (std::size_t i = at; i < textEnd; ++i) {
                    if (!IsXmlSpace(text_[i])) {
                        return Fault(i, "text after </" + rootName_ + ">, the end of the root element");
                    }
                }
            }
            if (open == std::string_view::npos) {
                break;
            }
            std::optional<XmlFault> fault;
            at = Markup(open, fault);
            if (fault) {
                return fault;
            }
        }
        // The innermost open element is the one named: for "<a><b>" the fault is "<b>" at offset
        // 3.
        if (!open_.empty()) {
            return Fault(open_.back().at, "<" + open_.back().name + "> is never closed");
        }
        // Nothing is open and no root has closed, so no start tag was seen; the fault points at
        // the end of the text.
        if (!rootClosed_) {
            return Fault(text_.size(), "the text holds no element");
        }
        return std::nullopt;
    }

private:
    struct Open
    {
        std::string name;
        std::size_t at;
    };

    // Counts afresh from the start of the text, which costs time just when a message is built.
    // Continuation bytes of UTF-8 (10xxxxxx) do not advance the column: in "é<b>" the "<" is at
    // byte offset 2 and gets column 2, not 3.
    XmlFault Fault(std::size_t at, std::string what) const
    {
        XmlFault fault;
        for (std::size_t i = 0; i < at && i < text_.size(); ++i) {
            if (text_[i] == '\n') {
                ++fault.line;
                fault.column = 1;
            } else if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) {
                ++fault.column;
            }
        }
        fault.what = std::move(what);
        return fault;
    }

    std::string Where(const Open& open) const
    {
        const XmlFault place = Fault(open.at, {});
        return "line " + std::to_string(place.line) + ", column " + std::to_string(place.column);
    }

    // Reads the markup at the "<" at start; returns where the text goes on.
    std::size_t Markup(std::size_t start, std::optional<XmlFault>& fault)
    {
        const std::string_view rest = text_.substr(start);
        struct Skipped
        {
            std::string_view begin;
            std::string_view end;
            const char* what;
        };
        constexpr Skipped kSkipped[] = {{"<!--", "-->", "a comment"},
                                        {"<![CDATA[", "]]>", "a CDATA section"},
                                        {"<?", "?>", "a processing instruction"}};
        // These forms are tried before tags, because a ">" or a quote inside them ends or opens
        // nothing. The search for the end starts behind the opening, so "<!-->" does not end
        // itself.
        for (const auto& [begin, end, what] : kSkipped) {
            if (rest.substr(0, begin.size()) == begin) {
                const std::size_t close = text_.find(end, start + begin.size());
                if (close == std::string_view::npos) {
                    fault =
                        Fault(start, std::string(what) + " is never ended by \"" + std::string(end) + "\"");
                    return text_.size();
                }
                if (begin == "<![CDATA[" && open_.empty()) {
                    fault = Fault(start, "a CDATA section outside the root element");
                }
                return close + end.size();
            }
        }
        // A tag ends at the first ">" outside quotes.
        std::size_t end = start + 1;
        char quote = 0;
        for (; end < text_.size(); ++end) {
            const char c = text_[end];
            // A quote is closed by its own kind alone, so in title="it's > 1" the apostrophe and
            // the ">" are passed over.
            if (quote != 0) {
                quote = c == quote ? 0 : quote;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                break;
            }
        }
        if (end >= text_.size()) {
            fault = Fault(start, "the tag is never ended by \">\"");
            return text_.size();
        }
        if (rest.substr(0, 2) == "<!") {
            // A document type declaration, before the root element.
            if (elementSeen_) {
                fault = Fault(start, "a declaration inside the document");
            }
            // With an internal subset the first ">" may belong to a declaration inside the
            // brackets, so the end is looked for as "]>". A "[" behind end is not part of this
            // declaration and does not count.
            const std::size_t bracket = text_.find('[', start);
            if (bracket != std::string_view::npos && bracket < end) {
                const std::size_t close = text_.find("]>", bracket);
                if (close == std::string_view::npos) {
                    fault = Fault(start, "the document type declaration is never ended by \"]>\"");
                    return text_.size();
                }
                return close + 2;
            }
            return end + 1;
        }
        // What stands between "<" and ">": "/a" is an end tag with body "a", "br/" an empty
        // element with body "br", and "a href='x'" a start tag named "a".
        const std::string_view tag = text_.substr(start + 1, end - start - 1);
        const bool endTag = !tag.empty() && tag[0] == '/';
        const bool empty = !endTag && !tag.empty() && tag.back() == '/';
        const std::string_view body = endTag ? tag.substr(1) : empty ? tag.substr(0, tag.size() - 1) : tag;
        std::size_t nameEnd = 0;
        while (nameEnd < body.size() && !IsXmlSpace(body[nameEnd])) {
            ++nameEnd;
        }
        const std::string name(body.substr(0, nameEnd));
        if (name.empty()) {
            fault = Fault(start, std::string(endTag ? "an end tag" : "a tag") + " without an element name" +
                                     " (\"&lt;\" writes a \"<\" in text)");
            return end + 1;
        }
        if (endTag) {
            if (open_.empty()) {
                fault = Fault(start, "the end tag </" + name + "> ends no open element");
            } else if (sdk::LowerAscii(open_.back().name) != sdk::LowerAscii(name)) {
                fault = Fault(start, "the end tag </" + name + "> stands where <" + open_.back().name +
                                         "> of " + Where(open_.back()) + " should be closed");
            } else {
                open_.pop_back();
                rootClosed_ = open_.empty();
            }
            return end + 1;
        }
        if (rootClosed_) {
            fault = Fault(start, "a second root element <" + name + "> after </" + rootName_ + ">");
            return end + 1;
        }
        if (!elementSeen_) {
            rootName_ = name;
        }
        elementSeen_ = true;
        // A root such as "<r/>" opens and closes at once. Inside another element open_ is not
        // empty, so rootClosed_ stays false.
        if (empty) {
            rootClosed_ = open_.empty();
        } else {
            open_.push_back({name, start});
        }
        return end + 1;
    }

    std::string_view text_;
    std::vector<Open> open_;
    std::string rootName_;
    bool elementSeen_ = false;
    bool rootClosed_ = false;
};

} // namespace

std::optional<XmlFault> FindXmlFault(std::string_view xml)
{
    return FaultScan(xml).Run();
}

} // namespace corvane::host

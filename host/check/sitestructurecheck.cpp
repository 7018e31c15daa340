/*
 * Walks a site structure text once, as XML would divide it, and notes each spot where the module's
 * own reader would take it differently. Run hops from one "<" or ">" to the next and hands each
 * "<" to Markup, which skips comments and declarations or passes a tag to StartTag or EndTag.
 * These two share the stack of open elements, while Attributes and References look inside a start
 * tag. Whatever is noted goes through Add into one list, in the order found. The two functions at
 * the end run a fresh scan and give that list out as lines or as findings.
 */
#include "host/check/sitestructurecheck.h"

#include "sdk/asciitext.h"
#include "sdk/persistedjson.h"
#include "sdk/xmldocument.h"

#include <cstdint>
#include <optional>

namespace corvane::host {

namespace {

using sdk::persisted::ShownName;

std::string Quoted(std::string_view text)
{
    return "\"" + ShownName(text) + "\"";
}

// XML's four white space characters. The module's stop at a plain space is tested apart from this,
// in StartTag.
bool IsXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A code point as UTF-8.
std::string Utf8(std::uint32_t c)
{
    // Takes any code up to 0x10FFFF without checking it, since Referenced has already turned away
    // zero, surrogates and larger numbers. For example 0xE9 gives the two bytes 0xC3 0xA9.
    std::string out;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
    return out;
}

// The character an XML reference stands for, when it is one XML knows.
std::optional<std::uint32_t> Referenced(std::string_view reference)
{
    // The caller passes the text from "&" through ";", so there are at least two characters to cut
    // off. "&;" leaves an empty name, which the size test below turns away.
    const std::string_view name = reference.substr(1, reference.size() - 2);
    if (name == "amp") {
        return '&';
    }
    if (name == "lt") {
        return '<';
    }
    if (name == "gt") {
        return '>';
    }
    if (name == "quot") {
        return '"';
    }
    if (name == "apos") {
        return '\'';
    }
    if (name.size() < 2 || name[0] != '#') {
        return std::nullopt;
    }
    // Only a small "x" marks a hexadecimal number, as in XML. With "&#X41;" the "X" is read as a
    // decimal digit and refused.
    const bool hex = name[1] == 'x';
    std::uint32_t code = 0;
    const std::string_view digits = name.substr(hex ? 2 : 1);
    // Eight hexadecimal digits fill 32 bits exactly, so the limit keeps code from overflowing
    // before its range is tested.
    if (digits.empty() || digits.size() > 8) {
        return std::nullopt;
    }
    for (const char c : digits) {
        const int digit = sdk::HexDigitValue(c);
        // One digit reader serves both bases, so a letter such as "a" has to be refused here when
        // the number is decimal.
        if (digit < 0 || digit >= (hex ? 16 : 10)) {
            return std::nullopt;
        }
        // "&#x41;" gives 4, then 4 * 16 + 1 = 65, the letter "A".
        code = code * (hex ? 16 : 10) + std::uint32_t(digit);
    }
    // Zero, the surrogates and numbers past the end of Unicode stand for no character, so such a
    // reference gives nothing.
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return std::nullopt;
    }
    return code;
}

// One pass over the text as XML reads it, comparing at each construct what the module's reader makes
// of it. It follows the structure XML gives, so that each construct is found once whatever the module's
// reading of it does to what follows.
class SiteStructureScan
{
public:
    // Keeps a view only, so the text must outlive the scan.
    explicit SiteStructureScan(std::string_view text) : text_(text) {}

    // To be called once for each scan: it moves the findings out, and the stack and flags keep
    // their last state. Markup returns an offset beyond the "<" it was given, so the loop moves on
    // with each round.
    std::vector<Finding> Run()
    {
        std::size_t at = 0;
        while (at < text_.size()) {
            const std::size_t mark = text_.find_first_of("<>", at);
            if (mark == std::string_view::npos) {
                break;
            }
            if (text_[mark] == '>') {
                // Before the first element the module's reader ignores it.
                if (elementSeen_) {
                    Add(mark,
                        "a \">\" in text starts an element without a name for the module, and what "
                        "follows moves into it up to the next end tag",
                        "write \"&gt;\" instead");
                }
                at = mark + 1;
                continue;
            }
            at = Markup(mark);
        }
        return std::move(findings_);
    }

private:
    // An element whose end tag has not come yet, with the line of its start tag for EndTag to
    // name.
    struct Open
    {
        std::string name;
        std::size_t line;
    };

    // Counts line feeds from where the last call stopped, so that asking in rising order reads the
    // text once rather than from its start each time. A CR LF pair counts as one line end.
    std::size_t LineOf(std::size_t at)
    {
        // An earlier offset starts the count afresh. This happens when StartTag reports a "<"
        // inside a tag and then something at the tag's own start.
        if (at < lineFrom_) {
            lineFrom_ = 0;
            line_ = 1;
        }
        for (; lineFrom_ < at; ++lineFrom_) {
            line_ += text_[lineFrom_] == '\n' ? 1 : 0;
        }
        return line_;
    }

    void Add(std::size_t at, const std::string& what, const std::string& fix)
    {
        findings_.push_back(
            {"", "site structure line " + std::to_string(LineOf(at)), "site-structure", what, fix});
    }

    // A construct that XML ends with end but the module's reader at its first ">".
    std::size_t Skipped(std::size_t start, std::string_view end, const char* what)
    {
        // A construct without its end runs to the end of the text. In "<!-- a>b -->" stop is 12
        // and the first ">" is at 6, so there is text between them and a finding is due; in "<!--
        // ab -->" the first ">" is the closing one and first + 1 equals stop.
        const std::size_t close = text_.find(end, start);
        const std::size_t stop = close == std::string_view::npos ? text_.size() : close + end.size();
        const std::size_t first = text_.find('>', start);
        // Before the first element the rest matters only where it holds a tag.
        if (first != std::string_view::npos && first + 1 < stop &&
            (elementSeen_ || text_.substr(first, stop - first).find('<') != std::string_view::npos)) {
            Add(start,
                std::string(what) +
                    " holds a \">\", where it ends for the module: the rest reads as text, and "
                    "its own \">\" starts an element without a name",
                "leave the \">\" out");
        }
        return stop;
    }

    // Reads the markup starting with the "<" at start; returns where the text goes on.
    std::size_t Markup(std::size_t start)
    {
        const std::string_view rest = text_.substr(start);
        if (rest.substr(0, 4) == "<!--") {
            return Skipped(start, "-->", "a comment");
        }
        if (rest.substr(0, 9) == "<![CDATA[") {
            return Skipped(start, "]]>", "a CDATA section");
        }
        if (rest.substr(0, 2) == "<?") {
            return Skipped(start, "?>", "a processing instruction");
        }
        if (rest.substr(0, 2) == "<!") {
            // A "[" before the first ">" opens a list of declarations that have their own ">", so
            // the whole then ends at "]>" instead.
            const std::size_t bracket = text_.find_first_of("[>", start);
            if (bracket != std::string_view::npos && text_[bracket] == '[') {
                return Skipped(start, "]>", "a document type declaration");
            }
            return bracket == std::string_view::npos ? text_.size() : bracket + 1;
        }
        // The tag ends at the first ">" outside quotes; the module ends it at the first ">" of all.
        std::size_t end = start + 1;
        // The quote character the scan is inside, or 0. Within one kind of quote the other kind is
        // plain text.
        char quote = 0;
        std::size_t firstClose = std::string_view::npos;
        std::size_t firstOpen = std::string_view::npos;
        for (; end < text_.size(); ++end) {
            const char c = text_[end];
            // Tested before the quotes are, so that a ">" within a value is recorded although it
            // does not end the tag.
            if (c == '>' && firstClose == std::string_view::npos) {
                firstClose = end;
            }
            if (c == '<' && firstOpen == std::string_view::npos) {
                firstOpen = end;
            }
            if (quote != 0) {
                quote = c == quote ? 0 : quote;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                break;
            }
        }
        // A quote left open also leads here, as it hides each ">" up to the end of the text.
        if (end >= text_.size()) {
            // A tag the text never closes: the module's reader keeps nothing of it either.
            return text_.size();
        }
        const std::string_view tag = text_.substr(start + 1, end - start - 1);
        if (!tag.empty() && tag[0] == '/') {
            EndTag(start, sdk::TrimWhiteSpace(tag.substr(1)));
        } else {
            // Where no ">" came earlier, firstClose is end itself, and npos is passed to say that
            // both readings end the tag at the same place.
            StartTag(start, tag, firstClose < end ? firstClose : std::string_view::npos,
                     firstOpen < end ? firstOpen : std::string_view::npos);
        }
        return end + 1;
    }

    // Matches names without regard to ASCII case. An end tag with nothing open is passed over
    // without a finding.
    void EndTag(std::size_t at, std::string_view name)
    {
        if (open_.empty()) {
            return;
        }
        const Open& innermost = open_.back();
        if (sdk::LowerAscii(innermost.name) == sdk::LowerAscii(name)) {
            open_.pop_back();
            return;
        }
        // Searches from the innermost element outwards; match is the index found plus one, or 0
        // for none. With a, b and c open, "</a>" gives 1 and clears the stack, while "</x>" gives
        // 0 and drops only c.
        std::size_t match = open_.size();
        while (match > 0 && sdk::LowerAscii(open_[match - 1].name) != sdk::LowerAscii(name)) {
            --match;
        }
        // Has to come before the stack shrinks, because innermost refers to an element in it.
        Add(at,
            "the end tag </" + ShownName(name) + "> closes <" + ShownName(innermost.name) + "> of line " +
                std::to_string(innermost.line) + " for the module, which ends the innermost element open " +
                "whatever an end tag names",
            match > 0 ? "close <" + ShownName(innermost.name) + "> before it (\"/>\" ends an empty element)"
                      : "remove it: no <" + ShownName(name) + "> is open");
        // As XML would have it where the element is open, and as the module does where it is not.
        open_.resize(match > 0 ? match - 1 : open_.size() - 1);
    }

    // Takes tag without its angle brackets; at, earlyClose and innerOpen are offsets in the whole
    // text, the last two npos where there is none.
    void StartTag(std::size_t at, std::string_view tag, std::size_t earlyClose, std::size_t innerOpen)
    {
        // For "<a/>" tag is "a/", and the slash is cut off so that it becomes part of neither the
        // name nor a value.
        const bool empty = !tag.empty() && tag.back() == '/';
        const std::string_view body = empty ? tag.substr(0, tag.size() - 1) : tag;
        std::size_t nameEnd = 0;
        while (nameEnd < body.size() && !IsXmlSpace(body[nameEnd])) {
            ++nameEnd;
        }
        const std::string name(body.substr(0, nameEnd));
        if (nameEnd < body.size() && body[nameEnd] != ' ') {
            Add(at,
                "the element name " + ShownName(name) + " is followed by a " +
                    (body[nameEnd] == '\t' ? "tab" : "line break") +
                    ", and the module takes the name as far as the first space, so it finds no <" +
                    ShownName(name) + "> here and leaves out what it holds",
                "put a space after " + Quoted(name));
        }
        // Reported at the "<" itself, which may stand some lines below the start of the tag.
        if (innerOpen != std::string_view::npos) {
            Add(innerOpen, "a \"<\" inside the tag <" + ShownName(name) + "> is dropped by the module",
                "leave it out");
        }
        // The offset passed is that of the first character after the name, with 1 added for the
        // "<".
        Attributes(at, name, body.substr(nameEnd), at + 1 + nameEnd, earlyClose);

        elementSeen_ = true;
        // The module's reader leaves out elements below this depth, with all they hold.
        if (open_.size() > std::size_t(sdk::XmlDocument::kMaxDepth) && !depthReported_) {
            // Reported once only, or each further element at that depth would repeat it.
            depthReported_ = true;
            Add(at,
                "<" + ShownName(name) + "> lies more than " + std::to_string(sdk::XmlDocument::kMaxDepth) +
                    " elements deep, where the module's reader leaves elements out with all they hold",
                "nest the site structure less deeply");
        }
        // An empty element has no end tag to take it off the stack again; pushed, it would make
        // the next end tag look mismatched.
        if (!empty) {
            open_.push_back({name, LineOf(at)});
        }
    }

    // The attributes of a tag, from offset (in the text) on.
    void Attributes(std::size_t at, const std::string& element, std::string_view text, std::size_t offset,
                    std::size_t earlyClose)
    {
        std::size_t i = 0;
        const auto skipSpace = [&] {
            while (i < text.size() && IsXmlSpace(text[i])) {
                ++i;
            }
        };
        // Each round takes at least one character, a name's or the "=", so the loop ends whatever
        // the tag holds.
        for (;;) {
            skipSpace();
            if (i >= text.size()) {
                return;
            }
            const std::size_t nameStart = i;
            while (i < text.size() && !IsXmlSpace(text[i]) && text[i] != '=') {
                ++i;
            }
            const std::string_view name = text.substr(nameStart, i - nameStart);
            // XML allows white space on both sides of "=", so the name is only known to lack a
            // value after this.
            skipSpace();
            if (i >= text.size() || text[i] != '=') {
                // The module reads whatever stands before the next "=" as one name.
                if (text.find('=', i) != std::string_view::npos) {
                    Add(at,
                        "the attribute " + Quoted(name) + " of <" + ShownName(element) +
                            "> has no value, so the module reads it as part of the next attribute's name",
                        "give it a value in double quotes, or leave it out");
                }
                continue;
            }
            ++i;
            skipSpace();
            // With nothing after "=", the zero leads to the branch for unquoted values, which
            // finds an empty one.
            const char quote = i < text.size() ? text[i] : '\0';
            std::size_t valueStart = i;
            std::size_t valueEnd = i;
            if (quote == '"' || quote == '\'') {
                valueStart = i + 1;
                valueEnd = text.find(quote, valueStart);
                // Without a closing quote the value runs to the end of the tag. The index then
                // passes the size by one, which the test at the head of the loop allows for.
                if (valueEnd == std::string_view::npos) {
                    valueEnd = text.size();
                }
                i = valueEnd + 1;
            } else {
                while (valueEnd < text.size() && !IsXmlSpace(text[valueEnd])) {
                    ++valueEnd;
                }
                i = valueEnd;
            }
            const std::string_view value = text.substr(valueStart, valueEnd - valueStart);
            const std::string where = "the value of " + Quoted(name) + " of <" + ShownName(element) + ">";
            // A value in single quotes may hold a double quote, and then putting it in double
            // quotes as it stands would end it early, so the advice differs.
            if (quote != '"') {
                Add(at,
                    where + (quote == '\'' ? " is in single quotes" : " has no quotes") +
                        ", and the module reads only values in double quotes",
                    value.find('"') == std::string_view::npos
                        ? "write " + ShownName(name) + "=\"" + ShownName(value) + "\""
                        : "write it in double quotes, without the double quote it holds");
            }
            // Turns an index in this piece into an offset in the whole text, to compare with
            // earlyClose. In "<a b="x>y">" at offset 0 the value starts at 6 and is 3 long, so the
            // ">" at 7 lies within it.
            const std::size_t valueAt = offset + valueStart;
            if (earlyClose != std::string_view::npos && earlyClose >= valueAt &&
                earlyClose < valueAt + value.size()) {
                Add(at, where + " holds a \">\", where the module ends the tag", "leave the \">\" out");
            }
            References(at, where, value);
        }
    }

    // The module keeps every reference in a value as it is written.
    void References(std::size_t at, const std::string& where, std::string_view value)
    {
        // Goes on just after the last "&", not after its ";", so that in "&a &amp;" the unknown
        // first match does not hide the second.
        for (std::size_t amp = value.find('&'); amp != std::string_view::npos;
             amp = value.find('&', amp + 1)) {
            const std::size_t semicolon = value.find(';', amp);
            // With no ";" from here on, no later "&" can have one either.
            if (semicolon == std::string_view::npos) {
                return;
            }
            const std::string_view reference = value.substr(amp, semicolon - amp + 1);
            const std::optional<std::uint32_t> character = Referenced(reference);
            if (!character) {
                continue;
            }
            std::string fix;
            // These three cannot simply be written out: the double quote ends the value, ">" ends
            // the tag for the module, and "<" is dropped. Others can, so "&amp;" brings the advice
            // to write "&".
            if (*character == '"' || *character == '<' || *character == '>') {
                fix = "leave it out: no value the module reads can hold " + Quoted(Utf8(*character));
            } else {
                fix = "write " + Quoted(Utf8(*character)) + " itself";
            }
            Add(at,
                where + " holds " + Quoted(reference) +
                    ", which the module keeps as written, for it decodes no attribute value",
                fix);
        }
    }

    std::string_view text_;
    // Innermost element last; its size is the number of elements around the tag being read.
    std::vector<Open> open_;
    bool elementSeen_ = false;
    bool depthReported_ = false;
    // Belongs with line_, which is the line number at this offset; the two change together in
    // LineOf.
    std::size_t lineFrom_ = 0;
    std::size_t line_ = 1;
    std::vector<Finding> findings_;
};

} // namespace

std::vector<std::string> SiteStructureFindings(std::string_view xml)
{
    std::vector<std::string> lines;
    // Run returns the list by value, so it lives through the loop although the scan itself is a
    // temporary.
    for (const Finding& finding : SiteStructureScan(xml).Run()) {
        lines.push_back(FindingLine(finding));
    }
    return lines;
}

// Appends, so findings already in the list stay ahead of the new ones.
void AddSiteStructureFindings(std::string_view xml, std::vector<Finding>& findings)
{
    for (Finding& finding : SiteStructureScan(xml).Run()) {
        findings.push_back(std::move(finding));
    }
}

} // namespace corvane::host

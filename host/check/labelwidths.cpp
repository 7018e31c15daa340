/*
 * Predicts which item texts a browser will cut, by adding up glyph widths from font metrics and
 * comparing them with the widths in the style sheet. CutLabels drives it: ValueOf and Pixels turn
 * style rules into px, VisibleText turns each item's markup into runs of one look, and FontFaces
 * measures the runs with the file MetricsFontFile picks. Each step returns nothing when it cannot
 * be sure, and CutLabels then drops the label or the whole check instead of guessing. Findings are
 * built in a second pass, because the suggested width basis depends on all the cut labels
 * together.
 */
#include "host/check/labelwidths.h"

#include "host/check/decimaltext.h"

#include "sdk/asciitext.h"
#include "sdk/pagevocabulary.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace corvane::host {

namespace {

// The size of 1rem unless the visitor or the page changes it.
constexpr double kDefaultTextPixels = 16;

// --- Reading the markup.

bool IsHtmlSpace(char32_t c)
{
    // The no-break space U+00A0 is left out on purpose of collapsing: it counts as a visible
    // character and keeps its width.
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\f';
}

// The next code point of UTF-8 text, or nothing for a byte that starts none.
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& at)
{
    // Requires at < text.size(). On failure at stays where it was; it moves only past a sequence
    // read whole.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // The lead byte's high bits give the sequence's length: 0xC3 shifted right by 5 is 6, so two
    // bytes. A continuation byte such as 0xA9 matches no case and gives 0.
    const int length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xE  ? 3
                       : (lead >> 3) == 0x1E ? 4
                                             : 0;
    // Also refuses a sequence the text's end cuts short, so the reads at at + i below stay inside
    // the text.
    if (length == 0 || at + length > text.size()) {
        return std::nullopt;
    }
    // The mask strips the length bits from the lead byte: for two bytes 0x7F >> 2 is 0x1F. 0xC3
    // 0xA9 then gives 3, and 3 << 6 | 0x29 is 0xE9.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            return std::nullopt;
        }
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    at += length;
    return c;
}

// The character a reference at text[at] ("&amp;", "&#233;", "&#xE9;") stands for, at moved past it.
std::optional<char32_t> CharacterReference(std::string_view text, std::size_t& at)
{
    // A reference without a semicolon is not read, and VisibleText then gives up on the whole
    // text.
    const std::size_t end = text.find(';', at);
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    // Lowering the name lets "&AMP;" and "&#XE9;" match too. "&#xE9;" becomes "#xe9" here, with
    // the digits "e9" read in base 16.
    const std::string name = sdk::LowerAscii(std::string(text.substr(at + 1, end - at - 1)));
    std::optional<char32_t> c;
    if (name.size() > 1 && name[0] == '#') {
        const bool hex = name[1] == 'x';
        const std::string digits = name.substr(hex ? 2 : 1);
        char* stop = nullptr;
        const unsigned long value = std::strtoul(digits.c_str(), &stop, hex ? 16 : 10);
        // The number must use up all the digits, so "&#12a;" is refused, as are "&#x;" with no
        // digits, zero, and values past the last Unicode code point. An overflowing number comes
        // back from strtoul as its largest value and fails the same range test.
        if (!digits.empty() && stop == digits.c_str() + digits.size() && value > 0 && value <= 0x10FFFF) {
            c = char32_t(value);
        }
    } else {
        static constexpr std::pair<std::string_view, char32_t> kNamed[] = {
            {"amp", U'&'}, {"lt", U'<'}, {"gt", U'>'}, {"quot", U'"'}, {"apos", U'\''}, {"nbsp", U'\u00A0'}};
        for (const auto& [named, value] : kNamed) {
            if (name == named) {
                c = value;
            }
        }
    }
    // The position moves only on success, past the semicolon.
    if (c) {
        at = end + 1;
    }
    return c;
}

// How an element the menu's text may hold looks: as the text around it, or bold, or in italics.
enum class Look
{
    Same,
    Bold,
    Italic,
};

// Expects the name in lower case. An element outside the table, such as img, br or code, gives
// nothing, which makes VisibleText refuse the markup.
std::optional<Look> LookOf(const std::string& element)
{
    static constexpr std::pair<std::string_view, Look> kElements[] = {
        {"span", Look::Same},   {"u", Look::Same},    {"s", Look::Same},      {"ins", Look::Same},
        {"del", Look::Same},    {"mark", Look::Same}, {"abbr", Look::Same},   {"b", Look::Bold},
        {"strong", Look::Bold}, {"em", Look::Italic}, {"cite", Look::Italic}, {"var", Look::Italic},
        {"dfn", Look::Italic}};
    for (const auto& [name, look] : kElements) {
        if (element == name) {
            return look;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::vector<TextRun>> VisibleText(std::string_view markup, bool afterIcon)
{
    // An element not yet closed, with the look in force before it. Closing it restores that look:
    // for an em inside a b, bold stays on and italic goes off again.
    struct Open
    {
        std::string element;
        bool bold;
        bool italic;
    };
    std::vector<Open> open;
    bool bold = false;
    bool italic = false;
    std::vector<TextRun> runs;
    // A space is written, in the look of its place, only before the next visible character, so that the
    // line's end drops it.
    std::optional<std::pair<bool, bool>> space;
    // Whether something already stands on the line. An icon counts, so a space right after it is
    // kept; without one, leading spaces are dropped.
    bool anything = afterIcon;
    // Extends the last run while the look stays the same, so two bold elements side by side form
    // one run and the kerning between them is counted.
    const auto write = [&](char32_t c, bool inBold, bool inItalic) {
        if (runs.empty() || runs.back().bold != inBold || runs.back().italic != inItalic) {
            runs.push_back({U"", inBold, inItalic});
        }
        runs.back().text += c;
    };
    const auto add = [&](char32_t c) {
        if (IsHtmlSpace(c)) {
            // Only the first space of a stretch is remembered, with its own look. In "a ", then a
            // bold element holding " b", the one space kept is the regular one.
            if (anything && !space) {
                space = std::pair(bold, italic);
            }
            return;
        }
        if (space) {
            write(U' ', space->first, space->second);
            space.reset();
        }
        write(c, bold, italic);
        anything = true;
    };

    std::size_t at = 0;
    while (at < markup.size()) {
        const char c = markup[at];
        if (c == '<') {
            if (markup.compare(at, 4, "<!--") == 0) {
                const std::size_t end = markup.find("-->", at + 4);
                if (end == std::string_view::npos) {
                    return std::nullopt;
                }
                // A pending space survives the comment, so spaces on both sides of it still
                // collapse into one.
                at = end + 3;
                continue;
            }
            const bool closing = markup.compare(at, 2, "</") == 0;
            std::size_t end = at + (closing ? 2 : 1);
            const std::size_t nameStart = end;
            while (end < markup.size() && std::isalnum(static_cast<unsigned char>(markup[end]))) {
                ++end;
            }
            const std::string element =
                sdk::LowerAscii(std::string(markup.substr(nameStart, end - nameStart)));
            // The attributes, quoted values read whole.
            std::string attributes;
            char quote = 0;
            // A ">" inside a quoted value does not end the tag; only one outside quotes does.
            while (end < markup.size() && (quote != 0 || markup[end] != '>')) {
                if (quote == 0 && (markup[end] == '"' || markup[end] == '\'')) {
                    quote = markup[end];
                } else if (markup[end] == quote) {
                    quote = 0;
                }
                attributes += markup[end++];
            }
            // An empty name means the "<" starts no tag, and reaching the end means the tag never
            // closes; neither can be read reliably.
            if (element.empty() || end == markup.size()) {
                return std::nullopt;
            }
            at = end + 1;
            const std::optional<Look> look = LookOf(element);
            // The search covers the raw attribute text, values included, so title="my style" is
            // refused as well. That costs a measurement but yields no wrong width.
            const std::string lowered = " " + sdk::LowerAscii(attributes);
            if (!look || lowered.find(" style") != std::string::npos ||
                lowered.find(" class") != std::string::npos) {
                return std::nullopt;
            }
            if (closing) {
                // An end tag must match the innermost open element; crossed or stray end tags make
                // the look uncertain.
                if (open.empty() || open.back().element != element) {
                    return std::nullopt;
                }
                bold = open.back().bold;
                italic = open.back().italic;
                open.pop_back();
            } else if (attributes.empty() || attributes.back() != '/') {
                open.push_back({element, bold, italic});
                // Looks only add up: an inner element can turn bold or italic on, but not off.
                bold = bold || *look == Look::Bold;
                italic = italic || *look == Look::Italic;
            }
            continue;
        }
        if (c == '&') {
            const std::optional<char32_t> referenced = CharacterReference(markup, at);
            if (!referenced) {
                return std::nullopt;
            }
            // The character goes through add like a typed one, so "&#32;" collapses with its
            // neighbours, while the "<" of "&lt;" is text and starts no tag.
            add(*referenced);
            continue;
        }
        const std::optional<char32_t> next = NextCodePoint(markup, at);
        if (!next) {
            return std::nullopt;
        }
        add(*next);
    }
    // Empty markup gives an empty list, not nothing: such a label is still measured, as zero or as
    // its icon alone.
    return runs;
}

std::string MetricsFontFile(std::string_view fontFamily, bool bold, bool italic)
{
    // Only the first family counts: a visitor who has it sees it, whatever follows.
    std::string family = sdk::LowerAscii(std::string(fontFamily.substr(0, fontFamily.find(','))));
    family = std::string(sdk::TrimWhiteSpace(family));
    // The size test keeps a lone quote from being taken as both the opening and the closing one.
    if (family.size() >= 2 && (family.front() == '"' || family.front() == '\'') &&
        family.back() == family.front()) {
        family = family.substr(1, family.size() - 2);
    }
    static constexpr std::pair<std::string_view, std::string_view> kStandIns[] = {
        {"arial", "Sans"},
        {"helvetica", "Sans"},
        {"liberation sans", "Sans"},
        {"times new roman", "Serif"},
        {"liberation serif", "Serif"},
        {"courier new", "Mono"},
        {"liberation mono", "Mono"}};
    for (const auto& [name, kind] : kStandIns) {
        if (family != name) {
            continue;
        }
        // The face is the last part of the file's name: "Arial, sans-serif" in bold looks for
        // LiberationSans-Bold.ttf.
        const std::string face = bold && italic ? "BoldItalic"
                                 : bold         ? "Bold"
                                 : italic       ? "Italic"
                                                : "Regular";
        // The folders are tried in order and the first file found wins.
        for (const char* folder :
             {"/usr/share/fonts/truetype/liberation2/", "/usr/share/fonts/truetype/liberation/"}) {
            const std::string path =
                std::string(folder) + "Liberation" + std::string(kind) + "-" + face + ".ttf";
            // With an error code the lookup answers false for a folder it cannot read, where the
            // other overload would throw.
            std::error_code error;
            if (std::filesystem::is_regular_file(path, error)) {
                return path;
            }
        }
    }
    // Reached for a family outside the table as well as for a face that is not installed; Width
    // treats both as unmeasurable.
    return {};
}

namespace {

// The faces of one family, opened as they are needed.
class FontFaces
{
public:
    explicit FontFaces(std::string family) : family_(std::move(family)) {}
    // The object owns its FreeType handles; a copy would release them a second time.
    FontFaces(const FontFaces&) = delete;
    FontFaces& operator=(const FontFaces&) = delete;
    ~FontFaces()
    {
        // Faces go before the library, since FT_Done_FreeType releases the faces that still belong
        // to it.
        for (FT_Face face : faces_) {
            if (face != nullptr) {
                FT_Done_Face(face);
            }
        }
        if (library_ != nullptr) {
            FT_Done_FreeType(library_);
        }
    }

    // The width of the text in px at a font size of pixels, or nothing without the metrics of each
    // of its characters (a browser would take another font for them).
    std::optional<double> Width(const TextRun& run, double pixels)
    {
        const FT_Face face = Face(run.bold, run.italic);
        if (face == nullptr) {
            return std::nullopt;
        }
        // The sum stays in the font's own units and is scaled once at the end, so no rounding to
        // whole pixels builds up per glyph.
        long units = 0;
        FT_UInt previous = 0;
        for (const char32_t c : run.text) {
            const FT_UInt glyph = FT_Get_Char_Index(face, c);
            FT_Fixed advance = 0;
            // Glyph 0 is the font's mark for a character it lacks.
            if (glyph == 0 || FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &advance) != 0) {
                return std::nullopt;
            }
            FT_Vector kerning{0, 0};
            // Kerning applies between neighbours within one run; the first character has none
            // before it.
            if (previous != 0 && FT_HAS_KERNING(face) &&
                FT_Get_Kerning(face, previous, glyph, FT_KERNING_UNSCALED, &kerning) == 0) {
                units += kerning.x;
            }
            units += advance;
            previous = glyph;
        }
        // With 2048 units to the em, a sum of 4096 at 16 px is 32 px.
        return double(units) * pixels / face->units_per_EM;
    }

private:
    FT_Face Face(bool bold, bool italic)
    {
        // Regular is 0, italic 1, bold 2 and bold italic 3, in both arrays.
        const std::size_t index = (bold ? 2 : 0) + (italic ? 1 : 0);
        // Marked before the attempt, so a face that failed is not looked for again with each
        // further run.
        if (!tried_[index]) {
            tried_[index] = true;
            const std::string file = MetricsFontFile(family_, bold, italic);
            // The library starts with the first font file found; without a file FreeType is not
            // touched at all.
            if (!file.empty() && (library_ != nullptr || FT_Init_FreeType(&library_) == 0) &&
                FT_New_Face(library_, file.c_str(), 0, &faces_[index]) != 0) {
                // Null keeps the destructor from releasing a face that never opened.
                faces_[index] = nullptr;
            }
        }
        return faces_[index];
    }

    std::string family_;
    FT_Library library_ = nullptr;
    std::array<FT_Face, 4> faces_{};
    std::array<bool, 4> tried_{};
};

// --- Reading the style sheet.

// The value the page gives a property of the rules with any of the selectors, which are equally
// specific: the last one declared.
const std::string* ValueOf(const StyleRuleIndex& rules, const std::vector<std::string_view>& selectors,
                           std::string_view property)
{
    const std::string* value = nullptr;
    const StyleRule* last = nullptr;
    for (const std::string_view selector : selectors) {
        rules.ForEachSelecting(selector, [&](const StyleRule& rule) {
            const std::string* declared = rule.Value(property);
            // Addresses stand for the order of declaration, so this holds only while the rules lie
            // in one array in style sheet order. The selectors' own order has no influence.
            if (declared != nullptr && (last == nullptr || &rule > last)) {
                value = declared;
                last = &rule;
            }
            return true;
        });
    }
    return value;
}

// A number with a unit: "16px", "1.4em", "0".
std::optional<std::pair<double, std::string>> Dimension(std::string_view text)
{
    const std::string value(sdk::TrimWhiteSpace(std::string(text)));
    char* end = nullptr;
    // What strtod leaves is the unit, unchecked: "1.4em" gives 1.4 and "em", because an "e"
    // without digits after it is no exponent. A word such as "auto" gives nothing.
    const double number = std::strtod(value.c_str(), &end);
    if (end == value.c_str()) {
        return std::nullopt;
    }
    return std::pair(number, std::string(end));
}

// A length in px, em given as a share of emPixels; "0" is 0.
std::optional<double> Pixels(const std::string* value, double emPixels)
{
    if (value == nullptr) {
        return std::nullopt;
    }
    const auto dimension = Dimension(*value);
    if (!dimension) {
        return std::nullopt;
    }
    const auto& [number, unit] = *dimension;
    // A bare number is a length only when it is zero.
    if (unit == "px" || (unit.empty() && number == 0)) {
        return number;
    }
    if (unit == "em") {
        return number * emPixels;
    }
    if (unit == "rem") {
        return number * kDefaultTextPixels;
    }
    // Percentages and other units have no size known here, so the caller must treat the length as
    // unknown.
    return std::nullopt;
}

// The left and right padding of a padding shorthand, in px.
std::optional<double> SidePadding(const std::string* value, double emPixels)
{
    // No padding declared means none, unlike a padding that cannot be read, which gives nothing.
    if (value == nullptr) {
        return 0;
    }
    std::vector<std::string> parts;
    for (std::size_t at = 0; at < value->size();) {
        // After the last part find returns npos, and the minimum turns that into the text's end.
        // Repeated spaces give no empty parts.
        const std::size_t end = std::min(value->size(), value->find(' ', at));
        if (end > at) {
            parts.push_back(value->substr(at, end - at));
        }
        at = end + 1;
    }
    if (parts.empty() || parts.size() > 4) {
        return std::nullopt;
    }
    // The shorthand's order is top, right, bottom, left, and a missing left repeats the right.
    // "1px 2px 3px 4px" gives 2 + 4 = 6, and "0 1em" at 16 px gives 32.
    const std::string& right = parts[parts.size() == 1 ? 0 : 1];
    const std::string& left = parts[parts.size() == 4 ? 3 : parts.size() == 1 ? 0 : 1];
    const std::optional<double> r = Pixels(&right, emPixels);
    const std::optional<double> l = Pixels(&left, emPixels);
    if (!r || !l) {
        return std::nullopt;
    }
    return *r + *l;
}

bool IsBold(const std::string* weight)
{
    if (weight == nullptr) {
        return false;
    }
    if (*weight == "bold" || *weight == "bolder") {
        return true;
    }
    const auto number = Dimension(*weight);
    // From 600 up a browser with only a regular and a bold face takes the bold one; 500 stays
    // regular.
    return number && number->second.empty() && number->first >= 600;
}

} // namespace

std::vector<Finding> CutLabels(const StyleRuleIndex& rules, const std::vector<ItemLabel>& labels,
                               const std::string& widthBasis, bool svgIcons, std::int32_t position,
                               double windowPixels)
{
    using sdk::page::kItem;
    using sdk::page::kMenu;
    const std::string* family = ValueOf(rules, {kMenu.View()}, "font-family");
    const std::optional<double> menuPixels =
        Pixels(ValueOf(rules, {sdk::page::kMenuFontSize.selector}, sdk::page::kMenuFontSize.property), 0);
    const std::string* itemSize =
        ValueOf(rules, {sdk::page::kItemFontSize.selector}, sdk::page::kItemFontSize.property);
    // Without a family and both font sizes nothing can be measured, so no finding is made.
    if (family == nullptr || !menuPixels || itemSize == nullptr) {
        return {};
    }
    // An em in a font size refers to the parent's: a 16 px menu with items of 1.25em gives 20 px.
    // The items' other lengths then use em of those 20 px.
    const std::optional<double> itemPixels = Pixels(itemSize, *menuPixels);
    const std::optional<double> padding =
        SidePadding(ValueOf(rules, {kItem.View()}, "padding"), itemPixels.value_or(0));
    if (!itemPixels || !padding) {
        return {};
    }
    const std::string* itemWeight = ValueOf(rules, {kItem.View()}, "font-weight");
    // The weight is inherited, so the menu's counts only where the item declares none.
    const bool bold =
        IsBold(itemWeight != nullptr ? itemWeight : ValueOf(rules, {kMenu.View()}, "font-weight"));
    const std::string* style = ValueOf(rules, {kItem.View(), kMenu.View()}, "font-style");
    // The prefix test also takes an oblique with an angle, such as "oblique 10deg".
    const bool italic = style != nullptr && (*style == "italic" || style->rfind("oblique", 0) == 0);

    // The icon: an inline SVG, or an element of the icon font, whose rules the item's and the menu's
    // share; its margin is in em of its own font size.
    const std::string menuIcon = std::string(kMenu) + " i";
    const std::string itemIcon = std::string(kItem) + " i";
    const std::vector<std::string_view> iconSelectors =
        svgIcons ? std::vector<std::string_view>{sdk::page::kIcon.View()}
                 : std::vector<std::string_view>{menuIcon, itemIcon};
    // An icon without a readable font size of its own has the item's.
    const double iconPixels =
        Pixels(ValueOf(rules, iconSelectors, "font-size"), *itemPixels).value_or(*itemPixels);
    // The width has no fallback: without it labels with an icon are skipped, while the others are
    // still checked.
    const std::optional<double> iconWidth = Pixels(ValueOf(rules, iconSelectors, "width"), iconPixels);
    const double iconMargin = Pixels(ValueOf(rules, iconSelectors, "margin-right"), iconPixels).value_or(0);

    // The room each item keeps beside its triangle: "calc(100vw - Nem)" in its own em, or "100%" of a
    // menu that keeps the room beside its items in its em.
    double widest = windowPixels;
    constexpr std::string_view kCapStart = "calc(100vw - ";
    if (const std::string* cap =
            ValueOf(rules, {sdk::page::kItemWidthLimit.selector}, sdk::page::kItemWidthLimit.property)) {
        std::optional<double> beside;
        if (*cap == "100%") {
            const sdk::page::RuleValue side = sdk::page::MenuSideRoom(sdk::page::IsRightCorner(position));
            beside = Pixels(ValueOf(rules, {side.selector}, side.property), *menuPixels);
        } else if (cap->rfind(kCapStart, 0) == 0 && cap->back() == ')') {
            // Cuts out the length between the prefix and the closing bracket. With "calc(100vw -
            // 3em)", items of 20 px and a 360 px window, 60 px go and widest is 300.
            const std::string length = cap->substr(kCapStart.size(), cap->size() - kCapStart.size() - 1);
            beside = Pixels(&length, *itemPixels);
        }
        // A room that cannot be read counts as zero, which leaves the item the whole window and
        // can only make for fewer findings.
        widest -= beside.value_or(0);
    }

    FontFaces faces(*family);
    // A label found cut, its needed width (icon included) and the room it has, both without
    // padding. It points into labels, which must outlive it.
    struct Cut
    {
        const ItemLabel* label;
        double needed;
        double room;
    };
    std::vector<Cut> cuts;
    // The most px by which a cut text exceeds its item, among those a wider item can still show.
    double growth = 0;
    bool unfixable = false;
    for (const ItemLabel& label : labels) {
        const std::optional<double> width = Pixels(ValueOf(rules, {label.selector}, "width"), *itemPixels);
        const auto runs = VisibleText(label.text, label.icon);
        if (!width || !runs || (label.icon && !iconWidth)) {
            continue;
        }
        double needed = label.icon ? *iconWidth + iconMargin : 0;
        bool measured = true;
        for (const TextRun& run : *runs) {
            TextRun face = run;
            // The item's look is the base and the markup adds to it, so a regular run in a bold
            // item is measured in bold.
            face.bold = face.bold || bold;
            face.italic = face.italic || italic;
            const std::optional<double> runWidth = faces.Width(face, *itemPixels);
            // One run without metrics spoils the whole label, since a partial sum would look
            // narrower than the text is.
            measured = measured && runWidth.has_value();
            needed += runWidth.value_or(0);
        }
        // The item's width includes its padding, and the window's limit applies even where the
        // rule asks for more.
        const double room = std::min(*width, widest) - *padding;
        // A browser lays text out on 1/64 px; what differs by less is its rounding, not a cut.
        if (!measured || needed <= room + 1.0 / 64) {
            continue;
        }
        cuts.push_back({&label, needed, room});
        // Such a text is left out of growth, or it would inflate the basis suggested for the
        // others without being shown whole itself.
        if (needed > widest - *padding) {
            unfixable = true;
        } else {
            // Positive here: the text fits the window's limit yet not the room, so the item's own
            // width is what cuts it.
            growth = std::max(growth, needed - (*width - *padding));
        }
    }
    if (cuts.empty()) {
        return {};
    }

    const std::string basisText(sdk::TrimWhiteSpace(widthBasis));
    // An empty setting stands for 4.8.
    const double basis = basisText.empty() ? 4.8 : std::strtod(basisText.c_str(), nullptr);
    // Tenths, so that every item width the page writes holds what the text needs.
    const double fixed = std::ceil((basis + growth / *itemPixels) * 10 - 1e-6) / 10;
    const std::string window = "a " + Decimal(windowPixels) + " px window";
    const std::string basisFix = "a widthBasis of " + Decimal(fixed) + " shows every text" +
                                 (unfixable ? " that " + window + " can hold" : "") + " whole";
    std::vector<Finding> findings;
    for (const Cut& cut : cuts) {
        // The same test as in the first pass, so each cut gets the advice that matches how it was
        // counted in growth.
        const bool tooWide = cut.needed > widest - *padding;
        findings.push_back({cut.label->path, cut.label->name, "label",
                            std::string(cut.label->icon ? "the text and its icon take " : "the text takes ") +
                                Decimal(cut.needed) + " px at the menu's font size, and the item holds " +
                                Decimal(cut.room) + " px of it, so the page cuts the text with an ellipsis",
                            tooWide ? "no widthBasis shows it whole: " + window + " holds items of up to " +
                                          Decimal(widest) + " px beside their triangles; a shorter text fits"
                                    : basisFix});
    }
    return findings;
}

} // namespace corvane::host

/*
 * Pins down how an item's text is read and measured: first which markup VisibleText turns into
 * styled runs and which it gives up on, then what CutLabels says of texts wider than their items.
 * The second test writes a style sheet as text, lets ReadStyleRules parse it and hands the indexed
 * rules over with the labels, so the reading of the sheet is tested along with the arithmetic.
 * Where the font alone cannot tell how a text looks, the expected answer is silence: no runs, or
 * no finding.
 */
#include "host/check/labelwidths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane::host {
namespace {

// What a visitor reads of an item's text, and the markup whose look the menu's font alone does not give.
TEST(LabelWidths, VisibleTextOfMarkup)
{
    const struct
    {
        const char* name;
        const char* markup;
        // After an icon, white space at the start of the text takes room between the two, so it
        // stays as one space. White space at the end is dropped either way: " Shops " gives "
        // Shops".
        bool afterIcon;
        std::optional<std::u32string> text; // the runs joined, bold runs in [], italic ones in //
    } cases[] = {
        {"plain", "Contact", false, U"Contact"},
        {"white space collapsed and trimmed", "  Our \r\n\t shops  ", false, U"Our shops"},
        {"a leading space stays after an icon", " Shops ", true, U" Shops"},
        {"references", "Caf&eacute;", false, std::nullopt},
        {"numeric and named references", "R&amp;D &#233;t&#xE9;&nbsp;&lt;", false,
         U"R&D \u00E9t\u00E9\u00A0<"},
        {"UTF-8", "Caf\xC3\xA9", false, U"Caf\u00E9"},
        {"bold and italic runs", "<b>Big</b> <em>sale</em>, <strong><em>now</em></strong>", false,
         U"[Big] /sale/, [/now/]"},
        {"comments and plain spans", "<span>A<!-- note --></span>B", false, U"AB"},
        {"an image", "Home <img src=\"a.png\">", false, std::nullopt},
        {"a line break", "Two<br>lines", false, std::nullopt},
        {"an element of the icon rules", "<i>Note</i>", false, std::nullopt},
        {"a style of its own", "<span style=\"font-size: 2em\">Big</span>", false, std::nullopt},
        {"a class of its own", "<span class='x'>Big</span>", false, std::nullopt},
        {"tags that do not nest", "<b>A</em>", false, std::nullopt},
        {"a tag left open at the end", "A <b", false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto runs = VisibleText(c.markup, c.afterIcon);
        // ASSERT, not EXPECT: past this line a text with runs also has an expected string, so
        // *c.text below never reads an empty optional. A failure here ends the test and leaves the
        // later cases unrun.
        ASSERT_EQ(runs.has_value(), c.text.has_value());
        if (!runs) {
            continue;
        }
        // The marks turn each run's flags into text, so one comparison covers words and styles.
        // Bold marks stand outside italic ones, which makes a bold italic "now" [/now/].
        // Neighbouring plain runs join without a trace, so where plain text is split does not
        // matter here.
        std::u32string joined;
        for (const TextRun& run : *runs) {
            joined += std::u32string(run.bold ? U"[" : U"") + (run.italic ? U"/" : U"") + run.text +
                      (run.italic ? U"/" : U"") + (run.bold ? U"]" : U"");
        }
        EXPECT_EQ(joined, *c.text);
    }
}

// A menu of 16 px item text in the font given, items with the widths given, each with an 18 px icon and
// an 8 px margin after it.
std::vector<StyleRule> Rules(const std::string& family, const std::vector<std::string>& widths)
{
    // The menu's 10px times the item's 1.6em gives the 16 px text, and the padding of 0.5em takes
    // 8 px on each side. An item of 10em is thus 160 px wide and holds 144 px.
    std::string css = ".$ID$\r\n{\r\n   font-family: " + family +
                      ";\r\n   font-weight: normal;\r\n   font-size: 10px;\r\n}\r\n"
                      ".$ID$-item i\r\n{\r\n   width: 1.1em;\r\n}\r\n"
                      ".$ID$-item \r\n{\r\n   font-size: 1.6em;\r\n   font-weight: 300;\r\n"
                      "   padding: 0.5em;\r\n   max-width: calc(100vw - 2.4em);\r\n}\r\n";
    // The first item is the second child of the menu, hence i + 2. The labels in the test below
    // build their selectors with the same offset; if the two differed, a label would not meet its
    // width.
    for (std::size_t i = 0; i < widths.size(); ++i) {
        css += ".$ID$-item:nth-child(" + std::to_string(i + 2) + ")\r\n{\r\n   width: " + widths[i] +
               ";\r\n}\r\n";
    }
    // This rule is as specific as the "-item i" rule above and comes later, so its 18px wins over
    // the 1.1em there. The margin is 0.5em of the icon's own 16px, so icon and margin take 26 px
    // together.
    css += ".$ID$ i\r\n{\r\n   font-size: 16px;\r\n   margin-right: 0.5em;\r\n   width: 18px;\r\n}\r\n";
    return ReadStyleRules(css);
}

// Texts that fit, texts the page cuts, markup in a text, and fonts whose metrics check does not have.
// The widths are Liberation Sans's as Chromium lays the same items out (to 0.01 px).
TEST(LabelWidths, CutTextsWithTheWidthBasisThatShowsThemWhole)
{
    const std::string faq = "Frequently asked questions and their answers";
    const std::string faqCut =
        "the text and its icon take 352.41 px at the menu's font size, and the item holds "
        "144 px of it, so the page cuts the text with an ellipsis";
    const struct
    {
        const char* name;
        std::string family;
        std::vector<std::string> texts;
        // widths[i] belongs to texts[i]. 6.56em is 104.96 px, which leaves 62.96 px for the text
        // after padding and icon. 100em would be 1600 px, but the max-width caps it at 1280 - 38.4
        // = 1241.6 px, of which 1225.6 px hold text.
        std::vector<std::string> widths;
        // The first cut text lacks 352.41 - 144 = 208.41 px, 13.03em when rounded up; 4.8 + 13.03
        // = 17.83 becomes 17.9, since rounding down would still cut it. The widest need that a
        // window can hold sets the value for all findings of a menu, so a text that needs less
        // names 17.9 too.
        std::vector<std::string> findings;
    } cases[] = {
        {"texts that fit", "Arial", {"YouTube", "Email"}, {"12em", "9.6em"}, {}},
        {"the text fits to a pixel", "Arial", {"YouTube"}, {"6.56em"}, {}},
        {"one text cut, widthBasis 4.8 to grow by 13.03em",
         "Arial",
         {faq, "YouTube"},
         {"10em", "7.6em"},
         {"1 item 1: " + faqCut + "; a widthBasis of 17.9 shows every text whole"}},
        {"the widest need sets the width basis",
         "\"Liberation Sans\", sans-serif",
         {faq, "Privacy statement and cookies"},
         {"10em", "7.6em"},
         {"1 item 1: " + faqCut + "; a widthBasis of 17.9 shows every text whole",
          "2 item 2: the text and its icon take 242.99 px at the menu's font size, and the item holds 105.6 "
          "px of it, so the page cuts the text with an ellipsis; a widthBasis of 17.9 shows every text "
          "whole"}},
        {"bold markup is wider than the text around it",
         "Arial",
         {"Big sale now", "<b>Big sale</b> now"},
         {"8.4em", "8.4em"},
         {"2 item 2: the text and its icon take 121.16 px at the menu's font size, and the item holds 118.4 "
          "px of it, so the page cuts the text with an ellipsis; a widthBasis of 5 shows every text whole"}},
        {"a text too long for any window",
         "Times New Roman",
         {std::string(300, 'W'), "YouTube and its friends"},
         {"100em", "5em"},
         {"1 item 1: the text and its icon take 4556.47 px at the menu's font size, and the item holds "
          "1225.6 px of it, so the page cuts the text with an ellipsis; no widthBasis shows it whole: a 1280 "
          "px window holds items of up to 1241.6 px beside their triangles; a shorter text fits",
          "2 item 2: the text and its icon take 178.91 px at the menu's font size, and the item holds 64 px "
          "of it, so the page cuts the text with an ellipsis; a widthBasis of 12 shows every text that a "
          "1280 px window can hold whole"}},
        {"a font without metrics", "Comic Sans MS, Arial", {faq}, {"3em"}, {}},
        {"a character the font lacks", "Arial", {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"}, {"1em"}, {}},
        {"markup whose look is not the font's", "Arial", {faq + "<br>"}, {"3em"}, {}},
    };
    // In the last three cases the items hold 32 px or nothing, far too little for their texts.
    // Their empty findings therefore show that a text which cannot be measured is passed over, not
    // that it fits.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ItemLabel> labels;
        for (std::size_t i = 0; i < c.texts.size(); ++i) {
            const std::string path = std::to_string(i + 1);
            labels.push_back({path, "item " + path, ".$ID$-item:nth-child(" + std::to_string(i + 2) + ")",
                              c.texts[i], true});
        }
        std::vector<std::string> findings;
        // "4.8" is the width basis that the proposed fixes start from, and 1280 is the window
        // width in px.
        for (const Finding& finding :
             CutLabels(StyleRuleIndex(Rules(c.family, c.widths)), labels, "4.8", false, 0, 1280)) {
            EXPECT_EQ(finding.rule, "label");
            findings.push_back(finding.item + " " + finding.subject + ": " + finding.message + "; " +
                               finding.fix);
        }
        EXPECT_EQ(findings, c.findings);
    }
}

} // namespace
} // namespace corvane::host

/*
 * Runs the host's check command on small menus and compares what it prints, as text and as JSON,
 * together with its exit status: 0 without findings, 1 with findings and 2 when the menu cannot be
 * checked. Menu and Item put together the JSON project that a run reads from its input; a run
 * without one checks the default menu. The tables hold expected output word for word, so a changed
 * message, contrast ratio or order of findings has to be changed here too. Dark items and light
 * hover text keep contrast findings out of the rows that are about something else.
 */
#include "hostprocess.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane::host::testing {
namespace {

// Items whose colours pass: white text on dark items, light grey hover text on their darker hover colour.
std::string Menu(const std::string& items, const std::string& more = "")
{
    // The members in more are pasted in front of the items as they stand, so the text has to be
    // empty or end with a comma, as the callers write it. Without that comma the project would not
    // be valid JSON.
    return R"({"textHoverColor": "#E0E0E0", )" + more + R"("items": [)" + items + "]}";
}

std::string Item(const std::string& text, const std::string& icon = "",
                 const std::string& url = "https://example.org/")
{
    // The arguments go in unescaped, so a caller writes the JSON escapes itself: Tab\\tstop in a
    // C++ literal reaches the parser as Tab\tstop and becomes a real tab there. The fixed #202020
    // is dark enough for white text and, with Menu's #E0E0E0, for the hover text.
    return R"({"text": ")" + text + R"(", "icon": ")" + icon + R"(", "url": ")" + url +
           R"(", "color": "#202020"})";
}

// The default menu's findings, what a new user sees first: in text the items that share a finding are
// named in one line with what sets them all right; in JSON each item's finding stands alone.
TEST(CheckCommand, DefaultMenuNamesWhatSetsItsFindingsRight)
{
    // With no project given, the host checks its default menu. Findings are the command's result
    // and not an error, so they go to standard output with status 1 while standard error stays
    // empty.
    const RunResult run = RunHost({"check"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.err, "");
    // White on #C0C0C0, #949494 and #808080 as axe-core measures them; the two darkest items pass, and no
    // text colour passes on both the lightest and the darkest item.
    EXPECT_EQ(run.out,
              "items 1, 2 and 3: the text colour #FFFFFF or, under the pointer, the text hover colour "
              "#C8C8C8 has a contrast below 4.5:1 on their colours; the item colours #707070, #707070 "
              "and #707070 pass with both texts (no one text colour passes on every item)\n"
              "items 1, 2, 3, 4 and 5: the links are empty, so the items lead nowhere; give each an "
              "address with set-url\n");

    const RunResult json = RunHost({"check", "--format", "json"});
    EXPECT_EQ(json.exitCode, 1);
    std::vector<std::string> lines;
    // Cuts the output at its line ends. A last line without a line end is not collected, so the
    // count below also requires that the final object ends its line.
    for (std::size_t at = 0, end; (end = json.out.find('\n', at)) != std::string::npos; at = end + 1) {
        lines.push_back(json.out.substr(at, end - at));
    }
    // Items 1, 2 and 3 have two contrast findings each, one for the text and one for the hover
    // text, and all five items have an empty link: 3 x 2 + 5 = 11.
    ASSERT_EQ(lines.size(), 11u) << json.out;
    // The ratio follows the WCAG formula and is cut after two decimals, not rounded. White on
    // #C0C0C0 gives (1 + 0.05) / (0.527 + 0.05) = 1.819, shown as 1.81. Cutting keeps a ratio just
    // under the limit from looking as if it met it: 4.499 rounded would read 4.50.
    EXPECT_EQ(lines[0],
              R"j({"item":"1","subject":"item 1 \"Email\"","rule":"contrast","message":"text colour )j"
              R"j(#FFFFFF on item colour #C0C0C0 has a contrast of 1.81:1, below 4.5:1","fix":"the item )j"
              R"j(colour #707070 passes (4.95:1, under the pointer 4.52:1)"})j");
    EXPECT_EQ(lines[10],
              R"j({"item":"5","subject":"item 5 \"YouTube\"","rule":"empty-link","message":"the link )j"
              R"j(is empty, so the item leads nowhere","fix":"give it an address with set-url"})j");
}

// The mistakes a new user makes, each with check's finding and fix, in both forms, and the status.
TEST(CheckCommand, MistakesWithTheirFixes)
{
    TempFolder folder;
    // The only page is ./about.html. The row that links ./contact.html is therefore outside the
    // site, and the two names are too far apart for a suggestion, which is why that row expects a
    // null fix.
    WriteText(folder / "site.xml", R"(<site><page name="about" url="./about.html"/></site>)");
    const struct
    {
        const char* name;
        std::string item; // one item's JSON members besides its text
        std::vector<std::string> options;
        // The text form is built from the same parts as the JSON form: the subject, a colon, the
        // message, then a semicolon and the fix. When the fix is null the line ends after the
        // message, so a change to one of these parts has to be made in both columns.
        std::string line;
        // The rows use the raw string delimiter j because a finding can contain a closing
        // parenthesis followed by a quote, as the red item's fix does after 5.45:1. A plain raw
        // string would end there.
        std::string json;
    } cases[] = {
        {"scheme typo",
         R"("color": "#202020", "url": "htp:/example")",
         {},
         R"j(item 1 "A": the address "htp:/example" starts with "htp:", which browsers do not know; did you )j"
         R"j(mean "http://example"?)j",
         R"j({"item":"1","subject":"item 1 \"A\"","rule":"address","message":"the address \"htp:/example\" )j"
         R"j(starts with \"htp:\", which browsers do not know","fix":"did you mean \"http://example\"?"})j"},
        {"mail to no one",
         R"("color": "#202020", "url": "mailto:")",
         {},
         R"j(item 1 "A": the address "mailto:" names no one to write to; write "mailto:name@example.org")j",
         R"j({"item":"1","subject":"item 1 \"A\"","rule":"address","message":"the address \"mailto:\" names no )j"
         R"j(one to write to","fix":"write \"mailto:name@example.org\""})j"},
        {"missing file",
         R"("color": "#202020", "url": "file:///nonexistent/cv.pdf")",
         {},
         R"j(link 1 (item "A"): /nonexistent/cv.pdf does not exist; put the file there, or give the link the )j"
         R"j(file's path with set-url)j",
         R"j({"item":"1","subject":"link 1 (item \"A\")","rule":"linked-file","message":"/nonexistent/cv.pdf )j"
         R"j(does not exist","fix":"put the file there, or give the link the file's path with set-url"})j"},
        {"page outside the site",
         R"("color": "#202020", "url": "./contact.html")",
         {"--site-structure", (folder / "site.xml").string()},
         R"j(item 1 "A": the page link "./contact.html" is not in the site structure)j",
         R"j({"item":"1","subject":"item 1 \"A\"","rule":"page-link","message":"the page link )j"
         R"j(\"./contact.html\" is not in the site structure","fix":null})j"},
        {"icon typo",
         R"("color": "#202020", "url": "https://example.org/", "icon": "hom")",
         {},
         R"j(item 1 "A": the icon font "Font Awesome" has no icon "hom", so it would show nothing; did you mean )j"
         R"j("home"?)j",
         R"j({"item":"1","subject":"item 1 \"A\"","rule":"icon","message":"the icon font \"Font Awesome\" has )j"
         R"j(no icon \"hom\", so it would show nothing","fix":"did you mean \"home\"?"})j"},
        // A new item's red: the nearest red that passes with both texts.
        {"red item",
         R"("url": "https://example.org/", "color": "#FF0000")",
         {},
         R"j(item 1 "A": text colour #FFFFFF on item colour #FF0000 has a contrast of 3.99:1, below 4.5:1; the )j"
         R"j(item colour #EE0000 passes (4.53:1, under the pointer 5.45:1))j",
         R"j({"item":"1","subject":"item 1 \"A\"","rule":"contrast","message":"text colour #FFFFFF on item )j"
         R"j(colour #FF0000 has a contrast of 3.99:1, below 4.5:1","fix":"the item colour #EE0000 passes )j"
         R"j((4.53:1, under the pointer 5.45:1)"})j"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Dark items with light hover text pass the contrast check, so that each row shows its own finding.
        const std::string description =
            R"({"textHoverColor": "#E0E0E0", "items": [{"text": "A", )" + c.item + "}]}";
        // The dash makes the host read the project from its input, which RunHost fills with the
        // description. The row's options have to go in before the command name is added, since
        // --site-structure is an option of the host and not of check.
        std::vector<std::string> arguments = {"--project-json", "-"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back("check");
        const RunResult text = RunHost(arguments, description);
        EXPECT_EQ(text.exitCode, 1) << text.err;
        // Only the first line is compared, so a row does not notice further findings behind its
        // own. FindingsByItem compares whole outputs and covers that.
        EXPECT_EQ(text.out.substr(0, text.out.find('\n')), c.line);
        // The same argument list is extended for the second run, which puts --format behind the
        // command. The description is passed again because each run reads its own input.
        arguments.insert(arguments.end(), {"--format", "json"});
        const RunResult json = RunHost(arguments, description);
        EXPECT_EQ(json.exitCode, 1) << json.err;
        EXPECT_EQ(json.out.substr(0, json.out.find('\n')), c.json);
    }
}

// Each row fixes the complete output for one menu, so it also shows what check leaves alone. In
// the text form a contrast problem of a single item gets a line for each state with its measured
// ratio, while the same problem on several items is joined into one line without ratios.
TEST(CheckCommand, FindingsByItem)
{
    TempFolder folder;
    // The upper-case element, the TRUE and the bookmark Team are there to show that case does not
    // matter: the links #team and #TEAM both find the bookmark, and a bare #top is looked up on
    // this page because it counts as the current one. Bookmark names are reported in lower case,
    // so the suggestion for #Tem is "team".
    WriteText(folder / "site.xml", R"(<site><folder name="f"><PAGE name="about" url="./about.html")"
                                   R"( current_page="TRUE"><bookmark name="Team"/></PAGE></folder></site>)");
    // The same page without the current_page mark. A link that is only a bookmark then has no page
    // to be looked up on, which is a finding of its own.
    WriteText(folder / "nocurrent.xml", R"(<site><page name="about" url="./about.html"/></site>)");
    // The number of steps decides which limits are crossed. With the default basis the widest of n
    // items is 4.8em + n x 2.4em: 30 steps reach 76.8em and fit into the 77.6em a 1280 px window
    // leaves, 31 reach 79.2em and do not, and 40 reach 100.8em. For the height, 17 items need
    // 115.2 + 17 x 38.4 = 768 px of the 800, while 18 would need 806.4 px.
    const auto staircase = [](int steps) {
        std::string items;
        // The count also sets the opening time. At a duration of 100 ms the last of 40 items
        // starts after 40 x 50 = 2000 ms and is in place at 2100 ms, past the limit of 2 s; at 95
        // ms it is 40 x 47.5 + 95 = 1995 ms. With 31 steps it is 1650 ms, so those rows show no
        // duration finding.
        for (int i = 0; i < steps; ++i) {
            items += (i == 0 ? "" : ",") + Item("Step");
        }
        return items;
    };
    const std::string site = (folder / "site.xml").string();
    // Hover colours in the expected ratios are derived from the item's colour, each channel at
    // about three quarters: #F0F0F0 (240) becomes #B4B4B4 (180). A proposed item colour has to
    // pass in both states, so #707070 comes with two ratios: 4.95:1 for white on 112, and 4.52:1
    // for #C8C8C8 on the derived 84.
    const struct
    {
        const char* name;
        // The whole project as JSON. zIndex and widthBasis are strings in it, and the page uses
        // the number they begin with: "12px" gives 12, "4,8" gives 4, "auto" gives 0, and
        // 2147483648 is held at 2147483647. The finding has to name that resulting number, not
        // just reject the text.
        std::string description;
        // Placed in front of the command name. --site-structure switches the page link checks on;
        // without it ./contact.html passes. The colours row shows that --format is accepted in
        // this place too, as long as the command is check.
        std::vector<std::string> options;
        // Compared as a whole, line ends included; empty means no findings. An item's number
        // counts the top-level items, while a link's number counts the whole tree: in the
        // sub-items row B is item 2 but link 3, because A and its child hold links 1 and 2. The
        // child's own mistakes give no finding there.
        std::string out;
    } cases[] = {
        {"clean",
         Menu(Item("Home", "home", "./about.html#team") + "," + Item("Mail", "", "mailto:a@b.c")),
         {"--site-structure", site},
         ""},
        {"low contrast",
         R"({"items": [{"text": "Pale", "url": "./a.html", "color": "#F0F0F0"}]})",
         {},
         "item 1 \"Pale\": text colour #FFFFFF on item colour #F0F0F0 has a contrast of 1.13:1, below 4.5:1; "
         "the item colour #707070 passes (4.95:1, under the pointer 4.52:1)\n"
         "item 1 \"Pale\": text hover colour #C8C8C8 on hover colour #B4B4B4 has a contrast of 1.23:1, below "
         "4.5:1; the item colour #707070 passes (4.95:1, under the pointer 4.52:1)\n"},
        {"texts",
         Menu(Item("") + "," + Item("<b>Bold") + "," + Item("<script>x()</script>") + "," +
              Item("<i>Tab\\tstop") + "," + Item("<img src=x onerror=alert(1)>")),
         {},
         "item 1: the text is empty, so the link has no name; give it a text\n"
         "item 2 \"<b>Bold\": the text is not well-formed markup: <b> is not closed\n"
         "item 3 \"<script>x()</script>\": the text holds a script element, which would run on every page\n"
         // A control character is escaped, so that every finding stays on its line.
         "item 4 \"<i>Tab\\x09stop\": the text is not well-formed markup: <i> is not closed\n"
         "item 5 \"<img src=x onerror=alert(1)>\": the text holds the event handler onerror of <img>, which "
         "would run on every page\n"},
        {"Font Awesome icons",
         Menu(Item("A", "envelope") + "," + Item("B", "envelop")),
         {},
         "item 2 \"B\": the icon font \"Font Awesome\" has no icon \"envelop\", so it would show nothing; "
         "did you "
         "mean \"envelope\"?\n"},
        {"inline icons",
         Menu(Item("A", "envelop"), R"("inlineSvgIcons": 1, )"),
         {},
         "item 1 \"A\": the icon font \"Font Awesome\" has no icon \"envelop\", so it would show nothing; "
         "did you "
         "mean \"envelope\"?\n"},
        {"Material Icons",
         Menu(Item("A", "access alarm") + "," + Item("B", "alarm clock"),
              R"("iconFontName": "Material Icons", )"),
         {},
         "item 2 \"B\": the icon font \"Material Icons\" has no icon \"alarm clock\", so it would show "
         "nothing\n"},
        {"icon map",
         Menu(Item("A", "Access Alarm") + "," + Item("B", "access alarm"),
              R"("iconFontName": "Material Design Icons", )"),
         {},
         "item 2 \"B\": the icon font \"Material Design Icons\" has no icon \"access alarm\", so it would "
         "show "
         "nothing\n"},
        {"page links",
         Menu(Item("A", "", "./about.html") + "," + Item("B", "", "./contact.html") + "," +
              Item("C", "", "./about.html#people") + "," + Item("D", "", "https://example.org/./x") + "," +
              Item("E", "", "./abuot.html") + "," + Item("F", "", "./pages/about.html") + "," +
              Item("G", "", "./about.html#Tem")),
         {"--site-structure", site},
         "item 2 \"B\": the page link \"./contact.html\" is not in the site structure\n"
         "item 3 \"C\": the page \"./about.html\" has no bookmark \"people\"\n"
         "item 5 \"E\": the page link \"./abuot.html\" is not in the site structure; did you mean "
         "\"./about.html\"?\n"
         "item 6 \"F\": the page link \"./pages/about.html\" is not in the site structure; did you mean "
         "\"./about.html\"?\n"
         "item 7 \"G\": the page \"./about.html\" has no bookmark \"Tem\"; did you mean \"team\"?\n"},
        // Without a site structure there is nothing to hold page links against.
        {"page links unchecked", Menu(Item("B", "", "./contact.html") + "," + Item("C", "", "#top")), {}, ""},
        // The page shows the top-level items only; each is named by its place among them.
        {"sub-items",
         Menu(R"({"text": "A", "url": "./a.html", "color": "#202020", "children": [)"
              R"({"text": "", "url": "smartlink://prnt", "icon": "envelop", "color": "#F0F0F0"}]},)" +
              Item("B", "envelop")),
         {},
         "item 2 \"B\" (link 3): the icon font \"Font Awesome\" has no icon \"envelop\", so it would show "
         "nothing; did you mean \"envelope\"?\n"},
        // Several items below the minimum are one line, with the text colours that pass on each of them.
        {"pale items",
         R"({"items": [{"text": "A", "url": "./a.html", "color": "#E0E0E0"},)"
         R"({"text": "B", "url": "./a.html", "color": "#F0F0F0"}]})",
         {},
         "items 1 and 2: the text colour #FFFFFF or, under the pointer, the text hover colour #C8C8C8 has a "
         "contrast below 4.5:1 on their colours; the text colour #636363 and the text hover colour #3D3D3D "
         "pass on every item\n"},
        // Colours that are not grey, so that a swapped channel shows; the hover text is measured against
        // each item's own hover colour, and each item's fix keeps its hue. The text form would join the
        // two items' findings in one line; the JSON form keeps each.
        {"colours",
         R"({"textColor": "#FF0000", "textHoverColor": "#00FF00", "items": [)"
         R"({"text": "R", "url": "./a.html", "color": "#0000FF"},)"
         R"({"text": "C", "url": "./a.html", "color": "#00FFFF"}]})",
         {"--format", "json"},
         R"j({"item":"1","subject":"item 1 \"R\"","rule":"contrast","message":"text colour #FF0000 on item )j"
         R"j(colour #0000FF has a contrast of 2.14:1, below 4.5:1","fix":"the item colour #00005F passes )j"
         R"j((4.50:1, under the pointer 14.02:1)"})j"
         "\n"
         R"j({"item":"2","subject":"item 2 \"C\"","rule":"contrast","message":"text colour #FF0000 on item )j"
         R"j(colour #00FFFF has a contrast of 3.18:1, below 4.5:1","fix":"the item colour #001A1A passes )j"
         R"j((4.51:1, under the pointer 13.88:1)"})j"
         "\n"
         R"j({"item":"2","subject":"item 2 \"C\"","rule":"hover-contrast","message":"text hover colour )j"
         R"j(#00FF00 on hover colour #00C0C0 has a contrast of 1.64:1, below 4.5:1","fix":"the item colour )j"
         R"j(#001A1A passes (4.51:1, under the pointer 13.88:1)"})j"
         "\n"},
        {"links",
         Menu(Item("Empty", "", "") + "," + Item("Typo", "", "smartlink://prnt") + "," +
              Item("Print", "", "smartlink://print") + "," + Item("Top", "", "#top") + "," +
              Item("Team", "", "#TEAM")),
         {"--site-structure", site},
         "item 1 \"Empty\": the link is empty, so the item leads nowhere; give it an address with set-url\n"
         "item 2 \"Typo\": \"smartlink://prnt\" is no smart link the menu knows (they are "
         "smartlink://parent, "
         "child, next, previous, back, close, print and reload)\n"
         "item 4 \"Top\": the current page \"./about.html\" has no bookmark \"top\"\n"},
        // What publish would trip on: addresses no browser follows, files it cannot copy.
        {"addresses",
         Menu(Item("Typo", "", "htp:/example") + "," + Item("Mail", "", "mailto:?subject=Hi") + "," +
              Item("Slash", "", "https:/example.org/a") + "," + Item("Phone", "", "tel:") + "," +
              Item("Ftp", "", "ftpp://example.org/f") + "," + Item("Fine", "", "mailto:a@b.c") + "," +
              Item("App", "", "spotify:track:1") + "," + Item("Sftp", "", "sftp://example.org/f") + "," +
              Item("Hash", "", "https://example.org/a:b")),
         {},
         "item 1 \"Typo\": the address \"htp:/example\" starts with \"htp:\", which browsers do not know; "
         "did "
         "you mean \"http://example\"?\n"
         "item 2 \"Mail\": the address \"mailto:?subject=Hi\" names no one to write to; write "
         "\"mailto:name@example.org\"\n"
         "item 3 \"Slash\": the address \"https:/example.org/a\" has no \"//\" and host after \"https:\"; "
         "write "
         "\"https://example.org/a\"\n"
         "item 4 \"Phone\": the address \"tel:\" names no number; write \"tel:+15551234567\"\n"
         "item 5 \"Ftp\": the address \"ftpp://example.org/f\" starts with \"ftpp:\", which browsers do not "
         "know; did you mean \"ftp://example.org/f\"?\n"},
        {"linked files",
         Menu(Item("CV", "", "file:///nonexistent/cv.pdf") + "," + Item("Here", "", "file://" + site)),
         {},
         "link 1 (item \"CV\"): /nonexistent/cv.pdf does not exist; put the file there, or give the link the "
         "file's path with set-url\n"},
        {"bookmark without a current page",
         Menu(Item("Top", "", "#top")),
         {"--site-structure", (folder / "nocurrent.xml").string()},
         "item 1 \"Top\": the bookmark \"top\" is on the current page, which the site structure does not "
         "mark\n"},
        {"settings",
         Menu(Item("A"), R"("duration": -1, "hoverTransition": -5, "zIndex": "top", "widthBasis": "4,8", )"),
         {},
         "duration: -1 ms is below 0; the page gets -1ms, and browsers drop such a transition; write 0 for "
         "none\n"
         "hoverTransition: -5 ms is below 0; the page gets -5ms, and browsers drop such a transition; write "
         "0 "
         "for none\n"
         "zIndex: \"top\" is not a whole number; the page gets z-index: 0; write \"0\" for what the page "
         "uses "
         "now\n"
         "widthBasis: \"4,8\" is not a number of em as it stands; the page reads it as 4; write \"4.8\"\n"},
        {"numbers as they stand",
         Menu(Item("A"), R"("zIndex": "-12", "widthBasis": "5.25", "duration": 1200, )"),
         {},
         ""},
        // The ends of the 32-bit range, and white space around, are what the page gets; past the range
        // it gets the end.
        {"numbers at their limits",
         Menu(Item("A"), R"("zIndex": "-2147483648", "widthBasis": " 5.25\n", )"),
         {},
         ""},
        {"numbers past their limits",
         Menu(Item("A"), R"("zIndex": "2147483648", )"),
         {},
         "zIndex: \"2147483648\" is not a whole number; the page gets z-index: 2147483647; write "
         "\"2147483647\" "
         "for what the page uses now\n"},
        {"auto",
         Menu(Item("A"), R"("zIndex": "auto", )"),
         {},
         "zIndex: \"auto\" is not a whole number; the page gets z-index: 0; write \"0\" for what the page "
         "uses "
         "now\n"},
        {"slow and wide",
         Menu(staircase(40), R"("duration": 100, "zIndex": "12px", )"),
         {},
         "duration: the last of the 40 items is in place 2.1 s after the menu opens (it starts after 2000 ms "
         "and slides for 100 ms), longer than 2 s; a duration of 95 ms brings it within 2 s\n"
         "zIndex: \"12px\" is not a whole number; the page gets z-index: 12; write \"12\" for what the page "
         "uses "
         "now\n"
         // 100.8em down to 79.2em of 16 px are wider than 1280 px less a 2.4em triangle.
         "the widest item is 100.8em, 1613 px at the menu's font size: a 1280 px window holds items of up to "
         "1241.6 px beside their triangles, so the 10 widest are cut to that width and stand level instead "
         "of stepping\n"
         // 17 items of 38.4 px beside the 115.2 px toggle fill a window 800 px tall.
         "the 40 items and the toggle are 1651.41 px tall at the menu's font size: a window 800 px tall "
         "shows 17 of them at once, and the others scroll into view\n"},
        // The accessible menu is sized in rem, its items in a list; the isolated menu's selectors start
        // with the menu's id. 79.2em is the one item wider than 77.6em.
        {"one step cut short",
         Menu(staircase(31), R"("duration": 100, "accessible": 1, "isolated": 1, )"),
         {},
         "the widest item is 79.2em, 1267.23 px at the menu's font size and the browser's default text "
         "size: a 1280 px window holds items of up to 1241.6 px beside their triangles, so the widest is cut "
         "to that width, and its step is shorter\n"
         "the 31 items and the toggle are 1305.63 px tall at the menu's font size and the browser's default "
         "text size: a window 800 px tall shows 17 of them at once, and the others scroll into view\n"},
        {"narrow, but tall",
         Menu(staircase(30), R"("duration": 100, )"),
         {},
         "the 30 items and the toggle are 1267.36 px tall at the menu's font size: a window 800 px tall "
         "shows 17 of them at once, and the others scroll into view\n"},
        {"narrow and short enough", Menu(staircase(17), R"("duration": 100, )"), {}, ""},
        // The font name's quote is escaped in the style sheet; the rules after it are read as they stand.
        {"a quote in the font name",
         Menu(staircase(40), R"("duration": 100, "fontName": "a\"b", )"),
         {},
         "duration: the last of the 40 items is in place 2.1 s after the menu opens (it starts after 2000 ms "
         "and slides for 100 ms), longer than 2 s; a duration of 95 ms brings it within 2 s\n"
         "the widest item is 100.8em, 1613 px at the menu's font size: a 1280 px window holds items of up to "
         "1241.6 px beside their triangles, so the 10 widest are cut to that width and stand level instead "
         "of stepping\n"
         "the 40 items and the toggle are 1651.41 px tall at the menu's font size: a window 800 px tall "
         "shows 17 of them at once, and the others scroll into view\n"},
        // The toggle's parts are no text: 3:1 is enough, against the triangle and against a white page.
        {"pale toggle",
         Menu(Item("A", "", "./a.html"), R"("backgroundColor": "#E0E0E0", )"),
         {},
         "toggle: icon colour #FFFFFF on triangle colour #E0E0E0 has a contrast of 1.32:1, below 3:1\n"
         "toggle: icon hover colour #E0E0E0 on triangle hover colour #A8A8A8 has a contrast of 1.80:1, below "
         "3:1\n"
         "toggle: triangle colour #E0E0E0 on a white page #FFFFFF has a contrast of 1.32:1, below 3:1\n"
         "toggle: triangle hover colour #A8A8A8 on a white page #FFFFFF has a contrast of 2.37:1, below "
         "3:1\n"},
        // The accessible menu's item rules, in its popover list, are read the same way.
        {"accessible",
         R"({"accessible": 1, "items": [{"text": "Pale", "url": "./a.html", "color": "#F0F0F0"}]})",
         {},
         "item 1 \"Pale\": text colour #FFFFFF on item colour #F0F0F0 has a contrast of 1.13:1, below 4.5:1; "
         "the item colour #707070 passes (4.95:1, under the pointer 4.52:1)\n"
         "item 1 \"Pale\": text hover colour #C8C8C8 on hover colour #B4B4B4 has a contrast of 1.23:1, below "
         "4.5:1; the item colour #707070 passes (4.95:1, under the pointer 4.52:1)\n"},
        {"isolated",
         R"({"isolated": 1, "items": [{"text": "Pale", "url": "./a.html", "color": "#F0F0F0"}]})",
         {},
         "item 1 \"Pale\": text colour #FFFFFF on item colour #F0F0F0 has a contrast of 1.13:1, below 4.5:1; "
         "the item colour #707070 passes (4.95:1, under the pointer 4.52:1)\n"
         "item 1 \"Pale\": text hover colour #C8C8C8 on hover colour #B4B4B4 has a contrast of 1.23:1, below "
         "4.5:1; the item colour #707070 passes (4.95:1, under the pointer 4.52:1)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments = {"--project-json", "-"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back("check");
        const RunResult run = RunHost(arguments, c.description);
        EXPECT_EQ(run.out, c.out);
        // Findings must not spill over to standard error, and neither may warnings about odd
        // values, such as a zIndex of "top", that the host still accepts.
        EXPECT_EQ(run.err, "");
        // The status follows from the expected output, so a row with an empty text also proves
        // that a menu without findings exits with 0.
        EXPECT_EQ(run.exitCode, c.out.empty() ? 0 : 1);
    }
}

// Long texts in the real style sheet: the six that Chromium cuts in a 1280 px window, by the metrics of
// Arial's stand-in, and the width basis that shows them all (Chromium cuts one text at 11.3, none at 11.4).
TEST(CheckCommand, TextsThePageCutsWithAnEllipsis)
{
    const char* texts[] = {
        "Internationalisierungsabteilung",        "Frequently asked questions and their answers",
        "Our shops in every town of the country", "Opening hours on public holidays",
        "Terms and conditions of delivery",       "Contact the customer service team",
        "Privacy statement and cookies",          "YouTube"};
    std::string items;
    for (const char* text : texts) {
        items += (items.empty() ? "" : ", ") + Item(text, "youtube");
    }
    const struct
    {
        const char* widthBasis;
        // Item numbers as the JSON form writes them, in output order. A larger basis widens every
        // item; item 7 is the last one still cut, at 11.3, and so decides the 11.4 that the fix
        // proposes.
        std::vector<std::string> cut;
    } cases[] = {
        {"4.8", {"2", "3", "4", "5", "6", "7"}},
        {"11.3", {"7"}},
        {"11.4", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.widthBasis);
        // JSON is used because the text form may join the items that share a finding, while here
        // each cut item needs a line of its own. The basis is a string in the project, hence the
        // quotes put around it, and the trailing comma is the one Menu needs.
        const RunResult run =
            RunHost({"--project-json", "-", "check", "--format", "json"},
                    Menu(items, std::string(R"("widthBasis": ")") + c.widthBasis + R"(", )"));
        EXPECT_EQ(run.err, "");
        std::vector<std::string> cut;
        for (std::size_t at = 0, end; (end = run.out.find('\n', at)) != std::string::npos; at = end + 1) {
            const std::string line = run.out.substr(at, end - at);
            // Other rules may report on this menu as well; they are passed over, which is also why
            // the exit status is not checked here.
            if (line.find(R"("rule":"label")") != std::string::npos) {
                // The number starts at offset 9, right behind {"item":", and runs to the next
                // quote: for an item 12 that quote is at 11, so 11 - 9 = 2 characters are taken.
                // This relies on item being the first member of each object.
                cut.push_back(line.substr(9, line.find('"', 9) - 9));
                // The fix names the basis that suits all texts at once, so it is the same on every
                // line and for both starting values, 4.8 and 11.3.
                EXPECT_NE(line.find(R"("fix":"a widthBasis of 11.4 shows every text whole")"),
                          std::string::npos)
                    << line;
            }
        }
        EXPECT_EQ(cut, c.cut);
    }
}

// A menu that cannot be checked exits with 2, so that 1 always means findings.
TEST(CheckCommand, BadInputExitsWithTwo)
{
    // Stays empty on purpose: none.xml and nowhere are never created in it, so that opening them
    // has to fail.
    TempFolder folder;
    const struct
    {
        std::vector<std::string> arguments;
        // Only a part of the error text, because the full one can contain the temporary folder's
        // path, which differs from run to run.
        const char* message;
    } cases[] = {
        {{"--site-structure", (folder / "none.xml").string(), "check"}, "none.xml: cannot open"},
        {{"--font-awesome", (folder / "nowhere").string(), "check"}, "fontawesome-webfont.ttf"},
        {{"--id", "x", "check"}, "--id wants a 32-bit integer"},
        {{"check", "--colour"}, "unknown option --colour"},
        {{"check", "extra"}, "usage: corvane-host [OPTIONS] check"},
        {{"check", "--format", "yaml"}, "--format wants text or json, not \"yaml\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const RunResult run = RunHost(c.arguments);
        EXPECT_EQ(run.exitCode, 2);
        // Nothing may be printed as a result when the check did not take place; a script reading
        // the output would otherwise take it for findings.
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // The same bad --id as in the table, but with save: the status 2 belongs to check alone.
    EXPECT_EQ(RunHost({"--id", "x", "save", (folder / "a.bin").string()}).exitCode, 1)
        << "other commands keep 1";
    // Before the command name --format is accepted for check, as the colours row shows, but html
    // has to refuse it instead of ignoring it.
    EXPECT_EQ(RunHost({"--format", "json", "html"}).exitCode, 1) << "--format is check's";

    // Findings that cannot be written are no findings: the default menu has some.
    const RunResult full = RunHostIntoFullDevice({"check"});
    // The default menu alone would give 1. The failed write has to win over that, or a caller
    // would see the status for findings without having received them.
    EXPECT_EQ(full.exitCode, 2);
    EXPECT_EQ(full.err, "corvane-host: cannot write to standard output\n");
}

} // namespace
} // namespace corvane::host::testing

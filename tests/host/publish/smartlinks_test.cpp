#include "host/publish/smartlinks.h"

#include "host/menu/session.h"
#include "hostprocess.h"

#include <gtest/gtest.h>

namespace corvane::host::testing {
namespace {

// The current page is "./here.html"; its parent is the site's home page.
constexpr const char* kSite = R"(<site><page name="Home" url="./index.html">
  <page name="Here" url="./here.html" current_page="true"/>
  <page name="After" url="./after.html"/>
</page></site>)";

// An accessible menu as the program opens it, asked for its markup with the smart links resolved.
struct Resolved
{
    std::string markup;
    std::vector<std::string> problems;
    std::vector<std::string> storedLinks;
};

// Takes the items as JSON objects separated by commas, without the brackets around them, and the
// address of the page being written. That page is separate from the current page in kSite, from
// which the smart links are resolved.
Resolved Resolve(const std::string& items, const std::string& page)
{
    TempFolder folder;
    WriteText(folder / "menu.json", R"({"accessible": 1, "items": [)" + items + "]}");
    WriteText(folder / "site.xml", kSite);
    Options options;
    options.module = CORVANE_MODULE_FILE;
    options.projectJson = folder / "menu.json";
    options.siteStructure = folder / "site.xml";
    options.fontLibrary = CORVANE_FONT_LIBRARY;
    options.fontAwesome = CORVANE_FONT_AWESOME;
    const Session session(options);
    sdk::ExtensionInterface& object = session.Object();

    Resolved resolved;
    // The callback makes further objects from a given state, so links can be replaced in one of
    // those and not in the session's own object. Problems are added to the list passed in.
    resolved.markup = sdk::ToUtf8(MarkupWithSmartLinks(
        object, session.StoredState(), [&](const ProjectState& state) { return session.NewObject(state); },
        sdk::FromUtf8(page), session.SiteStructureText(), resolved.problems));
    // Read after the markup was made, so a smart link overwritten in the session's object would
    // show here.
    for (std::int32_t link = 0; link < object.GetURLCount(); ++link) {
        resolved.storedLinks.push_back(sdk::ToUtf8(object.GetURL(link)));
    }
    return resolved;
}

// A smart link that leads to the page being written marks its item as the current page, as a plain link
// would; the object keeps its smart links.
TEST(SmartLinks, AnItemLeadingToThePageItselfIsTheCurrentPage)
{
    const struct
    {
        const char* name;
        // Changes only which item is marked: in all three cases parent leads to ./index.html and
        // next to ./after.html, because the current page stays ./here.html.
        std::string page;
        const char* marked; // the start of the marked item's link, or null for none
    } cases[] = {
        {"parent is the page", "./index.html", R"(href="./index.html" title="Up" aria-current="page")"},
        {"next is the page", "./after.html", R"(href="./after.html" title="On" aria-current="page")"},
        {"neither", "./here.html", nullptr},
    };
    const std::string items = R"({"text": "Up", "url": "smartlink://parent"},)"
                              R"({"text": "On", "url": "smartlink://next"},)"
                              R"({"text": "Print", "url": "smartlink://print"})";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Resolved resolved = Resolve(items, c.page);
        EXPECT_NE(resolved.markup.find(R"(href="./index.html" title="Up")"), std::string::npos);
        EXPECT_NE(resolved.markup.find(R"(href="./after.html" title="On")"), std::string::npos);
        EXPECT_NE(resolved.markup.find(R"(href="smartlink://print" title="Print")"), std::string::npos);
        const std::size_t marked = resolved.markup.find("aria-current");
        if (c.marked == nullptr) {
            EXPECT_EQ(marked, std::string::npos) << resolved.markup;
        } else {
            EXPECT_NE(resolved.markup.find(c.marked), std::string::npos) << resolved.markup;
            // Searching on from one character behind the first mark finds a second one, if there
            // is any.
            EXPECT_EQ(resolved.markup.find("aria-current", marked + 1), std::string::npos) << "one item only";
        }
        // The print link is the one problem in each case; it stays in the markup as it was
        // written.
        EXPECT_EQ(resolved.problems.size(), 1u);
        EXPECT_EQ(resolved.storedLinks,
                  (std::vector<std::string>{"smartlink://parent", "smartlink://next", "smartlink://print"}));
    }
}

// Sub-items hold smart links as top-level items do: each is resolved, or named by the number of its link.
TEST(SmartLinks, SubItemsAreResolvedByTheirLinkNumbers)
{
    // Links are numbered from 1, an item before its children and these before its next sibling: Up
    // 1, Down 2, On 3, Print 4, Back 5. Numbering level by level would give Back the number 2.
    const std::string items = R"({"text": "Up", "url": "smartlink://parent", "children": [)"
                              R"({"text": "Down", "url": "smartlink://child"},)"
                              R"({"text": "On", "url": "smartlink://next", "children": [)"
                              R"({"text": "Print", "url": "smartlink://print"}]}]},)"
                              R"({"text": "Back", "url": "smartlink://previous"})";
    const Resolved resolved = Resolve(items, "./here.html");
    // Links 1 and 3 have addresses and so are not named. Here has no pages below it and is the
    // first page under Home, which leaves child and previous without a target. The order of the
    // messages is compared too.
    EXPECT_EQ(
        resolved.problems,
        (std::vector<std::string>{
            "link 2 (item \"Down\"): smartlink://child has no address here: the current page \"Here\" "
            "has no child page; the published link does nothing",
            "link 4 (item \"Print\"): smartlink://print needs a script in the page, and the menu has "
            "none; the published link does nothing",
            "link 5 (item \"Back\"): smartlink://previous has no address here: the current page \"Here\" "
            "has no previous page; the published link does nothing"}));
    EXPECT_EQ(resolved.storedLinks,
              (std::vector<std::string>{"smartlink://parent", "smartlink://child", "smartlink://next",
                                        "smartlink://print", "smartlink://previous"}));
}

} // namespace
} // namespace corvane::host::testing

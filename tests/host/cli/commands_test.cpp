/*
 * Runs the command-line host with a list of arguments, at times with text for its standard input,
 * and checks the exit code, both output streams and the files it leaves. Menus go in as JSON
 * descriptions or as binary project files, and many tests chain runs: one run saves a project, a
 * second changes it, a third prints it. Those runs share nothing but the files in a TempFolder, so
 * the save has to come first. Where the layout of a file matters, its text or bytes are compared
 * whole, not just parsed.
 */
#include "hostprocess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane::host::testing {
namespace {

namespace fs = std::filesystem;

// A description that touches every kind of member, nested items included.
const char* kDescription = R"({
  "position": 3, "fontName": "Verdana", "fontSize": 14, "textColor": "#102030", "textHoverColor": 4278190080,
  "widthBasis": "5", "zIndex": "12", "breakpointData": {"768": "narrow"}, "iconFontName": "FontAwesome",
  "items": [
    {"text": "Home", "url": "./index.html", "icon": "home", "color": "#336699",
     "children": [{"text": "Sub", "url": "https://example.org/", "target": "_blank",
                   "children": [{"text": "Deeper", "textCopy": "x"}]}]},
    {"text": "Mail", "url": "mailto:someone@example.org"}
  ]
})";

// Runs five commands twice, once with no input and once with the description {} on standard input,
// which "-" stands for. Equal output shows that members a description leaves out take the values
// of a new object. The saved files are compared as well, byte for byte.
TEST(Commands, EmptyDescriptionIsTheNewObject)
{
    TempFolder folder;
    for (const char* command : {"html", "css", "header", "urls", "dump"}) {
        SCOPED_TRACE(command);
        const RunResult fresh = RunHost({command});
        const RunResult described = RunHost({"--project-json", "-", command}, "{}");
        ASSERT_EQ(fresh.exitCode, 0) << fresh.err;
        ASSERT_EQ(described.exitCode, 0) << described.err;
        EXPECT_EQ(fresh.out, described.out);
    }
    ASSERT_EQ(RunHost({"save", (folder / "fresh.bin").string()}).exitCode, 0);
    ASSERT_EQ(RunHost({"--project-json", "-", "save", (folder / "described.bin").string()}, "{}").exitCode,
              0);
    const std::string bytes = ReadText(folder / "fresh.bin");
    // The length 4 is passed because the literal holds zero bytes, at which a plain C string would
    // end. 0x64 is 100, stored lowest byte first.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x64\0\0\0", 4)) << "starts with the schema number 100";
    EXPECT_EQ(bytes, ReadText(folder / "described.bin"));

    // The markup and style sheet come as the object returns them: CR LF line ends and the placeholder kept.
    const std::string html = RunHost({"html"}).out;
    EXPECT_NE(html.find("$ID$"), std::string::npos);
    EXPECT_NE(html.find("\r\n"), std::string::npos);
}

// Sends one menu round in a circle: the description is dumped, the dump is read as a description
// and dumped again, and both are saved as projects. A member that dump forgot or that the reader
// did not take would show up as a difference at one of these stages.
TEST(Commands, DumpReadsBackIntoTheSameState)
{
    TempFolder folder;
    WriteText(folder / "menu.json", kDescription);
    const RunResult first = RunHost({"--project-json", (folder / "menu.json").string(), "dump"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const auto dumped = nlohmann::json::parse(first.out);
    EXPECT_EQ(dumped["position"], 3);
    // 4278190080 is 0xFF000000, above 2147483647, the largest signed 32-bit value, so the number
    // must come out unsigned and not as a negative one.
    EXPECT_EQ(dumped["textHoverColor"], 4278190080u);
    EXPECT_EQ(dumped["items"][0]["children"][0]["children"][0]["text"], "Deeper");
    EXPECT_EQ(dumped["fontStyle"], 0) << "left out, so a new object's value";
    EXPECT_EQ(dumped["objectId"], 1) << "the host's SetID follows the read";

    WriteText(folder / "dump.json", first.out);
    const RunResult second = RunHost({"--project-json", (folder / "dump.json").string(), "dump"});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    // Parsed values are compared, so spacing and the order of members do not count here. The
    // comparison of the two project files below is the strict one.
    EXPECT_EQ(nlohmann::json::parse(second.out), dumped);

    ASSERT_EQ(
        RunHost({"--project-json", (folder / "menu.json").string(), "save", (folder / "a.bin").string()})
            .exitCode,
        0);
    ASSERT_EQ(
        RunHost({"--project-json", (folder / "dump.json").string(), "save", (folder / "b.bin").string()})
            .exitCode,
        0);
    EXPECT_EQ(ReadText(folder / "a.bin"), ReadText(folder / "b.bin"));
    // The third way in: the saved project is read with --project, and its dump must hold the same
    // values as the one made from the description.
    const RunResult fromProject = RunHost({"--project", (folder / "a.bin").string(), "dump"});
    EXPECT_EQ(nlohmann::json::parse(fromProject.out), dumped);
}

// The accessible menu is one breakpointData entry in the project file's unchanged layout; a file with it
// reads back and saves to the same bytes.
TEST(Commands, AccessibleOptionIsOneEntryOfTheStoredMap)
{
    TempFolder folder;
    ASSERT_EQ(RunHost({"save", (folder / "plain.bin").string()}).exitCode, 0);
    ASSERT_EQ(RunHost({"--project-json", "-", "save", (folder / "on.bin").string()}, R"({"accessible": 1})")
                  .exitCode,
              0);
    const std::string plain = ReadText(folder / "plain.bin");
    const std::string on = ReadText(folder / "on.bin");
    // The empty map (count 00 00) comes right before the icon font name "Font Awesome" (FF FE FF 0C).
    const std::string tail("\xFF\xFE\xFF\x0C", 4);
    // The two zero bytes are part of the search, so map is the offset of the count and not of the
    // name after it. 0x0C is 12, the number of characters in "Font Awesome".
    const std::size_t map = plain.rfind(std::string("\0\0", 2) + tail);
    ASSERT_NE(map, std::string::npos);
    // Count 1, then the key and the value as Unicode strings.
    std::string entry("\x01\0\xFF\xFE\xFF\x12", 6);
    // A character takes two bytes, the low one first, which for ASCII is the character and then a
    // zero. The key has 18 characters, the 0x12 in its length byte, so it fills 36 bytes.
    for (char c : std::string("corvane.accessible")) {
        entry += c;
        entry += '\0';
    }
    // The literal is split because a hex escape takes in as many hex digits as follow: written in
    // one piece, \x01 and the digit 1 would read as the single byte 0x11.
    entry += std::string("\xFF\xFE\xFF\x01"
                         "1\0",
                         6);
    // The expected file is the plain one with its two count bytes swapped for the 48 bytes of
    // entry (6 + 36 + 6). Nothing before or after them may move or change, so the file grows by 46
    // bytes in all.
    EXPECT_EQ(on, plain.substr(0, map) + entry + plain.substr(map + 2));

    ASSERT_EQ(RunHost({"--project", (folder / "on.bin").string(), "save", (folder / "again.bin").string()})
                  .exitCode,
              0);
    EXPECT_EQ(ReadText(folder / "again.bin"), on);
    const RunResult dump = RunHost({"--project", (folder / "on.bin").string(), "dump"});
    EXPECT_EQ(nlohmann::json::parse(dump.out)["accessible"], 1);
}

// Works on a binary project, saved from the description first. Link 3, the item Deeper, has no url
// in the description, so set-url fills an empty link here; the urls run afterwards shows that the
// other three kept theirs.
TEST(Commands, SetUrlRewritesOneLinkAndSavesTheProject)
{
    TempFolder folder;
    WriteText(folder / "menu.json", kDescription);
    const std::string project = (folder / "menu.bin").string();
    ASSERT_EQ(RunHost({"--project-json", (folder / "menu.json").string(), "save", project}).exitCode, 0);

    const RunResult set = RunHost({"--project", project, "set-url", "3", "./deeper.html"});
    ASSERT_EQ(set.exitCode, 0) << set.err;
    const RunResult urls = RunHost({"--project", project, "urls"});
    // Links are numbered from 1 depth first: Home, Sub, Deeper, Mail.
    EXPECT_EQ(urls.out,
              "1\t./index.html\n2\thttps://example.org/\n3\t./deeper.html\n4\tmailto:someone@example.org\n");
}

// set-url given a description changes the link's url member alone, so that the file keeps its layout,
// its names for values and the members it leaves out.
TEST(Commands, SetUrlWritesTheLinkIntoTheDescription)
{
    const struct
    {
        const char* name;
        const char* before;
        // Number of the link, counted depth first. In the third case A is 1, its sub-item B is 2
        // and the empty item is 3.
        const char* link;
        // The whole file as expected afterwards. Where there was no url, it goes in as the first
        // member, with a comma only if another member follows, and the quotes inside the new link
        // are escaped for JSON.
        const char* after;
    } cases[] = {
        {"a url member replaced",
         "{\"position\": \"top-right\",\n \"items\": [{\"url\": \"./a.html\", \"text\": \"A\"}]}\n", "1",
         "{\"position\": \"top-right\",\n \"items\": [{\"url\": \"./new \\\"x\\\".html\", \"text\": "
         "\"A\"}]}\n"},
        {"a sub-item's url added", "{\"items\": [{\"text\": \"A\", \"children\": [{\"text\": \"B\"}]}, {}]}",
         "2",
         "{\"items\": [{\"text\": \"A\", \"children\": [{\"url\": \"./new \\\"x\\\".html\", \"text\": "
         "\"B\"}]}, {}]}"},
        {"an empty item", "{\"items\": [{\"text\": \"A\", \"children\": [{\"text\": \"B\"}]}, { }]}", "3",
         "{\"items\": [{\"text\": \"A\", \"children\": [{\"text\": \"B\"}]}, {\"url\": \"./new "
         "\\\"x\\\".html\" }]}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string description = (folder / "menu.json").string();
        WriteText(description, c.before);
        const RunResult set = RunHost({"--project-json", description, "set-url", c.link, "./new \"x\".html"});
        ASSERT_EQ(set.exitCode, 0) << set.err;
        // Compared as text and not as parsed JSON, so a lost line end, a changed space or
        // "top-right" turned into its number would fail.
        EXPECT_EQ(ReadText(description), c.after);
    }
}

// One numbering of links: the number publish, check and urls give a link is the one set-url takes, also
// where sub-items come before it.
TEST(Commands, EveryCommandNumbersALinkAlike)
{
    TempFolder folder;
    // No file is made at this path, so link 3 leads to a local file that does not exist.
    const std::string gone = (folder / "gone.pdf").string();
    WriteText(folder / "menu.json", R"({"items": [{"text": "A", "url": "./a.html", "children": [
        {"text": "A1", "url": "./a1.html"}, {"text": "A2", "url": "file://)" +
                                        gone + R"("}]},
        {"text": "B", "url": ""}]})");
    const std::string project = (folder / "menu.bin").string();
    ASSERT_EQ(RunHost({"--project-json", (folder / "menu.json").string(), "save", project}).exitCode, 0);

    EXPECT_EQ(RunHost({"--project", project, "urls"}).out,
              "1\t./a.html\n2\t./a1.html\n3\tfile://" + gone + "\n4\t\n");
    const RunResult published = RunHost({"--project", project, "publish", (folder / "site").string()});
    // Standard error is compared whole, so this is the only complaint publish may print, and it
    // has to give the link's number as urls does.
    EXPECT_EQ(published.err, "corvane-host: link 3 (item \"A2\"): " + gone + " does not exist\n");
    const RunResult checked = RunHost({"--project", project, "check"});
    // Item and link numbers differ here: B is the second top-level item, but A, A1 and A2 take
    // links 1 to 3, which makes its link number 4.
    EXPECT_NE(checked.out.find("item 2 \"B\" (link 4): the link is empty"), std::string::npos) << checked.out;

    // The numbers from the two reports go to set-url unchanged. The listing after that shows that
    // just these two links changed, and publishing again into the same folder then ends with
    // status 0.
    ASSERT_EQ(RunHost({"--project", project, "set-url", "3", "./a2.html"}).exitCode, 0);
    ASSERT_EQ(RunHost({"--project", project, "set-url", "4", "./b.html"}).exitCode, 0);
    EXPECT_EQ(RunHost({"--project", project, "urls"}).out,
              "1\t./a.html\n2\t./a1.html\n3\t./a2.html\n4\t./b.html\n");
    const RunResult again = RunHost({"--project", project, "publish", (folder / "site").string()});
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(RunHost({"--project", project, "check"}).out.find("leads nowhere"), std::string::npos);
}

// set-url writes the project back as the file it was: its mode, the file behind a link, and a project
// that cannot be written back so (read-only, another user's) is refused and left as it was.
TEST(Commands, SetUrlKeepsTheProjectFileWhatItWas)
{
    const struct
    {
        const char* name;
        // Permission bits the project has before set-url runs, expected unchanged afterwards
        // whether the write goes through or is refused.
        mode_t mode;
        // The project is named through a symbolic link. The link must still be one afterwards, and
        // the new content must arrive in the file it leads to.
        bool link;
        bool asAnotherUser;  // run as nobody, the project root's; needs root
        const char* message; // after the project's path; empty when written
    } cases[] = {
        {"private", 0600, false, false, ""},
        {"through a link", 0640, true, false, ""},
        {"read-only", 0444, false, false, ": the file is read-only, so it is left as it was"},
        {"read-only behind a link", 0444, true, false, ": the file is read-only, so it is left as it was"},
        {"another user's", 0666, false, true,
         ": the file belongs to another user, and written anew it would be this user's; it is left as it "
         "was"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const fs::path real = folder / "real.bin";
        ASSERT_EQ(RunHost({"save", real.string()}).exitCode, 0);
        const std::string before = ReadText(real);
        // chmod sets the bits exactly, whereas the mode of a newly created file depends on the
        // umask of whoever runs the tests. It has to follow the save above, which creates the
        // file.
        ASSERT_EQ(::chmod(real.c_str(), c.mode), 0);
        const fs::path project = c.link ? folder / "menu.bin" : real;
        if (c.link) {
            // The target is relative and so is resolved from the link's own folder, where real.bin
            // lies.
            fs::create_symlink("real.bin", project);
        }
        const std::vector<std::string> arguments = {"--project", project.string(), "set-url", "1",
                                                    "./a.html"};
        RunResult run;
        if (c.asAnotherUser) {
            // With the folder open to all and the file at 0666, permissions give the other user no
            // reason to fail. What is left to cause the refusal is who owns the file.
            fs::permissions(folder.Path(), fs::perms::all);
            // Without root, or where the program cannot run unprivileged in this folder, the case
            // is passed over and the loop goes on to the next.
            if (::geteuid() != 0 || !CanRunWithoutPrivileges(folder.Path())) {
                continue;
            }
            run = RunHostWithoutPrivileges(arguments);
        } else {
            run = RunHost(arguments);
        }
        // The word struct is needed, since a function named stat exists as well and would hide the
        // type.
        struct stat status
        {
        };
        ASSERT_EQ(::stat(real.c_str(), &status), 0);
        // st_mode also holds the file type; the mask 07777 leaves the permission bits with setuid,
        // setgid and sticky, which can be compared with the mode that was set.
        EXPECT_EQ(status.st_mode & 07777, c.mode);
        EXPECT_EQ(fs::is_symlink(project), c.link);
        // An empty message marks the cases in which the write must succeed. For the others the
        // file has to hold the same bytes as before.
        if (*c.message == '\0') {
            EXPECT_EQ(run.exitCode, 0) << run.err;
            EXPECT_NE(ReadText(real), before);
            // The first line of the listing is 11 characters long: the digit, the tab, the 8 of
            // ./a.html and the line end. The links after it are of no interest here.
            EXPECT_EQ(RunHost({"--project", real.string(), "urls"}).out.substr(0, 11), "1\t./a.html\n");
        } else {
            EXPECT_EQ(run.exitCode, 1);
            // The message names the path as it was given, so in the linked case it is the link and
            // not real.bin. The read-only cases expect it under root too, whom the mode bits alone
            // would not keep from writing.
            EXPECT_EQ(run.err, "corvane-host: " + project.string() + c.message + "\n");
            EXPECT_EQ(ReadText(real), before);
        }
        // Counts what the folder holds: real.bin, and menu.bin where there is a link. A file left
        // over from writing would raise the number.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()),
                  c.link ? 2 : 1)
            << "no temporary file stays";
    }
}

// The identifier a project stores stays through reading and writing it back; --id replaces it, and a
// description's objectId is the identifier as well.
TEST(Commands, StoredIdentifierStaysUnlessIdIsGiven)
{
    TempFolder folder;
    const std::string project = (folder / "id42.bin").string();
    ASSERT_EQ(RunHost({"--id", "42", "save", project}).exitCode, 0);
    const RunResult set = RunHost({"--project", project, "set-url", "1", "mailto:a@b.c"});
    ASSERT_EQ(set.exitCode, 0) << set.err;
    // The identifier sits right after the four bytes of the schema number; 42 is 0x2A, lowest byte
    // first. --id was given only for the first save, so set-url had to carry the number over from
    // the file.
    EXPECT_EQ(ReadText(folder / "id42.bin").substr(4, 4), std::string("\x2A\0\0\0", 4));
    EXPECT_EQ(nlohmann::json::parse(RunHost({"--project", project, "dump"}).out)["objectId"], 42);
    EXPECT_EQ(nlohmann::json::parse(RunHost({"--id", "5", "--project", project, "dump"}).out)["objectId"], 5);

    const std::string described = R"({"objectId": 77})";
    // html leaves the placeholder in the markup even when the description has an objectId. The
    // snippet command below puts the identifier in, so 77 appears in both the class and the id.
    EXPECT_NE(RunHost({"--project-json", "-", "html"}, described).out.find("$ID$"), std::string::npos);
    const RunResult published =
        RunHost({"--project-json", "-", "snippet", (folder / "part").string()}, described);
    ASSERT_EQ(published.exitCode, 0) << published.err;
    // rfind with start position 0 can match at the very beginning only, so the comparison with 0
    // tests what body.html starts with.
    EXPECT_EQ(ReadText(folder / "part/body.html")
                  .rfind("<nav class=\"corvane-menu-77\" id=\"corvane-menu-77\">", 0),
              0u);
    // Both sources give a number here, 77 in the description and 3 on the command line, and the
    // command line wins.
    EXPECT_EQ(nlohmann::json::parse(
                  RunHost({"--id", "3", "--project-json", "-", "dump"}, described).out)["objectId"],
              3);
}

// The markup is written for a page: publish's own index.html, or --page for html and snippet. The
// accessible menu marks the link to it as the current page.
TEST(Commands, TheMarkupKnowsItsPage)
{
    TempFolder folder;
    const std::string described =
        R"({"accessible": 1, "items": [{"text": "Home", "url": "./index.html"}, {"text": "News", "url": "news.html"}]})";
    // Returns the piece of markup from the last title= before the aria-current mark up to the mark
    // itself, which tells which link carries it; hence the space at the end of the expected texts.
    // Without a mark the result is empty. It relies on title being written ahead of aria-current.
    const auto current = [](const std::string& markup) {
        const std::size_t at = markup.find("aria-current=\"page\"");
        return at == std::string::npos
                   ? std::string()
                   : markup.substr(markup.rfind("title=", at), at - markup.rfind("title=", at));
    };
    const RunResult published =
        RunHost({"--project-json", "-", "publish", (folder / "site").string()}, described);
    ASSERT_EQ(published.exitCode, 0) << published.err;
    EXPECT_EQ(current(ReadText(folder / "site/index.html")), "title=\"Home\" ");

    // No page is named here, so no link is marked, although Home leads to ./index.html.
    EXPECT_EQ(current(RunHost({"--project-json", "-", "html"}, described).out), "");
    // Page and link need not be spelled alike: the full address ending in /news.html and, further
    // down, ./news.html both match the link news.html.
    EXPECT_EQ(
        current(RunHost({"--project-json", "-", "--page", "https://example.org/news.html", "html"}, described)
                    .out),
        "title=\"News\" ");
    // The option stands after the command and its folder this time, and its value is joined with
    // an equals sign; both forms have to work.
    const RunResult snippet = RunHost(
        {"--project-json", "-", "snippet", (folder / "part").string(), "--page=./news.html"}, described);
    ASSERT_EQ(snippet.exitCode, 0) << snippet.err;
    EXPECT_EQ(current(ReadText(folder / "part/body.html")), "title=\"News\" ");
    EXPECT_EQ(RunHost({"--page"}).exitCode, 1) << "--page wants a value";
}

// urls walks the tree once: the same lines as GetURL gives, for a menu far larger than any real one.
TEST(Commands, UrlsListsEveryLinkOfALargeMenu)
{
    std::string items;
    std::string expected;
    // Item i has one sub-item, so it takes the links 2i + 1 and 2i + 2. The first pair is 1 and 2,
    // the last, for i = 19999, is 39999 and 40000.
    for (int i = 0; i < 20000; ++i) {
        items += std::string(i == 0 ? "" : ",") + R"({"url": "./p)" + std::to_string(i) +
                 R"(.html", "children": [{"url": "#c"}]})";
        expected += std::to_string(2 * i + 1) + "\t./p" + std::to_string(i) + ".html\n" +
                    std::to_string(2 * i + 2) + "\t#c\n";
    }
    const RunResult urls = RunHost({"--project-json", "-", "urls"}, R"({"items": [)" + items + "]}");
    ASSERT_EQ(urls.exitCode, 0) << urls.err;
    EXPECT_EQ(urls.out, expected);
}

// Compares the full text of info. Of the two folders given, library exists and missing does not,
// so only the second is marked as missing; both are printed with a slash at the end, though they
// were passed without one.
TEST(Commands, InfoNamesWhatThePageNeedsAndWhereItComesFrom)
{
    TempFolder folder;
    fs::create_directory(folder / "library");
    const std::string library = (folder / "library").string();
    const std::string missing = (folder / "missing").string();
    EXPECT_EQ(RunHost({"--font-library", library, "--font-awesome", missing, "info"}).out,
              "toolbar text: Corvane Menu\n"
              "description: Implements a corvane menu.\n"
              "version: 11\n"
              "minimum size: 16x16\n"
              "url count: 5\n"
              "font library: Font Awesome\n"
              "resources: fontawesome-webfont.ttf\n"
              "fonts: Arial\n"
              "module: " +
                  fs::path(CORVANE_MODULE_FILE).lexically_normal().string() +
                  "\n"
                  "font library folder: " +
                  library +
                  "/\n"
                  "font awesome folder: " +
                  missing + "/ (missing)\n");
    // With the icons inline the page needs no icon font, so the font library and the resources
    // stay empty, but their lines are still printed.
    const RunResult inlineIcons = RunHost({"--project-json", "-", "info"}, R"({"inlineSvgIcons": 1})");
    EXPECT_NE(inlineIcons.out.find("font library: \nresources: \n"), std::string::npos) << inlineIcons.out;
}

// The version text has two sources, the program itself and the module it loads. The second run
// names a module file that does not exist: the first line must still come out, followed by an
// error and status 1 in place of the module's line.
TEST(Commands, VersionNamesTheProgramAndTheModuleInterface)
{
    const RunResult version = RunHost({"--version"});
    EXPECT_EQ(version.exitCode, 0) << version.err;
    EXPECT_EQ(version.out, "corvane-host " CORVANE_VERSION "\nmodule: host interface version 11\n");

    TempFolder folder;
    const RunResult noModule = RunHost({"--module", (folder / "none.uvtx").string(), "--version"});
    EXPECT_EQ(noModule.exitCode, 1);
    EXPECT_EQ(noModule.out, "corvane-host " CORVANE_VERSION "\n") << "the program's own version still shows";
    EXPECT_NE(noModule.err.find("cannot load the module"), std::string::npos) << noModule.err;
}

// The default design-view drawing, checked on every pixel of the PNG: the triangle in the background colour
// on the corner's side of the diagonal, three bars in the text colour, white elsewhere.
TEST(Commands, PreviewDrawsTheToggleInItsCorner)
{
    // Each case gives the corner and the place of the topmost bar. Both lie well inside the black
    // triangle: the largest x + y of a top-left bar pixel is 42 + 38 = 80, the smallest of a
    // bottom-right one 57 + 57 = 114.
    const struct
    {
        const char* name;
        const char* description;
        bool topLeft;
        // Left and top edge of the first bar. The bars are 24 pixels wide and 4 high, one every 8
        // pixels, so with 19 and 19 they cover x 19 to 42 and start at y 19, 27 and 35.
        int barLeft, barTop;
    } cases[] = {
        {"top-left", "{}", true, 19, 19},
        {"bottom-right", R"({"position": 3})", false, 57, 57},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const RunResult run =
            RunHost({"--project-json", "-", "preview", (folder / "p.png").string()}, c.description);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const Picture picture = ReadPng(folder / "p.png");
        ASSERT_EQ(picture.width, 100);
        ASSERT_EQ(picture.height, 100);
        int wrong = 0;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                bool bar = false;
                for (int top : {c.barTop, c.barTop + 8, c.barTop + 16}) {
                    bar = bar || (x >= c.barLeft && x < c.barLeft + 24 && y >= top && y < top + 4);
                }
                // Pixel centres on the diagonal belong to the half whose left or top edge it is.
                const bool inTriangle = c.topLeft ? x + y <= 98 : x + y >= 99;
                // The bar is tested first because it is drawn over the triangle. On the diagonal x
                // + y is 99: pixel (50, 49) is white in the top-left case and black in the
                // bottom-right one.
                const std::uint32_t expected = bar ? 0xFFFFFF : inTriangle ? 0x000000 : 0xFFFFFF;
                // The count goes up for each wrong pixel, but only the first five are reported, so
                // that a shifted drawing does not print thousands of lines.
                if (picture.At(x, y) != expected && wrong++ < 5) {
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << picture.At(x, y);
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }

    TempFolder folder;
    // The picture takes the size asked for and not the default of 100x100; its width is read back
    // further down, after the edge sizes.
    ASSERT_EQ(RunHost({"preview", (folder / "wide.png").string(), "--size", "40x30"}).exitCode, 0);
    // The largest side accepted, on either side.
    for (const char* size : {"8192x1", "1x8192"}) {
        const RunResult run = RunHost({"preview", (folder / "edge.png").string(), "--size", size});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const Picture edge = ReadPng(folder / "edge.png");
        // The size read from the PNG is put back into the form of the argument, so one comparison
        // covers both sides.
        EXPECT_EQ(std::to_string(edge.width) + "x" + std::to_string(edge.height), size);
    }
    EXPECT_EQ(ReadPng(folder / "wide.png").width, 40);
    ASSERT_EQ(RunHost({"toolbar-bitmap", (folder / "toolbar.png").string()}).exitCode, 0);
    EXPECT_EQ(ReadPng(folder / "toolbar.png").width, 16);
}

// Bad input: one line on standard error, a non-zero exit, and nothing written.
TEST(Commands, BadInputIsOneLineAndWritesNothing)
{
    TempFolder folder;
    const std::string out = (folder / "out.bin").string();
    const std::string project = (folder / "menu.bin").string();
    ASSERT_EQ(RunHost({"save", project}).exitCode, 0);
    const std::string good = ReadText(project);
    // Half of a good file ends in the middle of its data, which has to be reported as damage and
    // not read as a shorter menu.
    WriteText(folder / "short.bin", good.substr(0, good.size() / 2));
    WriteText(folder / "long.bin", good + "x");
    // The next inputs are complete menus with something after them. The message depends on what
    // follows: readable text, a whole second menu, zeros or other bytes.
    WriteText(folder / "twice.bin", good + good);
    WriteText(folder / "padded.bin", good + std::string(4, '\0'));
    // Replacing the first byte 0x64 by 0x65 turns schema number 100 into 101. With extra bytes at
    // the end as well, the message has to mention both.
    WriteText(folder / "newer.bin", "\x65" + good.substr(1) + "\x01\x02\xFE");
    // A byte order mark and a space come before the brace, and the file must still be recognised
    // as a description when it is passed as a project.
    WriteText(folder / "menu.json", "\xEF\xBB\xBF {\"position\": 3}");
    WriteText(folder / "bad.json", "{\"position\": 3,");
    // The number is valid JSON but beyond the range of a double, which ends near 1.8e308.
    WriteText(folder / "huge.json", "{\"position\": 1e400}");
    // This description names no items, so the menu has the links of a new object, but the file has
    // no place where set-url could write one.
    WriteText(folder / "default.json", "{\"position\": 1}");
    WriteText(folder / "corner.json", "{\n  \"items\": [],\n  \"position\": \"centre\"\n}");
    // The length 17 keeps the zero byte in the text. The object takes 15 characters, so the zero
    // is at column 16, the place the message must give, and not taken for the end of the input.
    WriteText(folder / "zero.json", std::string("{\"position\": 3}\0{", 17));
    fs::create_directory(folder / "folder.xml");

    const struct
    {
        std::vector<std::string> arguments;
        // A part of the expected error line; paths and hints around it are left open. The --size
        // cases name out.bin, which is no PNG, and still expect the message about the size, so
        // that check has to come first.
        std::string message;
    } cases[] = {
        {{"--project", (folder / "missing.bin").string(), "save", out}, "missing.bin: cannot open"},
        {{"--project", (folder / "short.bin").string(), "save", out}, "short.bin: damaged project file"},
        {{"--project", (folder / "long.bin").string(), "save", out},
         "long.bin: 1 byte follows the menu's data: they read as the text \"x\""},
        {{"--project", (folder / "twice.bin").string(), "save", out}, "the data of a whole second menu"},
        {{"--project", (folder / "padded.bin").string(), "save", out},
         "4 bytes follow the menu's data: all of them zero"},
        {{"--project", (folder / "newer.bin").string(), "save", out},
         "3 bytes follow the menu's data: they begin with the bytes 01 02 FE; the file names schema 101"},
        {{"--project", (folder / "menu.json").string(), "save", out},
         "menu.json: this looks like a JSON description: use --project-json"},
        {{"--project-json", project, "save", out}, "menu.bin: this looks like a project file: use --project"},
        {{"--project-json", (folder / "bad.json").string(), "save", out}, "bad.json: bad JSON"},
        {{"--project-json", (folder / "huge.json").string(), "save", out},
         "huge.json: position: the number 1e400 is too large"},
        {{"--project-json", (folder / "corner.json").string(), "save", out},
         "corner.json: position (line 3, column 3): must be one of \"top-left\" (0)"},
        {{"--project-json", (folder / "zero.json").string(), "save", out},
         "zero.json: bad JSON at line 1, column 16: byte 0x00"},
        {{"--site-structure", (folder / "folder.xml").string(), "save", out}, "folder.xml: is a folder"},
        {{"--site-structure", (folder / "none.xml").string(), "save", out}, "none.xml: cannot open"},
        {{"sav", out}, "unknown command \"sav\"; did you mean save?"},
        {{"publsh", out}, "unknown command \"publsh\"; did you mean publish?"},
        {{"frobnicate", out}, "unknown command \"frobnicate\" (see --help)"},
        {{"--projet", project, "save", out}, "unknown option --projet; did you mean --project?"},
        {{"serve", "--port", "abc"}, "--port wants a port number from 1 to 65535"},
        {{"preview", (folder / "p.jpg").string()}, "preview writes PNG pictures only"},
        {{"save"}, "usage: corvane-host [OPTIONS] save FILE"},
        {{"--colour", "red", "save", out}, "unknown option --colour"},
        {{"--id", "one", "save", out}, "--id wants a 32-bit integer"},
        {{"--publish-folder", "png", "save", out}, "--publish-folder wants EXT|SUB"},
        {{"preview", out, "--size", "0x5"}, "--size wants both sides"},
        {{"preview", out, "--size", "5x0"}, "--size wants both sides"},
        {{"preview", out, "--size", "8193x5"}, "--size wants both sides from 1 to 8192"},
        {{"preview", out, "--size", "5x8193"}, "--size wants both sides from 1 to 8192"},
        {{"save", out, "--size", "5x5"}, "--size is for the preview command only"},
        {{"--module", (folder / "none.uvtx").string(), "save", out}, "cannot load the module"},
        {{"save", (folder / "no" / "such" / "folder.bin").string()},
         "cannot write: there is no folder " + (folder / "no" / "such").string()},
        {{"save", folder.Path().string()}, "cannot write: is a folder, not a file"},
        {{"save", (folder / "short.bin" / "x.bin").string()},
         (folder / "short.bin").string() + " is not a folder"},
        {{"set-url", "1", "x"}, "needs --project FILE or --project-json FILE"},
        {{"--project-json", (folder / "default.json").string(), "set-url", "1", "x"},
         "set-url: " + (folder / "default.json").string() +
             ": the description does not list this item itself"},
        {{"--project-json", "-", "set-url", "1", "x"}, "standard input cannot take"},
        {{"--project", project, "set-url", "0", "x"}, "no link 0 (the menu has links 1 to 5)"},
        {{"--project", project, "set-url", "6", "x"}, "no link 6 (the menu has links 1 to 5)"},
    };
    // All cases use the same folder and the same out path, so a run that did write the file would
    // also fail the cases after it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        const RunResult run = RunHost(c.arguments);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err.rfind("corvane-host: ", 0), 0u) << run.err;
        // Exactly one line end, and the program's name at the start: a message that quotes its
        // input must not break into several lines.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(out));
    }
    EXPECT_FALSE(fs::exists(folder / "p.jpg"));
    EXPECT_EQ(ReadText(project), good) << "a refused set-url leaves the project as it was";
    EXPECT_EQ(ReadText(folder / "default.json"), "{\"position\": 1}");
    // A name that starts with a dot is taken for a temporary file that was not removed after a
    // refused or failed write.
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
        EXPECT_NE(entry.path().filename().string().front(), '.') << "temporary file left: " << entry.path();
    }
}

// Running out of memory is said in the program's words, whenever it happens, and ends with status 1.
TEST(Commands, RunningOutOfMemoryIsOneLine)
{
#if defined(__SANITIZE_ADDRESS__)
    // The limit is on address space and not on memory in use, so a build with this sanitizer would
    // not even start under it.
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit here allows";
#else
    if (!fs::exists("/usr/bin/prlimit")) {
        GTEST_SKIP() << "no prlimit";
    }
    // The smallest limit the program starts within, from those tried.
    const std::size_t limits[] = {128, 192, 256, 384, 512};
    // Stays 0 if the program starts within none of the limits; the test is then skipped, since a
    // failure would say nothing about the large input.
    std::size_t starts = 0;
    for (const std::size_t limit : limits) {
        // The tiny description {} goes through the same command as the large one below, so a
        // success here means the limit leaves room for loading and running as such.
        if (RunHostWithMemoryLimit(limit, {"--project-json", "-", "dump"}, "{}").exitCode == 0) {
            starts = limit;
            break;
        }
    }
    if (starts == 0) {
        GTEST_SKIP() << "the program needs more than 512 MB of address space to start here";
    }
    // Two million items take far more memory than that; whichever allocation fails, the run says so.
    std::string many = R"({"items": [{})";
    // The first item is already in the text, so the loop starts at 1 and adds 1,999,999 more. At
    // three characters an item the input itself is only about 6 MB; the memory goes into what is
    // built from it.
    for (int i = 1; i < 2'000'000; ++i) {
        many += ",{}";
    }
    many += "]}";
    // Different limits make the memory run out at different points of the work. If the program
    // starts within 128, the runs get 128, 192 and 384.
    for (const std::size_t limit : {starts, starts + 64, starts + 256}) {
        SCOPED_TRACE(limit);
        const RunResult run = RunHostWithMemoryLimit(limit, {"--project-json", "-", "dump"}, many);
        EXPECT_EQ(run.exitCode, 1);
        // The comparison is exact, so neither a second message nor text from the runtime about an
        // uncaught exception may appear beside this line.
        EXPECT_EQ(run.err, "corvane-host: not enough memory for this input\n");
    }
#endif
}

} // namespace
} // namespace corvane::host::testing

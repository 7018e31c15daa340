#include "host/publish/sha256.h"
#include "hostprocess.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <map>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace corvane::host::testing {
namespace {

namespace fs = std::filesystem;

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST(Publish, DefaultMenuPageWithFontAwesome)
{
    TempFolder folder;
    const fs::path site = folder / "site";
    const RunResult run = RunHost({"--id", "7", "publish", site.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, (site / "index.html").string() + "\n");

    const std::string page = ReadText(site / "index.html");
    EXPECT_EQ(page.rfind("<!DOCTYPE html>\r\n", 0), 0u);
    EXPECT_TRUE(Contains(page, "<meta charset=\"utf-8\">"));
    EXPECT_TRUE(Contains(page, "<meta name=\"viewport\""));
    EXPECT_TRUE(Contains(page, "<link rel=\"stylesheet\" href=\"font-awesome/css/font-awesome.min.css\">"));
    EXPECT_TRUE(Contains(page, "<nav class=\"corvane-menu-7\">"));
    EXPECT_TRUE(Contains(page, ".corvane-menu-7-item"));
    EXPECT_FALSE(Contains(page, "$ID$"));
    EXPECT_LT(page.find("</style>"), page.find("<nav")) << "style sheet in the head, menu in the body";

    const fs::path fontAwesome = CORVANE_FONT_AWESOME;
    EXPECT_EQ(ReadText(site / "font-awesome/fonts/fontawesome-webfont.ttf"),
              ReadText(fontAwesome / "fontawesome-webfont.ttf"));
    EXPECT_TRUE(fs::is_regular_file(site / "font-awesome/fonts/fontawesome-webfont.woff2"));
    EXPECT_TRUE(
        Contains(ReadText(site / "font-awesome/css/font-awesome.min.css"), "../fonts/fontawesome-webfont"));
}

TEST(Publish, LinkedFilesGoToTheirPublishFolder)
{
    TempFolder folder;
    WriteText(folder / "Report 2.pdf", "%PDF-1.4 report");
    const std::string description =
        R"({"items": [{"text": "Report", "url": "file://)" + (folder / "Report 2.pdf").string() + R"("}]})";
    const RunResult run = RunHost(
        {"--project-json", "-", "--publish-folder", "pdf|Files", "publish", (folder / "site").string()},
        description);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadText(folder / "site/files/Report 2.pdf"), "%PDF-1.4 report");
    EXPECT_TRUE(Contains(ReadText(folder / "site/index.html"), "href=\"./files/Report 2.pdf\""));
}

TEST(Publish, LibraryIconFontGetsAFontFaceRule)
{
    TempFolder folder;
    fs::create_directories(folder / "library/Drip Icons");
    WriteText(folder / "library/Drip Icons/drip.ttf", "not really a font");
    const std::vector<std::string> options = {"--font-library", (folder / "library").string(),
                                              "--project-json", "-"};
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> all = options;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };

    const RunResult run =
        RunHost(with({"publish", (folder / "site").string()}), R"({"iconFontName": "Drip Icons"})");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string page = ReadText(folder / "site/index.html");
    EXPECT_TRUE(
        Contains(page, "font-family: \"Drip Icons\";\r\n   src: url(\"fonts/Drip%20Icons/drip.ttf\")"));
    EXPECT_FALSE(Contains(page, "font-awesome"));
    EXPECT_EQ(ReadText(folder / "site/fonts/Drip Icons/drip.ttf"), "not really a font");

    // Without the font file the page could not show its icons: refused before anything is written.
    const RunResult missing =
        RunHost(with({"publish", (folder / "other").string()}), R"({"iconFontName": "Open Iconic"})");
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_TRUE(Contains(missing.err, "\"Open Iconic\" has no .ttf file")) << missing.err;
    EXPECT_FALSE(fs::exists(folder / "other"));
    const RunResult escape = RunHost(with({"publish", (folder / "other").string()}),
                                     R"({"iconFontName": "../library/Drip Icons"})");
    EXPECT_TRUE(Contains(escape.err, "is not a folder name")) << escape.err;
    EXPECT_FALSE(fs::exists(folder / "other"));
}

TEST(Publish, InlineSvgIconsNeedNoIconFont)
{
    TempFolder folder;
    const RunResult run =
        RunHost({"--project-json", "-", "publish", (folder / "site").string()}, R"({"inlineSvgIcons": 1})");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string page = ReadText(folder / "site/index.html");
    EXPECT_FALSE(Contains(page, "font-awesome"));
    EXPECT_FALSE(Contains(page, "@font-face"));
    EXPECT_FALSE(fs::exists(folder / "site/font-awesome"));
}

// A page that links files it cannot all publish: what can be copied is, each problem is named on its own
// line, and the run ends with the status kept for it.
TEST(Publish, LinkedFilesThatMissTheSiteAreNamedAndTheRestIsPublished)
{
    TempFolder folder;
    const fs::path source = folder / "source";
    fs::create_directories(source / "a");
    fs::create_directories(source / "b");
    WriteText(source / "Price list.pdf", "prices");
    WriteText(source / "a/same.pdf", "first");
    WriteText(source / "b/same.pdf", "second");
    WriteText(source / "logo.png", "logo");
    WriteText(source / "locked.pdf", "locked");
    fs::permissions(source / "locked.pdf", fs::perms::none);
    const fs::path site = folder / "site";
    fs::create_directories(site / "images");
    // The program may run as another user, who must be able to read the sources and fill the site.
    fs::permissions(folder.Path(), fs::perms::all);
    fs::permissions(site, fs::perms::all);
    fs::permissions(site / "images", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read |
                                         fs::perms::others_exec);
    if (!CanRunWithoutPrivileges(site)) {
        GTEST_SKIP() << "as root the program runs as nobody here, who cannot reach the build tree";
    }
    const std::string s = source.string();
    const std::string description = R"({"items": [)"
                                    R"({"text": "Prices", "url": "file://)" +
                                    s +
                                    R"(/Price%20list.pdf"},)"
                                    R"({"text": "Gone", "url": "file://)" +
                                    s +
                                    R"(/gone.pdf"},)"
                                    R"({"text": "A", "url": "file://localhost)" +
                                    s +
                                    R"(/a/same.pdf"},)"
                                    R"({"text": "B", "url": "file://)" +
                                    s +
                                    R"(/b/same.pdf", "children": [)"
                                    R"({"text": "Logo", "url": "file://)" +
                                    s +
                                    R"(/logo.png"}]},)"
                                    R"({"text": "Locked", "url": "file://)" +
                                    s + R"(/locked.pdf"}]})";

    const RunResult run =
        RunHostWithoutPrivileges({"--project-json", "-", "publish", site.string()}, description);
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_EQ(run.out, (site / "index.html").string() + "\n");
    EXPECT_TRUE(fs::is_regular_file(site / "index.html"));
    EXPECT_EQ(ReadText(site / "files/Price list.pdf"), "prices");
    EXPECT_EQ(ReadText(site / "files/same.pdf"), "second");
    EXPECT_FALSE(fs::exists(site / "images/logo.png"));

    const std::vector<std::string> expected = {
        "corvane-host: link 2 (item \"Gone\"): " + s + "/gone.pdf does not exist",
        "corvane-host: link 6 (item \"Locked\"): " + s + "/locked.pdf cannot be read: Permission denied",
        "corvane-host: link 3 (item \"A\") and link 4 (item \"B\") publish different files under the one "
        "name files/same.pdf (" +
            s + "/a/same.pdf and " + s + "/b/same.pdf); the site keeps " + s + "/b/same.pdf",
        "corvane-host: link 5 (item \"Logo\"): " + s +
            "/logo.png did not reach the site as images/logo.png: "
            "cannot write into " +
            (site / "images").string() + ": Permission denied",
    };
    std::string lines;
    for (const std::string& line : expected) {
        lines += line + "\n";
    }
    EXPECT_EQ(run.err, lines);
}

// A linked file whose sub-folder cannot be made, and links that name no file.
TEST(Publish, UnwritableFolderAndNamelessLinksAreNamed)
{
    TempFolder folder;
    WriteText(folder / "Report.pdf", "report");
    fs::create_directories(folder / "site");
    WriteText(folder / "site/files", "a file where the folder should be");
    const std::string description = R"({"items": [{"url": "file://)" + (folder / "Report.pdf").string() +
                                    R"("}, {"text": "Folder", "url": "file:///tmp/"}]})";
    const RunResult run =
        RunHost({"--project-json", "-", "publish", (folder / "site").string()}, description);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.err, "corvane-host: link 2 (item \"Folder\"): file:///tmp/ names no file\n"
                       "corvane-host: link 1: " +
                           (folder / "Report.pdf").string() +
                           " did not reach the site as files/Report.pdf: " +
                           (folder / "site/files").string() + " is not a folder\n");
    EXPECT_TRUE(fs::is_regular_file(folder / "site/index.html"));
}

// The host's own publish folder table, as it stands when no --publish-folder is given.
TEST(Publish, DefaultTableSortsImagesAndDocuments)
{
    TempFolder folder;
    std::string items;
    for (const char* name : {"photo.webp", "Logo.PNG", "letter.docx", "notes.txt"}) {
        WriteText(folder / name, name);
        items += std::string(items.empty() ? "" : ",") + R"({"text": "x", "url": "file://)" +
                 (folder / name).string() + R"("})";
    }
    const RunResult run = RunHost({"--project-json", "-", "publish", (folder / "site").string()},
                                  R"({"items": [)" + items + "]}");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const char* published : {"images/photo.webp", "images/Logo.PNG", "files/letter.docx", "notes.txt"}) {
        SCOPED_TRACE(published);
        EXPECT_TRUE(fs::is_regular_file(folder / "site" / published));
        EXPECT_TRUE(
            Contains(ReadText(folder / "site/index.html"), std::string("href=\"./") + published + "\""));
    }
}

// A text font from the library comes along in the format its file has.
TEST(Publish, TextFontFaceNamesTheFilesFormat)
{
    const struct
    {
        const char* file;
        const char* format;
    } cases[] = {
        {"text.woff2", "woff2"}, {"text.woff", "woff"}, {"text.otf", "opentype"}, {"text.ttf", "truetype"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TempFolder folder;
        fs::create_directories(folder / "library/Plain Text");
        WriteText(folder / "library/Plain Text" / c.file, "not really a font");
        const RunResult run = RunHost({"--font-library", (folder / "library").string(), "--project-json", "-",
                                       "publish", (folder / "site").string()},
                                      R"({"fontName": "Plain Text"})");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(
            Contains(ReadText(folder / "site/index.html"), std::string("src: url(\"fonts/Plain%20Text/") +
                                                               c.file + "\") format(\"" + c.format + "\");"));
        EXPECT_TRUE(fs::is_regular_file(folder / "site/fonts/Plain Text" / c.file));
    }
}

// The snippet: the same parts as the page, split for pasting, and what they refer to beside them.
TEST(Publish, SnippetHoldsThePagesPartsAndItsResources)
{
    TempFolder folder;
    const fs::path page = folder / "page";
    ASSERT_EQ(RunHost({"--id", "4", "publish", page.string()}).exitCode, 0);
    const fs::path snippet = folder / "snippet";
    const RunResult run = RunHost({"--id", "4", "snippet", snippet.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, (snippet / "head.html").string() + "\tinto the page's head element\n" +
                           (snippet / "body.html").string() +
                           "\tinto the page's body element, where the menu's markup may stand\n" +
                           (snippet / "font-awesome").string() +
                           "\tbeside the page, which refers to it by a relative address\n");

    const std::string head = ReadText(snippet / "head.html");
    const std::string body = ReadText(snippet / "body.html");
    const std::string published = ReadText(page / "index.html");
    EXPECT_EQ(
        head.rfind("<link rel=\"stylesheet\" href=\"font-awesome/css/font-awesome.min.css\">\r\n<style>\r\n",
                   0),
        0u)
        << head;
    EXPECT_TRUE(Contains(head, ".corvane-menu-4-item"));
    EXPECT_FALSE(Contains(head, ".sample")) << "the sample page's own style stays out";
    EXPECT_EQ(head.substr(head.size() - 10), "</style>\r\n");
    // A snippet is always the isolated menu: the page's markup with the nav element's id, and a style
    // sheet that resets the menu's elements and is scoped by that id. The page keeps the plain menu.
    const std::string id = " id=\"corvane-menu-4\"";
    EXPECT_EQ(body.rfind("<nav class=\"corvane-menu-4\"" + id + ">\r\n", 0), 0u);
    EXPECT_TRUE(Contains(published, std::string(body).erase(body.find(id), id.size())));
    EXPECT_TRUE(Contains(head, "#corvane-menu-4.corvane-menu-4\r\n{\r\n   all: initial;\r\n}\r\n"));
    EXPECT_TRUE(Contains(head, "\r\n#corvane-menu-4 .corvane-menu-4-item:nth-child(2)\r\n"));
    EXPECT_FALSE(Contains(published, "all: initial"));
    EXPECT_FALSE(Contains(published, id));
    EXPECT_FALSE(Contains(head + body, "$ID$"));
    EXPECT_EQ(ReadText(snippet / "font-awesome/css/font-awesome.min.css"),
              ReadText(page / "font-awesome/css/font-awesome.min.css"));
    EXPECT_FALSE(fs::exists(snippet / "index.html"));
}

// A snippet for a page below the site's root: its links, linked files, icon style sheet and font faces
// lead from that page's folder, or from --base in every page, and the page's own item is the current one.
TEST(Publish, SnippetAddressesLeadFromItsPage)
{
    TempFolder folder;
    fs::create_directories(folder / "library/Drip Icons");
    WriteText(folder / "library/Drip Icons/drip.ttf", "not really a font");
    WriteText(folder / "Report.pdf", "%PDF-1.4");
    const std::string description =
        R"({"accessible": 1, "items": [{"text": "Home", "url": "./index.html"},)"
        R"({"text": "About", "url": "./about/"}, {"text": "Report", "url": "file://)" +
        (folder / "Report.pdf").string() + R"("}, {"text": "Mail", "url": "mailto:a@example.com"}]})";
    const auto snippet = [&](const std::vector<std::string>& options, const std::string& icons) {
        std::vector<std::string> arguments = {"--project-json", "-", "--force"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const std::string json = icons.empty() ? description : R"({"iconFontName": ")" + icons + R"("})";
        arguments.insert(arguments.end(), {"--font-library", (folder / "library").string(), "snippet",
                                           (folder / "site").string()});
        const RunResult run = RunHost(arguments, json);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return ReadText(folder / "site/head.html") + ReadText(folder / "site/body.html");
    };

    const std::string about = snippet({"--page", "./about/index.html"}, "");
    for (const char* part :
         {R"(href="../font-awesome/css/font-awesome.min.css")", R"(href="../index.html" title="Home">)",
          R"(href="./" title="About" aria-current="page">)", R"(href="../files/Report.pdf")",
          R"(href="mailto:a@example.com")"}) {
        EXPECT_TRUE(Contains(about, part)) << part << "\n" << about;
    }
    EXPECT_TRUE(Contains(snippet({"--page", "./blog/2026/post.html"}, "Drip Icons"),
                         R"(url("../../fonts/Drip%20Icons/drip.ttf"))"));

    const std::string everywhere = snippet({"--base", "/site"}, "");
    for (const char* part :
         {R"(href="/site/font-awesome/css/font-awesome.min.css")", R"(href="/site/index.html")",
          R"(href="/site/about/")", R"(href="/site/files/Report.pdf")"}) {
        EXPECT_TRUE(Contains(everywhere, part)) << part << "\n" << everywhere;
    }
    EXPECT_FALSE(Contains(everywhere, "aria-current=\"page\"")) << "no page, no current one";

    // A base that is no path from the server's root, or a base for another command.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--base", "site/", "snippet", (folder / "bad").string()},
          std::vector<std::string>{"--base", "/", "publish", (folder / "bad").string()}}) {
        const RunResult run = RunHost(bad);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(Contains(run.err, "--base")) << run.err;
    }
    EXPECT_FALSE(fs::exists(folder / "bad"));
}

// Every file below folder with its content, for telling whether a run changed anything.
std::map<std::string, std::string> Contents(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        files[name] = entry.is_regular_file() ? ReadText(entry.path()) : std::string("(folder)");
    }
    return files;
}

std::vector<std::string> Names(const std::map<std::string, std::string>& contents)
{
    std::vector<std::string> names;
    for (const auto& entry : contents) {
        names.push_back(entry.first);
    }
    return names;
}

std::vector<std::string> Names(const fs::path& folder)
{
    return Names(Contents(folder));
}

// A site of the user's own with files of the names the menu's files take: publish and snippet name each
// file that would be lost and write nothing; a file that already holds what they would write is no loss;
// --force replaces them.
TEST(Publish, KeepsTheFoldersOwnFilesUnlessForced)
{
    TempFolder folder;
    const fs::path source = folder / "source";
    fs::create_directories(source);
    WriteText(source / "logo.png", "the menu's logo");
    WriteText(source / "cv.pdf", "the menu's cv");
    WriteText(source / "same.pdf", "the same");
    const std::string s = source.string();
    const std::string description = R"({"items": [{"text": "Logo", "url": "file://)" + s +
                                    R"(/logo.png"}, {"text": "CV", "url": "file://)" + s +
                                    R"(/cv.pdf"}, {"text": "Same", "url": "file://)" + s + R"(/same.pdf"}]})";
    const fs::path site = folder / "site";
    const std::map<std::string, std::string> own = {{"index.html", "<p>my own page</p>\n"},
                                                    {"images", "(folder)"},
                                                    {"images/logo.png", "my logo"},
                                                    {"files", "(folder)"},
                                                    {"files/cv.pdf", "my cv"},
                                                    {"files/same.pdf", "the same"},
                                                    {"partials", "(folder)"},
                                                    {"partials/head.html", "mine"}};
    for (const auto& [name, content] : own) {
        if (content == "(folder)") {
            fs::create_directories(site / name);
        } else {
            WriteText(site / name, content);
        }
    }
    const std::string logo = "corvane-host: " + (site / "images/logo.png").string() +
                             ": a file of the folder's own, not the one publishing would write\n";
    const std::string cv = "corvane-host: " + (site / "files/cv.pdf").string() +
                           ": a file of the folder's own, not the one publishing would write\n";
    const std::string page = "corvane-host: " + (site / "index.html").string() +
                             ": a page that corvane-host did not write (for a page of your own, \"snippet "
                             "DIR\" writes the menu's parts to paste into it)\n";
    const std::string several = "corvane-host: nothing was written: publishing leaves the folder's own files "
                                "(--force replaces them)\n";
    const struct
    {
        const char* command;
        fs::path into;
        std::string err;
    } cases[] = {
        {"publish", site, logo + cv + page + several},
        {"snippet", site, logo + cv + several},
        {"snippet", site / "partials",
         "corvane-host: " + (site / "partials/head.html").string() +
             ": a file of the folder's own, not the one publishing would write\n"
             "corvane-host: nothing was written: publishing leaves the folder's own file (--force replaces "
             "it)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command + (" " + c.into.string()));
        const RunResult run = RunHost({"--project-json", "-", c.command, c.into.string()}, description);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(Contents(site), own);
    }

    const auto inode = [](const fs::path& file) {
        struct stat status
        {
        };
        EXPECT_EQ(::stat(file.c_str(), &status), 0);
        return status.st_ino;
    };
    const ino_t same = inode(site / "files/same.pdf");
    const RunResult forced =
        RunHost({"--force", "--project-json", "-", "publish", site.string()}, description);
    ASSERT_EQ(forced.exitCode, 0) << forced.err;
    EXPECT_TRUE(
        Contains(ReadText(site / "index.html"), "<meta name=\"generator\" content=\"corvane-host\">\r\n"));
    EXPECT_EQ(ReadText(site / "images/logo.png"), "the menu's logo");
    EXPECT_EQ(ReadText(site / "files/cv.pdf"), "the menu's cv");
    EXPECT_EQ(inode(site / "files/same.pdf"), same) << "a file holding what publishing writes stays as it is";
    EXPECT_EQ(ReadText(site / "partials/head.html"), "mine");
}

// What publishing wrote it replaces when publishing again, recorded beside the page with each file's
// SHA-256 as sha256sum writes it; a file of its own that the user changed since, and a file the user put
// where a new link's file goes, are the user's. Publish and snippet into one folder keep one record.
TEST(Publish, ReplacesWhatItWroteAndKeepsWhatTheUserChanged)
{
    TempFolder folder;
    const fs::path source = folder / "source";
    fs::create_directories(source);
    WriteText(source / "logo.png", "logo 1");
    WriteText(source / "cv.pdf", "cv 1");
    WriteText(source / "photo.png", "the menu's photo");
    const auto menu = [&](std::initializer_list<const char*> names) {
        std::string items;
        for (const char* name : names) {
            items += std::string(items.empty() ? "" : ",") + R"({"text": "x", "url": "file://)" +
                     (source / name).string() + R"("})";
        }
        return R"({"items": [)" + items + "]}";
    };
    const fs::path site = folder / "site";
    ASSERT_EQ(
        RunHost({"--project-json", "-", "publish", site.string()}, menu({"logo.png", "cv.pdf"})).exitCode, 0);
    ASSERT_EQ(
        RunHost({"--project-json", "-", "snippet", site.string()}, menu({"logo.png", "cv.pdf"})).exitCode, 0);
    const std::string record = ReadText(site / ".corvane-published");
    for (const char* file : {"index.html", "head.html", "body.html", "images/logo.png", "files/cv.pdf",
                             "font-awesome/css/font-awesome.min.css"}) {
        EXPECT_TRUE(Contains(record, Sha256Hex(ReadText(site / file)) + "  " + file + "\n")) << file;
    }

    // The user edits the published logo and puts a photo of their own where the menu's new link goes.
    WriteText(site / "images/logo.png", "logo edited on the site");
    WriteText(site / "images/photo.png", "my photo");
    WriteText(source / "logo.png", "logo 2");
    WriteText(source / "cv.pdf", "cv 2");
    const std::string three = menu({"logo.png", "cv.pdf", "photo.png"});
    const RunResult refused = RunHost({"--project-json", "-", "publish", site.string()}, three);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err,
              "corvane-host: " + (site / "images/logo.png").string() +
                  ": changed since publishing wrote it\n"
                  "corvane-host: " +
                  (site / "images/photo.png").string() +
                  ": a file of the folder's own, not the one publishing would write\n"
                  "corvane-host: nothing was written: publishing leaves the folder's own files (--force "
                  "replaces them)\n");
    EXPECT_EQ(ReadText(site / "files/cv.pdf"), "cv 1");
    EXPECT_EQ(ReadText(site / ".corvane-published"), record);

    // Without those two links the rest is published, replacing the files publishing wrote.
    const RunResult again = RunHost({"--project-json", "-", "publish", site.string()}, menu({"cv.pdf"}));
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(ReadText(site / "files/cv.pdf"), "cv 2");
    EXPECT_EQ(ReadText(site / "images/logo.png"), "logo edited on the site");
    EXPECT_TRUE(Contains(ReadText(site / ".corvane-published"), "  head.html\n"))
        << "the snippet's files stay in the record";
}

// A destination that cannot take its file stops publishing before anything is written: neither the fonts
// nor the linked files arrive, and no temporary file is left.
TEST(Publish, FailedPublishLeavesTheFolderAsItWas)
{
    TempFolder folder;
    WriteText(folder / "Report.pdf", "report");
    const std::string description =
        R"({"items": [{"text": "Report", "url": "file://)" + (folder / "Report.pdf").string() + R"("}]})";
    const fs::path site = folder / "site";
    fs::create_directories(site / "index.html");
    WriteText(site / "index.html/keep.txt", "kept");
    const RunResult page = RunHost({"--project-json", "-", "publish", site.string()}, description);
    EXPECT_EQ(page.exitCode, 1);
    EXPECT_TRUE(Contains(page.err, (site / "index.html").string() + ": cannot publish: ")) << page.err;
    EXPECT_EQ(Contents(site), (std::map<std::string, std::string>{{"index.html", "(folder)"},
                                                                  {"index.html/keep.txt", "kept"}}));

    // A file where the fonts' folder goes, for the snippet.
    fs::create_directories(folder / "blocked");
    WriteText(folder / "blocked/font-awesome", "a file");
    const RunResult snippet =
        RunHost({"--project-json", "-", "snippet", (folder / "blocked").string()}, description);
    EXPECT_EQ(snippet.exitCode, 1);
    EXPECT_TRUE(Contains(snippet.err, "is not a folder")) << snippet.err;
    EXPECT_EQ(Contents(folder / "blocked"), (std::map<std::string, std::string>{{"font-awesome", "a file"}}));
}

// A single linked file that cannot reach the site is reason enough for status 3, for both commands, and a
// failed write of the page's path to standard output is a failure of its own.
TEST(Publish, OneUnreachableLinkedFileEndsWithStatusThree)
{
    TempFolder folder;
    const std::string description = R"({"items": [{"text": "Gone", "url": "file://)" +
                                    (folder / "gone.pdf").string() + R"("}, {"text": "Home"}]})";
    const std::string expected =
        "corvane-host: link 1 (item \"Gone\"): " + (folder / "gone.pdf").string() + " does not exist\n";
    for (const char* command : {"publish", "snippet"}) {
        SCOPED_TRACE(command);
        const RunResult run =
            RunHost({"--project-json", "-", command, (folder / command).string()}, description);
        EXPECT_EQ(run.exitCode, 3);
        EXPECT_EQ(run.err, expected);
    }
    const RunResult full =
        RunHostIntoFullDevice({"--project-json", "-", "publish", (folder / "full").string()}, description);
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_EQ(full.err, expected + "corvane-host: cannot write to standard output\n");
}

// Smart links: parent, child, next and previous become the addresses of the current page's neighbours;
// every other, and any the site structure cannot answer, is named.
TEST(Publish, SmartLinksBecomeTheAddressesOfTheirPages)
{
    TempFolder folder;
    WriteText(folder / "site.xml", R"(<site><page name="Top" url="./top.html">
  <page name="Before" url="./before.html"/>
  <folder name="f"/>
  <page name="Here" url="./here.html" current_page="true"><page name="Below" url="./below.html"/></page>
  <page name="After" url="./after.html?a&amp;b"/>
</page></site>)");
    std::string items;
    for (const char* kind : {"parent", "child", "next", "previous", "print", "prnt"}) {
        items += std::string(items.empty() ? "" : ",") + R"({"text": ")" + kind +
                 R"(", "url": "smartlink://)" + kind + R"("})";
    }
    const std::string description = R"({"items": [)" + items + "]}";
    const fs::path site = folder / "site";
    const RunResult run = RunHost(
        {"--project-json", "-", "--site-structure", (folder / "site.xml").string(), "publish", site.string()},
        description);
    EXPECT_EQ(run.exitCode, 3);
    const std::string page = ReadText(site / "index.html");
    for (const char* href :
         {"href=\"./top.html\"", "href=\"./below.html\"", "href=\"./after.html?a&amp;b\"",
          "href=\"./before.html\"", "href=\"smartlink://print\"", "href=\"smartlink://prnt\""}) {
        EXPECT_TRUE(Contains(page, href)) << href;
    }
    EXPECT_EQ(run.err,
              "corvane-host: link 5 (item \"print\"): smartlink://print needs a script in the page, and the "
              "menu has none; the published link does nothing\n"
              "corvane-host: link 6 (item \"prnt\"): smartlink://prnt is no smart link the menu knows (they "
              "are smartlink://parent, child, next, previous, back, close, print and reload); the published "
              "link does nothing\n");

    // Without a site structure no neighbour is known.
    const RunResult alone = RunHost({"--project-json", "-", "publish", (folder / "alone").string()},
                                    R"({"items": [{"text": "Up", "url": "smartlink://parent"}]})");
    EXPECT_EQ(alone.exitCode, 3);
    EXPECT_EQ(alone.err, "corvane-host: link 1 (item \"Up\"): smartlink://parent has no address here: no "
                         "--site-structure names the current page; the published link does nothing\n");
}

// A link planted in the site leads anywhere; publishing writes nothing through one. A linked file whose
// publish folder is a link misses the site, fonts whose folder is a link stop the publish, and a link
// where a linked file goes is the folder's own: kept, or with --force replaced by the copy, its target
// left alone.
TEST(Publish, WritesNothingThroughASymbolicLinkInTheSite)
{
    const struct
    {
        const char* name;
        const char* link; // below the site, to the folder or file outside it
        bool toFile;
        bool force;
        int exitCode;
        const char* message; // after the site's path; empty for none
    } cases[] = {
        {"publish folder", "files", false, false, 3,
         "/files is a symbolic link, which publishing does not follow"},
        {"fonts' folder", "font-awesome", false, false, 1,
         "/font-awesome is a symbolic link, which publishing does not follow"},
        {"the linked file itself", "files/Report.pdf", true, false, 1,
         "/files/Report.pdf: a symbolic link of the folder's own\n"},
        {"the linked file itself, forced", "files/Report.pdf", true, true, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        WriteText(folder / "Report.pdf", "report");
        const fs::path site = folder / "site";
        const fs::path elsewhere = folder / "elsewhere";
        fs::create_directories(elsewhere);
        fs::create_directories((site / c.link).parent_path());
        if (c.toFile) {
            WriteText(elsewhere / "Report.pdf", "kept");
        }
        fs::create_symlink(c.toFile ? elsewhere / "Report.pdf" : elsewhere, site / c.link);
        const std::string description =
            R"({"items": [{"text": "Report", "url": "file://)" + (folder / "Report.pdf").string() + R"("}]})";
        std::vector<std::string> arguments = {"--project-json", "-",       "--publish-folder",
                                              "pdf|files",      "publish", site.string()};
        if (c.force) {
            arguments.insert(arguments.begin(), "--force");
        }
        const RunResult run = RunHost(arguments, description);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        if (*c.message != '\0') {
            EXPECT_TRUE(Contains(run.err, site.string() + c.message)) << run.err;
        } else {
            EXPECT_EQ(run.err, "");
            EXPECT_EQ(ReadText(site / "files/Report.pdf"), "report");
            EXPECT_FALSE(fs::is_symlink(site / "files/Report.pdf"));
        }
        EXPECT_EQ(Names(elsewhere),
                  (c.toFile ? std::vector<std::string>{"Report.pdf"} : std::vector<std::string>{}));
        if (c.toFile) {
            EXPECT_EQ(ReadText(elsewhere / "Report.pdf"), "kept");
        }
        EXPECT_EQ(fs::exists(site / "index.html"), c.exitCode != 1);
    }
}

// A publish folder entry that climbs out of the site sends nothing there, and says so.
TEST(Publish, APublishFolderOutsideTheSiteIsNamedAsSuch)
{
    for (const char* entry : {"pdf|../out", "pdf|files/../../out", "PDF|..\\out", "pdf|.."}) {
        SCOPED_TRACE(entry);
        TempFolder folder;
        WriteText(folder / "Report.pdf", "report");
        const std::string url = "file://" + (folder / "Report.pdf").string();
        const RunResult run =
            RunHost({"--project-json", "-", "--publish-folder", entry, "publish", (folder / "site").string()},
                    R"({"items": [{"text": "Report", "url": ")" + url + R"("}]})");
        EXPECT_EQ(run.exitCode, 3);
        EXPECT_EQ(run.err, "corvane-host: link 1 (item \"Report\"): " + url +
                               " would be published outside the site by the publish folder table\n");
        EXPECT_FALSE(fs::exists(folder / "out"));
        EXPECT_EQ(Contents(folder.Path()).count("Report.pdf"), 1u);
        EXPECT_TRUE(fs::is_regular_file(folder / "site/index.html"));
    }
}

// Holds the publish lock of site as a running publish does, until the object goes.
class HeldLock
{
public:
    explicit HeldLock(const fs::path& site)
        : fd_(::open((site / ".corvane-publish.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644))
    {
        EXPECT_GE(fd_, 0);
        EXPECT_EQ(::flock(fd_, LOCK_EX), 0);
    }
    ~HeldLock() { ::close(fd_); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

private:
    int fd_;
};

// A publish killed on the way leaves its staging folder in the site, where it would be uploaded with the
// site: the next publish removes it, but never the staging folder of a publish still running, and it
// refuses to write while another publish writes into the same folder.
TEST(Publish, OnePublishAtATimeAndNoneLeftBehind)
{
    TempFolder folder;
    const fs::path site = folder / "site";
    ASSERT_EQ(RunHost({"publish", site.string()}).exitCode, 0);
    const std::map<std::string, std::string> published = Contents(site);
    fs::create_directories(site / ".corvane-publish-Xy12Zq/font-awesome/fonts");
    WriteText(site / ".corvane-publish-Xy12Zq/font-awesome/fonts/fontawesome-webfont.svg", "half a font");
    {
        const HeldLock running(site);
        const RunResult second = RunHost({"--id", "5", "publish", site.string()});
        EXPECT_EQ(second.exitCode, 1);
        EXPECT_EQ(second.err, "corvane-host: " + site.string() +
                                  ": another publish into this folder is running; try again once it has "
                                  "ended\n");
        EXPECT_TRUE(fs::exists(site / ".corvane-publish-Xy12Zq/font-awesome/fonts/fontawesome-webfont.svg"));
        EXPECT_FALSE(Contains(ReadText(site / "index.html"), "corvane-menu-5"));
    }
    const RunResult after = RunHost({"--id", "5", "publish", site.string()});
    ASSERT_EQ(after.exitCode, 0) << after.err;
    EXPECT_TRUE(Contains(ReadText(site / "index.html"), "corvane-menu-5"));
    EXPECT_EQ(Names(site), Names(published)) << "neither the staging folder nor the lock stays";
}

// Two publishes of different menus into one folder at once: each either publishes or is refused, and
// the page that stays has its own menu's files.
TEST(Publish, PublishesIntoOneFolderAtOnceDoNotMix)
{
    TempFolder folder;
    const fs::path site = folder / "site";
    std::string descriptions[2];
    for (int menu = 0; menu < 2; ++menu) {
        const fs::path source = folder / std::to_string(menu);
        fs::create_directories(source);
        WriteText(source / "report.pdf", std::string(1 << 20, char('a' + menu)));
        descriptions[menu] =
            R"({"items": [{"text": "Report", "url": "file://)" + (source / "report.pdf").string() + R"("}]})";
    }
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        RunResult runs[2];
        std::thread first([&] {
            runs[0] =
                RunHost({"--id", "10", "--project-json", "-", "publish", site.string()}, descriptions[0]);
        });
        runs[1] = RunHost({"--id", "11", "--project-json", "-", "publish", site.string()}, descriptions[1]);
        first.join();
        for (const RunResult& run : runs) {
            EXPECT_TRUE(run.exitCode == 0 || (run.exitCode == 1 && Contains(run.err, "another publish")))
                << run.exitCode << ": " << run.err;
        }
        EXPECT_TRUE(runs[0].exitCode == 0 || runs[1].exitCode == 0);
        const bool second = Contains(ReadText(site / "index.html"), "corvane-menu-11");
        EXPECT_EQ(ReadText(site / "files/report.pdf"), std::string(1 << 20, second ? 'b' : 'a'));
    }
}

// Runs corvane-host with the arguments in a mount namespace of its own, where a file system of 64 KiB is
// mounted at mountPoint first; script runs the program as "$@" (more than once if it likes) and may
// print what it finds. Empty when no such namespace can be had here.
std::optional<RunResult> RunOnSmallFileSystem(const fs::path& mountPoint, const std::string& script,
                                              const std::vector<std::string>& arguments)
{
    if (::access("/usr/bin/unshare", X_OK) != 0) {
        return std::nullopt;
    }
    RunResult run = RunHostUnder({"/usr/bin/unshare", "-rm", "/bin/sh", "-c",
                                  "mount -t tmpfs -o size=64k tmpfs \"$0\" 2>/dev/null || exit 77; " + script,
                                  mountPoint.string()},
                                 arguments);
    if (run.exitCode == 77 || Contains(run.err, "unshare: ")) {
        return std::nullopt;
    }
    return run;
}

// A full disk is named at the file's place in the site, and leaves the folder as it was.
TEST(Publish, AFullDiskNamesTheFileInTheSite)
{
    TempFolder folder;
    const fs::path small = folder / "small";
    fs::create_directories(small);
    const fs::path site = small / "site";
    const std::optional<RunResult> run = RunOnSmallFileSystem(
        small,
        "mkdir \"$0/site\" && echo kept > \"$0/site/notes.txt\" && \"$@\"; status=$?; cd \"$0\" && find . | "
        "sort; exit $status",
        {"publish", site.string()});
    if (!run) {
        GTEST_SKIP() << "no mount namespace for a small file system here";
    }
    EXPECT_EQ(run->exitCode, 1);
    EXPECT_TRUE(Contains(run->err, "corvane-host: " + (site / "font-awesome").string())) << run->err;
    EXPECT_TRUE(Contains(run->err, ": cannot write: No space left on device\n")) << run->err;
    EXPECT_FALSE(Contains(run->err, ".corvane")) << run->err;
    EXPECT_EQ(run->out, ".\n./site\n./site/notes.txt\n");
}

// A publish sub-folder on another file system than the site gets its files by a copy beside them; one
// that does not fit there fails the publish, leaving the earlier page and file and no temporary file.
TEST(Publish, ASubFolderOnAnotherFileSystemTakesItsFilesOrNone)
{
    TempFolder folder;
    const fs::path site = folder / "site";
    const fs::path report = folder / "report.pdf";
    fs::create_directories(site / "files");
    WriteText(report, "small report");
    const std::string description =
        R"({"items": [{"text": "Report", "url": "file://)" + report.string() + R"("}]})";
    WriteText(folder / "menu.json", description);
    const std::string s = site.string();
    const std::optional<RunResult> run = RunOnSmallFileSystem(
        site / "files",
        "\"$@\" >/dev/null; echo \"first $?\"; cksum < \"" + s +
            "/index.html\"; head -c 200000 /dev/zero > \"" + report.string() +
            "\"; \"$@\" >/dev/null; echo \"second $?\"; cksum < \"" + s + "/index.html\"; ls -A \"" + s +
            "/files\"; cat \"" + s + "/files/report.pdf\"",
        {"--project-json", (folder / "menu.json").string(), "--publish-folder", "pdf|files", "publish", s});
    if (!run) {
        GTEST_SKIP() << "no mount namespace for a small file system here";
    }
    const std::string out = run->out;
    const std::size_t second = out.find("second ");
    ASSERT_NE(second, std::string::npos) << out;
    EXPECT_EQ(out.substr(0, out.find('\n')), "first 0") << run->err;
    const std::string pageBefore = out.substr(out.find('\n') + 1, second - out.find('\n') - 1);
    EXPECT_EQ(out.substr(second), "second 1\n" + pageBefore + "report.pdf\nsmall report");
    EXPECT_EQ(run->err, "corvane-host: " + s + "/files/report.pdf: cannot write: No space left on device\n");
}

} // namespace
} // namespace corvane::host::testing

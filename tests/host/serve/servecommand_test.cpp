/*
 * Runs the serve command as a real process and checks over HTTP, in its output and on disk that it
 * follows edits, reports failures and cleans up after itself. A typical test writes a menu
 * description into a TempFolder, starts a ServeProcess with a tmp folder inside it, changes a file
 * that serve follows, and asks for the page with WaitFor until a predicate holds. Stop then sends
 * a signal and returns the exit status. Serve keeps its private folder in that tmp folder, which
 * the tests create first. RawConnection holds event streams and unfinished requests open, and
 * RunHost covers command lines that are refused.
 */
#include "hostprocess.h"
#include "sdk/filedescriptor.h"
#include "serveprocess.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <set>
#include <sstream>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace corvane::host::testing {
namespace {

namespace fs = std::filesystem;

// Builds a description with a single item. The text goes into the JSON unescaped, so it must hold
// no quote or backslash.
std::string Description(const std::string& text)
{
    return R"({"items": [{"text": ")" + text + R"(", "url": "https://example.org/"}]})";
}

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    // The search moves on by one character after a match, so overlapping matches count too: "aa"
    // is found twice in "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// One write in place, as an editor that keeps the file does.
void WriteInPlace(const fs::path& file, const std::string& text)
{
    // Without O_CREAT the file must exist already, and it stays the same file on disk. O_TRUNC
    // empties it before the write, so a reader can catch it empty in between. An empty text just
    // empties it.
    const int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, text.data(), text.size()), ssize_t(text.size()));
    ::close(fd);
}

// A new file renamed over the old one, as most editors save.
void SaveByRename(const fs::path& file, const std::string& text)
{
    // The new file lies in the same folder, so the rename stays within one file system and
    // replaces the old file in one step: a reader sees either the old text or the new one, never a
    // part.
    WriteText(fs::path(file.string() + ".new"), text);
    ASSERT_EQ(std::rename((file.string() + ".new").c_str(), file.c_str()), 0);
}

bool FolderIsEmpty(const fs::path& folder)
{
    return fs::is_empty(folder);
}

TEST(Serve, FollowsEveryKindOfEditWithinASecond)
{
    TempFolder folder;
    const fs::path menu = folder / "menu.json";
    WriteText(menu, Description("First item"));
    fs::create_directories(folder / "tmp");
    ServeProcess serve({"--project-json", menu.string()}, folder / "tmp");
    // A port above 0 shows that serve came up; without one the requests below would have nowhere
    // to go.
    ASSERT_GT(serve.Port(), 0);

    const HttpReply first = serve.Get();
    ASSERT_EQ(first.status, 200);
    EXPECT_TRUE(Has(first.body, "First item"));
    EXPECT_TRUE(Has(first.body, "new EventSource(")) << "the served page reloads itself";
    EXPECT_EQ(first.Header("Cache-Control"), "no-store");

    // Makes a predicate for WaitFor. The text is captured by value because the returned lambda
    // outlives the argument, and a page with a banner over it does not count as showing the text.
    const auto shows = [&](const std::string& text) {
        return [text](const HttpReply& reply) {
            return Has(reply.body, text) && !Has(reply.body, "corvane-serve-banner");
        };
    };
    WriteInPlace(menu, Description("Edited in place"));
    // The predicate is applied again to the reply WaitFor returns, so the test passes only if that
    // very page shows the edit.
    EXPECT_TRUE(shows("Edited in place")(serve.WaitFor(shows("Edited in place"))));

    // Counted just before the save, so the difference belongs to this edit alone. Writing the .new
    // file and renaming it are two changes in the folder, yet they must lead to one publish.
    const std::size_t before = Count(serve.Out(), "republished");
    SaveByRename(menu, Description("Saved by rename"));
    EXPECT_TRUE(shows("Saved by rename")(serve.WaitFor(shows("Saved by rename"))));
    EXPECT_EQ(Count(serve.Out(), "republished"), before + 1) << "a save by rename is one change";

    // A change that cannot be published: the last good page stays, with the message over it.
    WriteInPlace(menu, R"({"items": [)");
    const auto banner = [](const HttpReply& reply) { return Has(reply.body, "corvane-serve-banner"); };
    // Shown once the file has been still for a moment: an editor may be writing it yet.
    const HttpReply broken = serve.WaitFor(banner, std::chrono::seconds(5));
    EXPECT_TRUE(banner(broken));
    // The page under the banner is still the one from the last edit that could be published.
    EXPECT_TRUE(Has(broken.body, "Saved by rename"));
    EXPECT_TRUE(Has(broken.body, menu.string() + ": bad JSON")) << broken.body.substr(0, 2000);
    EXPECT_TRUE(Has(serve.Err(), "corvane-host: " + menu.string() + ": bad JSON")) << serve.Err();

    // Repairing the file is enough to take the banner away; the server needs no restart.
    WriteInPlace(menu, Description("Valid again"));
    EXPECT_TRUE(shows("Valid again")(serve.WaitFor(shows("Valid again"))));
    EXPECT_EQ(serve.Stop(SIGTERM), 0) << serve.Err();
}

TEST(Serve, AFileEmptiedAndWrittenLaterIsNoBadEdit)
{
    // Some editors empty the file and write it a while later. serve reads the empty file in between;
    // that read is tried again before it counts, so no banner flashes and nothing is said.
    TempFolder folder;
    const fs::path menu = folder / "menu.json";
    WriteText(menu, Description("First"));
    fs::create_directories(folder / "tmp");
    ServeProcess serve({"--project-json", menu.string()}, folder / "tmp");
    ASSERT_GT(serve.Port(), 0);
    // The stream is opened before the file is touched, and the wait for the first event makes sure
    // that serve has registered it. Later publishes then show up on it as further numbers.
    RawConnection stream(serve.Port());
    stream.Send(GetRequest(serve.Port(), "/.corvane-serve/events"));
    stream.ReadUntil([](const std::string& got) { return Has(got, "data: 1\n\n"); });

    // serve's read of the file shows as a close of it without a write.
    const sdk::FileDescriptor reads(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    // WriteInPlace opens the file for writing, so its own close is not reported here. What wakes
    // the poll below is a reader closing the file. The watch has to be in place before the file is
    // emptied, or serve's read could be missed.
    ASSERT_GE(::inotify_add_watch(reads.Get(), menu.c_str(), IN_CLOSE_NOWRITE), 0);
    const auto emptied = std::chrono::steady_clock::now();
    WriteInPlace(menu, "");
    pollfd wanted{reads.Get(), POLLIN, 0};
    // Writing the second text only after serve has read the empty file makes the failed read
    // certain rather than a matter of luck.
    ASSERT_EQ(::poll(&wanted, 1, 5000), 1) << "serve did not read the emptied file";
    WriteInPlace(menu, Description("Second"));
    const auto written = std::chrono::steady_clock::now();

    const auto second = [](const HttpReply& reply) {
        return Has(reply.body, "Second") && !Has(reply.body, "corvane-serve-banner");
    };
    EXPECT_TRUE(second(serve.WaitFor(second, std::chrono::seconds(5))));
    // The span runs from before the emptying to after the write, so it can only overstate how long
    // the file was empty. On a machine too slow for this the checks below would prove nothing, so
    // they are skipped rather than failed.
    if (written - emptied > std::chrono::milliseconds(250)) {
        GTEST_SKIP() << "the machine took longer to write the file than serve waits for a file to settle";
    }
    EXPECT_FALSE(Has(serve.Err(), "bad JSON")) << serve.Err();
    // Had the failed read been published as a banner, it would have used up a number and the
    // written file would have come later in the sequence.
    const std::string events =
        stream.ReadUntil([](const std::string& got) { return Has(got, "data: 2\n\n"); });
    EXPECT_FALSE(Has(events, "data: 3")) << "one publish, of the written file: " << events;
    EXPECT_EQ(serve.Stop(SIGTERM), 0);
}

TEST(Serve, AddsTheMenuToEveryPageOfASite)
{
    // Pages at three depths; the menu links a page of the site and a file it publishes.
    TempFolder folder;
    const fs::path site = folder / "site";
    fs::create_directories(site / "a" / "b");
    const auto page = [](const std::string& text) {
        return "<!DOCTYPE html>\n<html>\n<head>\n<title>" + text + "</title>\n</head>\n<body>\n<p>" + text +
               "</p>\n</body>\n</html>\n";
    };
    WriteText(site / "index.html", page("Home"));
    WriteText(site / "a" / "index.html", page("One down"));
    WriteText(site / "a" / "b" / "page.html", page("Two down"));
    WriteText(folder / "report.pdf", "%PDF-1.4");
    const fs::path menu = folder / "menu.json";
    // The first item links a page of the site, the second a file outside it that serve has to
    // offer itself.
    const auto description = [&](const std::string& text) {
        return R"({"items": [{"text": ")" + text +
               R"(", "url": "./a/index.html"}, {"text": "Report", "url": "file://)" +
               (folder / "report.pdf").string() + R"("}]})";
    };
    WriteText(menu, description("First"));
    fs::create_directories(folder / "tmp");
    ServeProcess serve({"--project-json", menu.string(), "serve", "--port", "0", "--site", site.string()},
                       folder / "tmp");
    ASSERT_GT(serve.Port(), 0) << serve.Error();
    EXPECT_TRUE(Has(serve.Out(), "Ctrl+C stops")) << serve.Out();

    for (const auto& [target, text] : std::vector<std::pair<std::string, std::string>>{
             {"/", "Home"}, {"/a/", "One down"}, {"/a/b/page.html", "Two down"}}) {
        SCOPED_TRACE(target);
        const std::string served = serve.Get(target).body;
        EXPECT_TRUE(Has(served, "<p>" + text + "</p>"));
        // The address starts at the root, so the same link works for pages at different depths.
        EXPECT_LT(served.find("<head>"), served.find("<link rel=\"stylesheet\" href=\"/font-awesome/"));
        EXPECT_LT(served.find("<body>"), served.find("<nav"));
        EXPECT_LT(served.find("</nav>"), served.find("<p>" + text));
        // The description says "./a/index.html". Left relative, that link would lead from
        // /a/b/page.html to /a/b/a/index.html, so it is served as /a/index.html; the published
        // file gets a root address in the same way.
        EXPECT_TRUE(Has(served, "href=\"/a/index.html\"") && Has(served, "href=\"/files/report.pdf\""));
        EXPECT_TRUE(Has(served, "new EventSource("));
    }
    EXPECT_EQ(serve.Get("/files/report.pdf").body, "%PDF-1.4");
    EXPECT_EQ(serve.Get("/font-awesome/css/font-awesome.min.css").status, 200);
    // The port is right but the host name is not serve's own, and that alone is enough for a 403.
    EXPECT_EQ(
        HttpRequest(serve.Port(), "GET", "/", {{"Host", "attacker.example:" + std::to_string(serve.Port())}})
            .status,
        403);
    // The menu is added to what is sent, not to the files on disk.
    EXPECT_EQ(ReadText(site / "index.html"), page("Home")) << "the site's files stay as they are";

    // An edit of a page deep down, and one of the menu, each reach every page.
    SaveByRename(site / "a" / "b" / "page.html", page("Edited"));
    const auto edited = [](const HttpReply& reply) { return Has(reply.body, "<p>Edited</p>"); };
    EXPECT_TRUE(edited(serve.WaitFor(edited, std::chrono::seconds(5), "/a/b/page.html")));
    const auto named = [&] {
        return Has(serve.Out(), (site / "a" / "b" / "page.html").string() + " changed");
    };
    // The line in the output may arrive later than the page itself, so it is awaited for up to 500
    // times 10 ms, about 5 seconds.
    for (int i = 0; i < 500 && !named(); ++i) {
        ::usleep(10000);
    }
    EXPECT_TRUE(named()) << "the changed file is named: " << serve.Out();
    WriteInPlace(menu, description("Second"));
    // The menu is part of the top page and of the deep one, so its edit has to show on both.
    for (const std::string target : {"/", "/a/b/page.html"}) {
        const auto second = [](const HttpReply& reply) { return Has(reply.body, ">Second<"); };
        EXPECT_TRUE(second(serve.WaitFor(second, std::chrono::seconds(5), target))) << target;
    }
    EXPECT_TRUE(Has(serve.Out(), menu.string() + " changed")) << serve.Out();
    EXPECT_EQ(serve.Stop(SIGTERM), 0) << serve.Err();
}

TEST(Serve, SaysSoLoudlyWhenBoundToAnotherAddress)
{
    TempFolder folder;
    fs::create_directories(folder / "tmp");
    // On Linux the whole 127 block is loopback, so this second address can be bound without
    // setting up an interface. Port 0 leaves the choice of a free port to the system.
    ServeProcess serve({"serve", "--port", "0", "--bind", "127.0.0.2"}, folder / "tmp");
    ASSERT_GT(serve.Port(), 0) << serve.Error();
    EXPECT_EQ(serve.Host(), "127.0.0.2");
    EXPECT_TRUE(Has(serve.Err(), "warning: listening on 127.0.0.2")) << serve.Err();
    // The Host header check has to follow the bound address, or serve would refuse requests to
    // itself.
    EXPECT_EQ(serve.Get().status, 200) << "Host 127.0.0.2:PORT is its own";
    EXPECT_EQ(serve.Stop(SIGTERM), 0);
}

TEST(Serve, AMissingModuleKeepsTheLastGoodPage)
{
    TempFolder folder;
    const fs::path menu = folder / "menu.json";
    const fs::path module = folder / "CorvaneMenu.uvtx";
    // A copy is used because the test moves the module away, which must not disturb the built one
    // that other tests load.
    fs::copy_file(CORVANE_MODULE_FILE, module);
    WriteText(menu, Description("Loaded"));
    fs::create_directories(folder / "tmp");
    ServeProcess serve({"--module", module.string(), "--project-json", menu.string()}, folder / "tmp");
    ASSERT_TRUE(Has(serve.Get().body, "Loaded"));

    // The module goes first and the menu is edited after it, so the publish that this edit starts
    // finds no module.
    fs::rename(module, folder / "aside.uvtx");
    WriteInPlace(menu, Description("Needs the module"));
    const auto banner = [](const HttpReply& reply) { return Has(reply.body, "corvane-serve-banner"); };
    const HttpReply missing = serve.WaitFor(banner, std::chrono::seconds(5));
    // The banner names the missing module, and the page under it still shows the menu published
    // before.
    EXPECT_TRUE(Has(missing.body, module.string())) << missing.body.substr(0, 2000);
    EXPECT_TRUE(Has(missing.body, "Loaded"));

    fs::rename(folder / "aside.uvtx", module);
    // The edit after the module's return starts a new publish, which has to load it again without
    // a restart.
    WriteInPlace(menu, Description("Back again"));
    const auto back = [&](const HttpReply& reply) { return Has(reply.body, "Back again") && !banner(reply); };
    EXPECT_TRUE(back(serve.WaitFor(back)));
    EXPECT_EQ(serve.Stop(SIGTERM), 0);
}

TEST(Serve, ALinkedFileIsNamedAsPublishNamesItAndWatched)
{
    TempFolder folder;
    const fs::path menu = folder / "menu.json";
    const fs::path report = folder / "files" / "report.pdf";
    WriteText(menu, R"({"items": [{"text": "Report", "url": "file://)" + report.string() + R"("}]})");
    const RunResult publish =
        RunHost({"--project-json", menu.string(), "publish", (folder / "site").string()});
    // Nothing has created the files folder yet, so the linked report is missing. Publish reports
    // that with status 3, not with the 1 that refused command lines give.
    ASSERT_EQ(publish.exitCode, 3) << publish.err;

    fs::create_directories(folder / "tmp");
    ServeProcess serve({"--project-json", menu.string()}, folder / "tmp");
    // Serve has to repeat publish's message word for word, so the expected text is taken from the
    // run above instead of being written out here.
    EXPECT_TRUE(Has(serve.Err(), publish.err)) << serve.Err();
    const HttpReply page = serve.Get();
    EXPECT_TRUE(Has(page.body, "Report"));
    EXPECT_TRUE(Has(page.body, "corvane-serve-banner")) << "the missing file is named on the page";

    // The file appears in a folder that did not exist: the page is published again without the banner.
    fs::create_directories(report.parent_path());
    // The description is not touched. Only a watch that covers a file whose folder did not exist
    // at the start can bring the new publish about.
    WriteText(report, "%PDF-1.4");
    const auto complete = [](const HttpReply& reply) {
        return reply.status == 200 && !Has(reply.body, "corvane-serve-banner");
    };
    EXPECT_TRUE(complete(serve.WaitFor(complete)));
    EXPECT_EQ(serve.Get("/files/report.pdf").body, "%PDF-1.4");
    EXPECT_EQ(serve.Stop(SIGTERM), 0);
}

TEST(Serve, FollowsTheSiteStructure)
{
    // The smart link to the next page takes that page's address from the site structure.
    TempFolder folder;
    const fs::path menu = folder / "menu.json";
    const fs::path site = folder / "site.xml";
    WriteText(menu, R"({"items": [{"text": "Onward", "url": "smartlink://next"}]})");
    // Varies just the address of the second page. Home is marked as the current page, so "next"
    // means the entry after it, and the menu's link must carry that entry's address.
    const auto structure = [](const std::string& next) {
        return R"(<site><page name="Home" url="./index.html" current_page="true"/><page name="Next" url="./)" +
               next + R"("/></site>)";
    };
    WriteText(site, structure("first.html"));
    fs::create_directories(folder / "tmp");
    ServeProcess serve({"--project-json", menu.string(), "--site-structure", site.string()}, folder / "tmp");
    EXPECT_TRUE(Has(serve.Get().body, "href=\"./first.html\""));
    // The menu file stays as it is, so the new address can reach the page only if serve follows
    // the structure file too.
    SaveByRename(site, structure("second.html"));
    const auto moved = [](const HttpReply& reply) { return Has(reply.body, "href=\"./second.html\""); };
    EXPECT_TRUE(moved(serve.WaitFor(moved)));
    EXPECT_EQ(serve.Stop(SIGTERM), 0);
}

TEST(Serve, FollowsTheIconFontLibrary)
{
    TempFolder folder;
    const fs::path menu = folder / "menu.json";
    WriteText(menu, R"({"iconFontName": "Material Icons"})");
    // The font's folder exists but is empty, so the first publish fails for want of a .ttf file.
    fs::create_directories(folder / "library" / "Material Icons");
    fs::create_directories(folder / "tmp");
    ServeProcess serve({"--project-json", menu.string(), "--font-library", (folder / "library").string()},
                       folder / "tmp");
    // Nothing could be published yet: the server says why.
    const HttpReply waiting = serve.Get();
    // Although there is no good page to fall back on, the server answers with a page that gives
    // the reason, so that an open browser has something to show.
    EXPECT_EQ(waiting.status, 200);
    EXPECT_TRUE(Has(waiting.body, "has no .ttf file")) << waiting.body.substr(0, 1000);
    EXPECT_EQ(serve.Get("/fonts/").status, 404);

    // Neither the menu nor the options change: the font file's arrival in the library is what has
    // to start the publish.
    fs::copy_file(fs::path(CORVANE_FONT_LIBRARY) / "Material Icons" / "MaterialIcons-Regular.ttf",
                  folder / "library" / "Material Icons" / "MaterialIcons-Regular.ttf");
    const auto published = [](const HttpReply& reply) {
        return Has(reply.body, "MaterialIcons-Regular.ttf");
    };
    EXPECT_TRUE(published(serve.WaitFor(published)));
    // The space in the folder name is escaped in the request and must be decoded to find the file.
    EXPECT_EQ(serve.Get("/fonts/Material%20Icons/MaterialIcons-Regular.ttf").status, 200);
    EXPECT_EQ(serve.Stop(SIGINT), 0);
}

TEST(Serve, StopSignalsEndItAndRemoveTheFolder)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        TempFolder folder;
        WriteText(folder / "menu.json", Description("Home"));
        fs::create_directories(folder / "tmp");
        ServeProcess serve({"--project-json", (folder / "menu.json").string()}, folder / "tmp");
        ASSERT_EQ(serve.Get().status, 200);
        // Shows that the private folder was there while serve ran; without this the check after
        // the stop could pass with nothing ever created.
        EXPECT_FALSE(FolderIsEmpty(folder / "tmp"));
        EXPECT_EQ(serve.Stop(signal), 0) << serve.Err();
        EXPECT_TRUE(FolderIsEmpty(folder / "tmp")) << "the private folder is gone";
        // The status stays 0 when no reply comes, which is what a closed port leads to.
        EXPECT_EQ(serve.Get().status, 0) << "nothing listens any more";
    }
}

TEST(Serve, StopSignalsEndItWhateverTheClientsDo)
{
    // Open pages hold event streams and slow clients hold half-sent requests; pages are still served,
    // and a stop signal still ends serve.
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        TempFolder folder;
        WriteText(folder / "menu.json", Description("Home"));
        fs::create_directories(folder / "tmp");
        ServeProcess serve({"--project-json", (folder / "menu.json").string()}, folder / "tmp");
        // The connections stay in this list until the end of the round, so they are still open
        // when the signal arrives. Closing them earlier would take away what the test is about.
        std::vector<std::unique_ptr<RawConnection>> held;
        // Twenty rounds hold 40 connections: 20 event streams and 20 requests that break off
        // inside the Host header and are never completed.
        for (int i = 0; i < 20; ++i) {
            held.push_back(std::make_unique<RawConnection>(serve.Port()));
            held.back()->Send(GetRequest(serve.Port(), "/.corvane-serve/events"));
            held.push_back(std::make_unique<RawConnection>(serve.Port()));
            held.back()->Send("GET / HTTP/1.1\r\nHost: 127.0.0.1:");
        }
        // A server that handled one connection at a time would hang here, behind the first one
        // held.
        EXPECT_TRUE(Has(serve.Get().body, "Home"));
        EXPECT_EQ(serve.Stop(signal), 0) << serve.Err();
        EXPECT_TRUE(FolderIsEmpty(folder / "tmp")) << "the private folder is gone";
    }
}

TEST(Serve, AFolderLeftByAKilledServeIsRemovedByTheNext)
{
    TempFolder folder;
    WriteText(folder / "menu.json", Description("Home"));
    const fs::path tmp = folder / "tmp";
    fs::create_directories(tmp);
    // Folders that are not a serve's that has ended stay: one of a process that runs, other names.
    const std::vector<std::string> kept = {"corvane-serve-" + std::to_string(::getpid()) + "-running",
                                           "corvane-serve-notapid", "corvane-serve-XyZ123", "other"};
    for (const std::string& name : kept) {
        fs::create_directories(tmp / name);
    }
    // Lists what is in the tmp folder apart from the names planted above, which leaves the folders
    // made by serve itself.
    const auto serveFolders = [&] {
        std::set<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(tmp)) {
            names.insert(entry.path().filename().string());
        }
        for (const std::string& name : kept) {
            names.erase(name);
        }
        return names;
    };

    // Declared outside the block because the name is needed after the first server is gone, to
    // compare with what the second leaves.
    std::set<std::string> killed;
    {
        ServeProcess first({"--project-json", (folder / "menu.json").string()}, tmp);
        ASSERT_EQ(first.Get().status, 200);
        // SIGKILL cannot be caught, so no cleanup runs. The status follows the shell's convention
        // of 128 plus the signal number, here 128 + 9 = 137.
        EXPECT_EQ(first.Stop(SIGKILL), 128 + SIGKILL);
        killed = serveFolders();
        ASSERT_EQ(killed.size(), 1u) << "a killed serve cannot remove its folder";
        EXPECT_EQ(killed.begin()->rfind("corvane-serve-", 0), 0u);
    }
    ServeProcess second({"--project-json", (folder / "menu.json").string()}, tmp);
    ASSERT_EQ(second.Get().status, 200);
    const std::set<std::string> now = serveFolders();
    // One folder remains, and the next check shows that it is not the killed server's, so it is
    // the one the second server uses.
    EXPECT_EQ(now.size(), 1u);
    EXPECT_EQ(now.count(*killed.begin()), 0u) << "the killed serve's folder is gone";
    for (const std::string& name : kept) {
        EXPECT_TRUE(fs::exists(tmp / name)) << name;
    }
    EXPECT_EQ(second.Stop(SIGTERM), 0);
}

// The processor time the process has used so far, in clock ticks, all its threads together.
long ProcessorTicks(int pid)
{
    // The process must still be there, as its stat file goes away with it.
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The fields after the program's name, which is in parentheses: utime and stime are the 12th and 13th.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    // The program's name may itself hold spaces or parentheses, so counting starts after the last
    // ")" and the space behind it. In "42 (a b) S 1 ..." the first field read is "S"; the loop
    // stops after field 13 and adds up the last two.
    for (int i = 1; i <= 13 && fields >> field; ++i) {
        if (i >= 12) {
            ticks += std::stol(field);
        }
    }
    return ticks;
}

TEST(Serve, AnIdleServeUsesNoProcessor)
{
    // With a page open (its event stream held) and nothing changing, serve waits without working.
    TempFolder folder;
    WriteText(folder / "menu.json", Description("Home"));
    fs::create_directories(folder / "tmp");
    ServeProcess serve({"--project-json", (folder / "menu.json").string()}, folder / "tmp");
    RawConnection stream(serve.Port());
    stream.Send(GetRequest(serve.Port(), "/.corvane-serve/events"));
    // Waits until the stream is really set up, so that the work of starting it is not counted as
    // idle time.
    stream.ReadUntil([](const std::string& got) { return Has(got, "data: 1\n\n"); });
    ASSERT_EQ(serve.Get().status, 200);
    // Taken after a full reply, so that starting up and the first publish lie before the
    // measurement.
    const long before = ProcessorTicks(serve.Pid());
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const long used = ProcessorTicks(serve.Pid()) - before;
    // Ticks are turned into milliseconds. At 100 ticks a second, 2 ticks make 20 ms and pass,
    // while 3 make 30 ms and fail.
    EXPECT_LE(used * 1000 / ::sysconf(_SC_CLK_TCK), 20) << "ms of processor time in a second of waiting";
    EXPECT_EQ(serve.Stop(SIGTERM), 0);
}

TEST(Serve, KeepsPublishingWhileAFileKeepsChanging)
{
    // A file saved every 20 ms never goes quiet; the page still follows it.
    TempFolder folder;
    const fs::path menu = folder / "menu.json";
    WriteText(menu, Description("Version 0"));
    fs::create_directories(folder / "tmp");
    ServeProcess serve({"--project-json", menu.string()}, folder / "tmp");
    ASSERT_EQ(serve.Get().status, 200);
    // Both values are shared between the two threads, hence atomic: the test clears writing to end
    // the loop early, and the writer reports its last version in written.
    std::atomic<bool> writing{true};
    std::atomic<int> written{0};
    std::thread writer([&] {
        // 500 versions at least 20 ms apart take 10 seconds or more, twice as long as the wait
        // below, so the writer is still busy even when that wait runs to its end.
        for (int i = 1; i <= 500 && writing; ++i) {
            WriteInPlace(menu, Description("Version " + std::to_string(i)));
            written = i;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    // A version that was saved after the first of this round of changes is shown while they go on.
    const auto followed = [&](const HttpReply& reply) {
        return !Has(reply.body, "Version 0\"") && Has(reply.body, "Version ");
    };
    const HttpReply shown = serve.WaitFor(followed, std::chrono::seconds(5));
    // Read before the writer is told to stop; afterwards a count below 500 would say nothing about
    // when the page was shown.
    const bool stillWriting = written < 500;
    writing = false;
    // The writer uses local variables by reference, and destroying a thread that was not joined
    // would end the whole test program.
    writer.join();
    EXPECT_TRUE(followed(shown));
    EXPECT_TRUE(stillWriting) << "published only once the changes stopped";
    EXPECT_EQ(serve.Stop(SIGTERM), 0);
}

// Whether something listens on 127.0.0.1:port.
bool Listening(int port)
{
    // The probe connects when it is constructed and closes again at the end of the function.
    RawConnection probe(port);
    return probe.Connected();
}

TEST(Serve, ListensOn8000UnlessAPortIsAsked)
{
    // Only a port taken by someone else moves it on, to the first free one above. Another test may hold
    // 8000 for a moment: then serve is asked again.
    TempFolder folder;
    fs::create_directories(folder / "tmp");
    bool held = false;
    // Tries up to five times and stops at the first attempt that explains the port serve took.
    for (int attempt = 0; attempt < 5 && !held; ++attempt) {
        ServeProcess serve({"serve"}, folder / "tmp");
        ASSERT_GT(serve.Port(), 0);
        EXPECT_GE(serve.Port(), 8000);
        EXPECT_LT(serve.Port(), 8100);
        // Either serve got 8000, or something else is listening there now and serve was right to
        // move on. If the other holder has left in the meantime neither is true, and the next
        // attempt decides.
        held = serve.Port() == 8000 || Listening(8000);
        EXPECT_EQ(serve.Stop(SIGTERM), 0);
    }
    EXPECT_TRUE(held) << "8000 was free, and serve took another port";
}

TEST(Serve, OpenHandsTheAddressToTheOpener)
{
    TempFolder folder;
    const fs::path opener = folder / "opener";
    // The script stores its first argument in a file beside itself, named after its own path with
    // .called added. printf '%s' writes no line end, so the content can be compared with the
    // address directly.
    WriteText(opener, "#!/bin/sh\nprintf '%s' \"$1\" > \"$0.called\"\n");
    // The file is written as plain text and needs the execute permission to be run as a program.
    fs::permissions(opener, fs::perms::owner_all);
    fs::create_directories(folder / "tmp");
    ServeProcess serve({"serve", "--port", "0", "--open"}, folder / "tmp",
                       {"CORVANE_OPENER=" + opener.string()});
    const fs::path called = opener.string() + ".called";
    // The opener is a separate process that may finish after serve is up, so its file is awaited
    // for up to about 5 seconds.
    for (int i = 0; i < 500 && ReadText(called).empty(); ++i) {
        ::usleep(10000);
    }
    EXPECT_EQ(ReadText(called), serve.Address());
    EXPECT_EQ(serve.Stop(SIGTERM), 0);
}

// A listening socket on a port of the system's choosing, held for the test.
class TakenPort
{
public:
    TakenPort() : fd_(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The port in the address is 0, so bind lets the system choose a free one, and getsockname
        // writes the chosen port back into the same structure.
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(fd_, 1) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            // The ASSERT macros return from the function they stand in, which a constructor does
            // not allow, so the failure is recorded and the constructor runs on.
            ADD_FAILURE() << "cannot take a port";
        }
        port_ = ntohs(address.sin_port);
    }
    ~TakenPort() { ::close(fd_); }
    int Port() const { return port_; }

private:
    int fd_;
    int port_ = 0;
};

TEST(Serve, RefusesWhatItCannotServe)
{
    // Has to outlive the loop: the port counts as in use only while this socket is open.
    TakenPort taken;
    struct Case
    {
        const char* name;
        std::vector<std::string> arguments;
        // A part of the expected message. It is a string, not a plain pointer, because the first
        // case puts it together from the port number.
        std::string message;
    };
    // The port 65536 is one above the largest that exists. The cases for other commands place the
    // options before and after the command, and both orders must be refused alike.
    const Case cases[] = {
        {"port in use",
         {"serve", "--port", std::to_string(taken.Port())},
         "cannot listen on 127.0.0.1:" + std::to_string(taken.Port())},
        {"port out of range", {"serve", "--port", "65536"}, "--port wants a port number from 1 to 65535"},
        {"port for another command",
         {"html", "--port", "8000"},
         "--port, --open, --site and --bind are for the serve command"},
        {"open for another command",
         {"--open", "publish", "site"},
         "--port, --open, --site and --bind are for the serve command"},
        {"site for another command",
         {"--site", ".", "publish", "site"},
         "--port, --open, --site and --bind are for the serve command"},
        {"no site folder", {"serve", "--site", "/nonexistent/site"}, "--site wants a folder"},
        {"not an address", {"serve", "--bind", "example.org"}, "--bind wants an IPv4 address"},
        {"description on standard input",
         {"--project-json", "-", "serve"},
         "wants a file, not standard input"},
        {"an argument", {"serve", "extra"}, "usage: corvane-host [OPTIONS] serve [--port N] [--open]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Valid JSON is on standard input in each case, so the refusal of "-" is about where the
        // description comes from and not about its content.
        const RunResult run = RunHost(c.arguments, "{}");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(Has(run.err, c.message)) << run.err;
        // The message goes to the error output alone, so a script that reads standard output gets
        // nothing it could take for an address.
        EXPECT_EQ(run.out, "");
    }
}

} // namespace
} // namespace corvane::host::testing

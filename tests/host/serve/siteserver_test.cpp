/*
 * Runs a real SiteServer inside the test process, on a loopback port, and checks what comes back
 * over the socket. The fixture builds a folder tree, then shows, binds and starts a server on it;
 * tests that need other limits replace that server through the same helper. Single exchanges go
 * through HttpRequest, while RawConnection is used where the exact bytes, their timing or the
 * closing of the connection matter, and its raw input is cut into replies by the parser here.
 * Publishes are numbered from 1 by calls to Show, and the event stream tests rely on that count.
 */
#include "host/common/hosterror.h"
#include "host/serve/siteserver.h"
#include "hostprocess.h"
#include "sdk/filedescriptor.h"
#include "serveprocess.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <fcntl.h>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace corvane::host::testing {
namespace {

namespace fs = std::filesystem;

// An empty part is found in any text, which is how a case with the body "" accepts whatever the
// server sends.
bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Counts overlapping matches too, since the search resumes one character after the last hit: "aa"
// is found twice in "aaa".
std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// The replies in what a connection received, one after another: status and body, for replies with a
// length.
std::vector<std::pair<int, std::string>> Replies(const std::string& received)
{
    std::vector<std::pair<int, std::string>> replies;
    std::size_t at = 0;
    while (at < received.size()) {
        const std::size_t end = received.find("\r\n\r\n", at);
        // An unfinished head, or bytes that do not begin a status line, end the parse; the replies
        // found before them are kept.
        if (end == std::string::npos || received.compare(at, 9, "HTTP/1.1 ") != 0) {
            break;
        }
        const std::string head = received.substr(at, end - at);
        // The name is matched in this exact spelling, and 16 is its length with the colon and the
        // space. A head without it counts as a reply with no body.
        const std::size_t length = head.find("Content-Length: ");
        const std::size_t size = length == std::string::npos ? 0 : std::stoul(head.substr(length + 16));
        // A body still on its way is not counted. With the head ending at 100 and a length of 17,
        // the reply is whole only once 121 bytes are there.
        if (end + 4 + size > received.size()) {
            break;
        }
        // The status is the three digits after the nine characters of "HTTP/1.1 ".
        replies.emplace_back(std::stoi(head.substr(9, 3)), received.substr(end + 4, size));
        at = end + 4 + size;
    }
    return replies;
}

// Parses everything received from the start on each call, so it can serve as the condition of
// ReadUntil while the text grows.
bool HasReplies(const std::string& received, std::size_t count)
{
    return Replies(received).size() >= count;
}

// A published folder beside a folder of secrets, with symbolic links that lead out of it.
class SiteServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        site_ = folder_ / "site";
        fs::create_directories(site_ / "sub");
        fs::create_directories(folder_ / "outside");
        // The closing body tag is in upper case on purpose: the server has to find it in any case
        // and send it on as it was written.
        WriteText(site_ / "index.html", "<html><body><p>home</p></BODY></html>");
        WriteText(site_ / "style.css", "p { color: red; }");
        WriteText(site_ / "sub" / "index.html", "<p>sub</p>");
        WriteText(site_ / "a b.txt", "spaced");
        fs::create_directories(site_ / ".git");
        WriteText(site_ / ".git" / "config", "[remote]");
        WriteText(site_ / ".corvane-published", "hashes");
        WriteText(folder_ / "outside" / "secret.txt", "secret");
        // The targets exist and can be read, so a refusal of these links comes from where they
        // lead and not from a missing file.
        fs::create_symlink(folder_ / "outside" / "secret.txt", site_ / "secret.txt");
        fs::create_symlink(folder_ / "outside", site_ / "outside");
        StartServer(SiteServer::Limits{});
    }

    // Show comes before Start, so the first connection already finds publish 1. The port changes
    // with every call; anything built from port_ or Host() must be made afterwards.
    void StartServer(const SiteServer::Limits& limits)
    {
        // The old server is gone before the new one is made; the assignment alone would build the
        // second while the first still ran.
        server_.reset();
        server_ = std::make_unique<SiteServer>(limits);
        server_->Show(site_, {});
        // Port 0 leaves the choice to the system, so tests running side by side do not meet on one
        // port.
        port_ = server_->Bind(0);
        server_->Start();
    }

    std::string Host() const { return "127.0.0.1:" + std::to_string(port_); }

    // Declared before server_, and so destroyed after it: the folder outlives the server that
    // reads from it.
    TempFolder folder_;
    fs::path site_;
    std::unique_ptr<SiteServer> server_;
    int port_ = 0;
};

TEST_F(SiteServerTest, ServesOnlyTheFolder)
{
    struct Case
    {
        const char* method;
        const char* target;
        int status;
        const char* body; // a part of it, or "" for any
    };
    // A path that climbs is refused even where it would end inside the folder:
    // "/sub/%2e%2e/index.html" is 403, not the home page. "%5c" decodes to a backslash, which is
    // an ordinary character in a file name here, so that name is merely not found. A folder asked
    // for without its slash is redirected, so that relative links in its page resolve below it.
    const Case cases[] = {
        {"GET", "/", 200, "home"},
        {"GET", "/index.html", 200, "home"},
        {"GET", "/style.css", 200, "color: red"},
        {"GET", "/a%20b.txt", 200, "spaced"},
        {"GET", "/sub/", 200, "sub"},
        {"GET", "/./sub//index.html", 200, "sub"},
        {"GET", "/sub", 301, ""},
        {"GET", "/missing.html", 404, ""},
        {"GET", "/style.css/x", 404, ""},
        // Out of the folder: climbing, climbing in disguise, and links.
        {"GET", "/../outside/secret.txt", 403, ""},
        {"GET", "/sub/../../outside/secret.txt", 403, ""},
        {"GET", "/%2e%2e/outside/secret.txt", 403, ""},
        {"GET", "/%2E%2E%2Foutside%2Fsecret.txt", 403, ""},
        {"GET", "/sub/%2e%2e/index.html", 403, ""},
        {"GET", "/..%5coutside%5csecret.txt", 404, ""},
        {"GET", "/secret.txt", 403, ""},
        {"GET", "/outside/secret.txt", 403, ""},
        {"GET", "/index.html%00.css", 403, ""},
        // Hidden files and folders are no part of the site a browser sees.
        {"GET", "/.git/config", 404, ""},
        {"GET", "/sub/.env", 404, ""},
        {"GET", "/.corvane-published", 404, ""},
        // Nothing but GET and HEAD.
        {"HEAD", "/", 200, ""},
        {"POST", "/", 405, ""},
        {"PUT", "/index.html", 405, ""},
        {"DELETE", "/index.html", 405, ""},
        {"OPTIONS", "/", 405, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.target);
        const HttpReply reply = HttpRequest(port_, c.method, c.target);
        EXPECT_EQ(reply.status, c.status);
        EXPECT_TRUE(Has(reply.body, c.body)) << reply.body;
        // Holds for refusals as well, so an error text that repeated the target "/secret.txt"
        // would fail here.
        EXPECT_FALSE(Has(reply.body, "secret"));
        // Checked on errors and redirects too, not only on files: a browser that kept any of them
        // could show an old state after a publish.
        EXPECT_EQ(reply.Header("Cache-Control"), "no-store");
    }
    EXPECT_EQ(HttpRequest(port_, "GET", "/sub").Header("Location"), "/sub/");
    EXPECT_EQ(HttpRequest(port_, "POST", "/").Header("Allow"), "GET, HEAD");
    EXPECT_EQ(HttpRequest(port_, "HEAD", "/style.css").body, "");
}

TEST_F(SiteServerTest, PagesAloneGetTheScriptAndTheBanner)
{
    // EventSource is the browser interface for event streams; its name in a body marks the reload
    // script.
    EXPECT_TRUE(Has(HttpRequest(port_, "GET", "/").body, "EventSource"));
    EXPECT_TRUE(Has(HttpRequest(port_, "GET", "/sub/").body, "EventSource"));
    EXPECT_EQ(HttpRequest(port_, "GET", "/style.css").body, "p { color: red; }");
    EXPECT_EQ(HttpRequest(port_, "GET", "/style.css").Header("Content-Type"), "text/css; charset=utf-8");
    EXPECT_EQ(ReadText(site_ / "index.html"), "<html><body><p>home</p></BODY></html>") << "the file is kept";

    // The second argument holds the messages for the banner. They are plain text, so <, > and &
    // must arrive escaped.
    server_->Show(site_, {"menu.json: bad <JSON> & more"});
    const std::string page = HttpRequest(port_, "GET", "/").body;
    EXPECT_TRUE(Has(page, "menu.json: bad &lt;JSON&gt; &amp; more"));
    // A missing banner fails this as well: find then gives npos, the largest value there is.
    EXPECT_LT(page.find("corvane-serve-banner"), page.find("</BODY>"));

    // With no folder to show, the root still answers with a page that carries the message, while
    // any file is 404.
    server_->Show({}, {"nothing yet"});
    EXPECT_TRUE(Has(HttpRequest(port_, "GET", "/").body, "nothing yet"));
    EXPECT_EQ(HttpRequest(port_, "GET", "/style.css").status, 404);
}

TEST_F(SiteServerTest, EventsTellOfEveryShow)
{
    // The stream names the publish of the moment at once, and the next one as soon as it is shown.
    std::string received;
    // Show runs on a second thread because Get below blocks this one. The delay lets the stream
    // open while publish 1 is current; a stream opened later would begin with 2 and the comparison
    // would fail.
    std::thread show([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        server_->Show(site_, {});
    });
    httplib::Client client("127.0.0.1", port_);
    // Five seconds without data end the request, so a lost event fails the test instead of hanging
    // it.
    client.set_read_timeout(5);
    // The stream has no end of its own. Returning false from the receiver is what makes the client
    // drop it, once the second event is complete.
    client.Get("/.corvane-serve/events", [&](const char* data, std::size_t length) {
        received.append(data, length);
        return !Has(received, "data: 2\n\n");
    });
    // A thread must be joined before it is destroyed, or the program is terminated.
    show.join();
    EXPECT_EQ(received, "event: reload\ndata: 1\n\nevent: reload\ndata: 2\n\n");
}

TEST_F(SiteServerTest, AnswersOnlyToItsOwnNames)
{
    // A page of another site whose name leads to 127.0.0.1 sends its own name as the Host.
    const std::string port = std::to_string(port_);
    struct Case
    {
        std::string host;
        int status;
    };
    const Case cases[] = {
        {"127.0.0.1:" + port, 200}, {"localhost:" + port, 200},
        {"LocalHost:" + port, 200}, {"attacker.example:" + port, 403},
        {"attacker.example", 403},  {"127.0.0.1", 403},
        {"localhost", 403},         {"127.0.0.1:" + port + ".attacker.example", 403},
        {"127.0.0.1:1", 403},       {"", 403},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        // A page with the script added, a plain file and a script of the server's own: the check
        // on the name must come before all three.
        for (const char* target : {"/", "/style.css", "/.corvane-serve/worker.js"}) {
            const HttpReply reply = HttpRequest(port_, "GET", target, {{"Host", c.host}});
            EXPECT_EQ(reply.status, c.status) << target;
            if (c.status == 403) {
                EXPECT_FALSE(Has(reply.body, "home") || Has(reply.body, "color")) << reply.body;
            }
        }
    }
    RawConnection stream(port_);
    stream.Send("GET /.corvane-serve/events HTTP/1.1\r\nHost: attacker.example:" + port + "\r\n\r\n");
    EXPECT_TRUE(
        Has(stream.ReadUntil([](const std::string& got) { return HasReplies(got, 1); }), "HTTP/1.1 403"));
    // A request with no Host line at all is malformed and gets 400, unlike an empty or foreign
    // name, which gets 403.
    RawConnection nameless(port_);
    nameless.Send("GET / HTTP/1.1\r\n\r\n");
    EXPECT_TRUE(
        Has(nameless.ReadUntil([](const std::string& got) { return HasReplies(got, 1); }), "HTTP/1.1 400"));
}

TEST_F(SiteServerTest, SendsOneRangeAtMost)
{
    // style.css holds "p { color: red; }", 17 bytes.
    struct Case
    {
        std::string range;
        int status;
        std::string body;
        std::string contentRange;
    };
    // Comes to 8 + 2700 * 3 = 8108 characters, which still fits in a head of 16 KiB, so it is the
    // range that is judged and not the size of the head.
    std::string many = "bytes=0-";
    for (int i = 0; i < 2700; ++i) {
        many += ",0-";
    }
    // Offsets run from 0 to 16. "bytes=-3" asks for the last three bytes, so it starts at 17 - 3 =
    // 14; an end of 1000 is cut to 16. "bytes=17-" starts one past the last byte and "bytes=-0"
    // asks for nothing, so both are 416. The numbers of twenty nines do not fit in 64 bits and
    // must neither wrap around nor fail to parse.
    const Case cases[] = {
        {"bytes=0-3", 206, "p { ", "bytes 0-3/17"},
        {"bytes=4-", 206, "color: red; }", "bytes 4-16/17"},
        {"bytes=-3", 206, "; }", "bytes 14-16/17"},
        {"bytes=10-1000", 206, " red; }", "bytes 10-16/17"},
        {"bytes=-100", 206, "p { color: red; }", "bytes 0-16/17"},
        {"bytes=17-", 416, "", "bytes */17"},
        {"bytes=-0", 416, "", "bytes */17"},
        // Numbers beyond any file: the end, or out of the file.
        {"bytes=4-99999999999999999999", 206, "color: red; }", "bytes 4-16/17"},
        {"bytes=-99999999999999999999", 206, "p { color: red; }", "bytes 0-16/17"},
        {"bytes=99999999999999999999-", 416, "", "bytes */17"},
        // More than one range, or one not understood: the whole file, once.
        {"bytes=0-,0-", 200, "p { color: red; }", ""},
        {many, 200, "p { color: red; }", ""},
        {"bytes=3-1", 200, "p { color: red; }", ""},
        {"lines=1-2", 200, "p { color: red; }", ""},
        {"bytes=a-b", 200, "p { color: red; }", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range.substr(0, 40));
        const HttpReply reply = HttpRequest(port_, "GET", "/style.css", {{"Range", c.range}});
        EXPECT_EQ(reply.status, c.status);
        // The body of a 416 is the server's own text and is not compared.
        if (c.status != 416) {
            EXPECT_EQ(reply.body, c.body);
        }
        EXPECT_EQ(reply.Header("Content-Range"), c.contentRange);
    }
    // A page is sent whole with its script, whatever range is asked for.
    const HttpReply page = HttpRequest(port_, "GET", "/", {{"Range", "bytes=0-3"}});
    EXPECT_EQ(page.status, 200);
    EXPECT_TRUE(Has(page.body, "home") && Has(page.body, "EventSource"));
}

TEST_F(SiteServerTest, SendsLargeFilesAndPagesWhole)
{
    // Larger than what is sent from memory, so that they go out from their files, a block at a time.
    std::string large;
    // Numbered lines make every block different, so one that is lost, repeated or out of order
    // shows in the comparison.
    for (int i = 0; large.size() < 3'000'000; ++i) {
        large += "line " + std::to_string(i) + "\n";
    }
    WriteText(site_ / "large.txt", large);
    const std::string page = "<html><body>" + large + "</body>\n</html>";
    WriteText(site_ / "large.html", page);

    EXPECT_EQ(HttpRequest(port_, "GET", "/large.txt").body, large);
    // Both ends of a range are included, so this asks for exactly 1000000 bytes.
    const HttpReply middle = HttpRequest(port_, "GET", "/large.txt", {{"Range", "bytes=1000000-1999999"}});
    EXPECT_EQ(middle.status, 206);
    EXPECT_EQ(middle.body, large.substr(1000000, 1000000));
    const HttpReply served = HttpRequest(port_, "GET", "/large.html");
    const std::size_t script = served.body.find("<script>");
    ASSERT_NE(script, std::string::npos);
    // The last 15 bytes are "</body>" (7), the line break (1) and "</html>" (7). The script goes
    // in just before them, and the rest of the page must be unchanged on both sides.
    EXPECT_EQ(served.body.substr(0, script), page.substr(0, page.size() - 15)) << "up to the last </body>";
    EXPECT_EQ(served.body.substr(served.body.size() - 15), "</body>\n</html>");
}

TEST_F(SiteServerTest, TurnsAwayWhatItDoesNotRead)
{
    // Each is answered once, and the connection closed: what follows the head is not read.
    struct Case
    {
        const char* name;
        std::string request;
        int status;
    };
    // There is no blank line at the end: the server has to refuse once the limit is passed,
    // without waiting for the head to be complete.
    std::string longHead = "GET / HTTP/1.1\r\nHost: " + Host() + "\r\nX-Long: " + std::string(20000, 'x');
    std::string manyLines = "GET / HTTP/1.1\r\nHost: " + Host() + "\r\n";
    // At 15 bytes a line or less these add up to about 2 KiB, well under the size limit, so it is
    // their number that is refused.
    for (int i = 0; i < 150; ++i) {
        manyLines += "X-Line-" + std::to_string(i) + ": x\r\n";
    }
    // The last two send the same body with different methods: the method is judged first, so the
    // POST is 405, while the GET is 413.
    const Case cases[] = {
        {"a head beyond 16 KiB", longHead, 431},
        {"too many header lines", manyLines + "\r\n", 431},
        {"a bad request line", "GET /\r\n\r\n", 400},
        {"a folded header line", "GET / HTTP/1.1\r\nHost: " + Host() + "\r\n folded\r\n\r\n", 400},
        {"two hosts", "GET / HTTP/1.1\r\nHost: " + Host() + "\r\nHost: " + Host() + "\r\n\r\n", 400},
        {"a bad escape", "GET /%zz HTTP/1.1\r\nHost: " + Host() + "\r\n\r\n", 400},
        {"another version", "GET / HTTP/2.0\r\nHost: " + Host() + "\r\n\r\n", 505},
        {"a body", "GET / HTTP/1.1\r\nHost: " + Host() + "\r\nContent-Length: 5\r\n\r\nhello", 413},
        {"a post", "POST / HTTP/1.1\r\nHost: " + Host() + "\r\nContent-Length: 5\r\n\r\nhello", 405},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawConnection connection(port_);
        connection.Send(c.request);
        EXPECT_TRUE(connection.ReadToClose());
        const auto replies = Replies(connection.Received());
        // A second reply would mean that "hello" had been taken for the start of another request.
        // The test stops here on failure, since the next line reads the first reply.
        ASSERT_EQ(replies.size(), 1u) << connection.Received().substr(0, 200);
        EXPECT_EQ(replies[0].first, c.status);
    }

    // A head that never ends is not gathered: the server answers and closes long before the client is
    // done sending.
    RawConnection endless(port_);
    endless.Send("GET / HTTP/1.1\r\nHost: " + Host() + "\r\n");
    std::size_t sent = 0;
    const std::string line = "X-Filler: " + std::string(1000, 'y') + "\r\n";
    // Send fails once the server has closed. A line is 1012 bytes, so 16 KiB are passed with the
    // seventeenth, but the system's socket buffers take in more before the failure shows; hence
    // the generous bound below. The cap of 100 MB ends the loop if the server never closes.
    while (sent < 100'000'000 && endless.Send(line)) {
        sent += line.size();
    }
    EXPECT_LT(sent, 10'000'000u) << "the server kept reading";
    endless.ReadToClose();
    EXPECT_TRUE(Has(endless.Received(), "HTTP/1.1 431")) << endless.Received().substr(0, 200);
}

TEST_F(SiteServerTest, AnswersRequestsSentAheadInOrder)
{
    RawConnection connection(port_);
    std::string requests;
    // Files, misses and a redirect are mixed so that a reply out of its turn shows by its status
    // or body.
    const char* targets[] = {"/style.css", "/a%20b.txt", "/missing", "/style.css", "/sub",
                             "/a%20b.txt", "/style.css", "/missing", "/a%20b.txt"};
    for (const char* target : targets) {
        requests += GetRequest(port_, target);
    }
    // Without this the server would keep the connection open, and ReadToClose would have no close
    // to wait for.
    requests += GetRequest(port_, "/style.css", "Connection: close\r\n");
    connection.Send(requests);
    EXPECT_TRUE(connection.ReadToClose()) << "the last request asked to close";
    const auto replies = Replies(connection.Received());
    // Nine targets and the closing request make ten replies. The count must be right before the
    // loop matches them by index.
    ASSERT_EQ(replies.size(), std::size(targets) + 1) << connection.Received();
    for (std::size_t i = 0; i < replies.size(); ++i) {
        const std::string target = i < std::size(targets) ? targets[i] : "/style.css";
        SCOPED_TRACE(target);
        const int status = target == "/missing" ? 404 : target == "/sub" ? 301 : 200;
        EXPECT_EQ(replies[i].first, status);
        if (target == "/style.css") {
            EXPECT_EQ(replies[i].second, "p { color: red; }");
        } else if (target == "/a%20b.txt") {
            EXPECT_EQ(replies[i].second, "spaced");
        }
    }
    // Only the last reply announces the close: a 404 or a 301 along the way must leave the
    // connection open.
    EXPECT_EQ(Count(connection.Received(), "Connection: close"), 1u);
}

TEST_F(SiteServerTest, AnswersWhileOthersHoldTheirConnections)
{
    // Open pages hold event streams, and slow clients send their heads a byte at a time: neither takes
    // anything from the others.
    std::vector<std::unique_ptr<RawConnection>> held;
    const auto firstEvent = [](const std::string& got) { return Has(got, "data: 1\n\n"); };
    for (int i = 0; i < 40; ++i) {
        auto stream = std::make_unique<RawConnection>(port_);
        stream->Send(GetRequest(port_, "/.corvane-serve/events"));
        // Waiting for the first event makes sure that the stream is established before the next
        // Show.
        EXPECT_TRUE(firstEvent(stream->ReadUntil(firstEvent))) << "stream " << i;
        held.push_back(std::move(stream));
        auto slow = std::make_unique<RawConnection>(port_);
        // Breaks off inside the name of a header line, so the server is left waiting for the rest
        // of the head.
        slow->Send("GET / HTTP/1.1\r\nHo");
        held.push_back(std::move(slow));
    }
    const HttpReply page = HttpRequest(port_, "GET", "/");
    EXPECT_EQ(page.status, 200);
    EXPECT_TRUE(Has(page.body, "home"));
    // Every stream hears of the next publish.
    server_->Show(site_, {});
    for (std::size_t i = 0; i < held.size(); i += 2) {
        const auto second = [](const std::string& got) { return Has(got, "data: 2\n\n"); };
        EXPECT_TRUE(second(held[i]->ReadUntil(second))) << "stream " << i / 2;
    }
    // Stopping ends every connection at once, whatever state it is in.
    server_->Stop();
    for (const auto& connection : held) {
        EXPECT_TRUE(connection->ReadToClose());
    }
}

TEST_F(SiteServerTest, LimitsTheConnections)
{
    SiteServer::Limits limits;
    limits.connections = 6;
    limits.streams = 2;
    StartServer(limits);

    // Streams beyond their share are turned away, so that pages can still be asked for.
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 3; ++i) {
        held.push_back(std::make_unique<RawConnection>(port_));
        held.back()->Send(GetRequest(port_, "/.corvane-serve/events"));
        // Ends on an event or on a whole reply, as the third stream gets a refusal instead of
        // events. The blank line after a head is "\r\n\r\n" and does not contain "\n\n".
        held.back()->ReadUntil([](const std::string& got) { return Has(got, "\n\n") || HasReplies(got, 1); });
    }
    EXPECT_TRUE(Has(held[0]->Received(), "data: 1"));
    EXPECT_TRUE(Has(held[1]->Received(), "data: 1"));
    EXPECT_TRUE(Has(held[2]->Received(), "HTTP/1.1 503")) << held[2]->Received();
    EXPECT_EQ(HttpRequest(port_, "GET", "/style.css").body, "p { color: red; }");

    // Connections beyond the limit are answered at once that the server is busy.
    while (held.size() < 6) {
        held.push_back(std::make_unique<RawConnection>(port_));
        // The head is left open so that the connection stays in use. The refused stream is still
        // held and counts as well: three from above and three from here fill the six places.
        held.back()->Send("GET / HTTP/1.1\r\n");
    }
    // Sends nothing: the refusal has to come on connecting, before any request.
    RawConnection beyond(port_);
    EXPECT_TRUE(beyond.ReadToClose());
    EXPECT_TRUE(Has(beyond.Received(), "HTTP/1.1 503")) << beyond.Received();

    // Once connections have gone, others are taken again.
    held.resize(2);
    HttpReply reply;
    // The server learns of the closed connections in its own time, so the first attempts may still
    // be told that it is busy.
    for (int i = 0; i < 500 && reply.status != 200; ++i) {
        reply = HttpRequest(port_, "GET", "/style.css");
    }
    EXPECT_EQ(reply.body, "p { color: red; }");
}

TEST_F(SiteServerTest, AHeadMustComeWholeInTime)
{
    SiteServer::Limits limits;
    limits.request = std::chrono::milliseconds(300);
    StartServer(limits);
    // However steadily its bytes trickle in.
    RawConnection slow(port_);
    const std::string head = GetRequest(port_, "/style.css");
    bool closed = false;
    // Stops two bytes short, leaving out the final line break. The head is therefore never
    // complete, and a close can only come from the time limit.
    for (std::size_t i = 0; i + 2 < head.size() && !closed; ++i) {
        slow.Send(head.substr(i, 1));
        // Also sets the pace: it waits up to 100 ms for a close. With 300 ms for the whole head,
        // the limit is reached after a few bytes; a limit that began anew with each byte would
        // never be.
        closed = slow.ReadToClose(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(closed) << "the head came a byte every 100 ms and was still read";
    EXPECT_TRUE(Has(slow.Received(), "HTTP/1.1 408")) << slow.Received();
}

TEST_F(SiteServerTest, AddsTheSnippetToTheSitesPages)
{
    // site_ stands for the user's own site here; the snippet's files are in a folder of their own.
    const fs::path snippet = folder_ / "snippet";
    fs::create_directories(snippet / "fonts");
    fs::create_directories(site_ / "sub" / "deeper");
    WriteText(snippet / "fonts" / "icons.ttf", "glyphs");
    // Has the name of a part of the snippet, and must not be reachable as a file.
    WriteText(snippet / "head.html", "the head part as a file");
    WriteText(snippet / "style.css", "the snippet's own");
    // Tags in mixed case, one with an attribute, and the ending .htm: the places for the parts
    // must be found all the same.
    WriteText(site_ / "sub" / "deeper" / "page.htm",
              "<HTML><Head lang=\"x\"><title>t</title></Head>\n<Body>deep</Body>");
    WriteText(site_ / "nohead.html", "<p>loose</p>");
    // Files are looked for in the snippet's folder first and then in the site's. The two comments
    // stand in for the head and body parts, so that their places can be read off the page.
    server_->Show({snippet, {}, BannerEdge::Top, site_, "<!--HEAD-->", "<!--BODY-->"});

    struct Case
    {
        const char* target;
        const char* start; // the page up to its reload script
    };
    // The head part goes right after the opening head tag, and the body part after the opening
    // body tag. Without a head, both go after the body tag, head part first; with neither tag,
    // they go at the very start.
    const Case pages[] = {
        {"/", "<html><body><!--HEAD--><!--BODY--><p>home</p>"},
        {"/sub/", "<!--HEAD--><!--BODY--><p>sub</p>"},
        {"/sub/deeper/page.htm",
         "<HTML><Head lang=\"x\"><!--HEAD--><title>t</title></Head>\n<Body><!--BODY-->deep"},
        {"/nohead.html", "<!--HEAD--><!--BODY--><p>loose</p>"},
    };
    for (const Case& c : pages) {
        SCOPED_TRACE(c.target);
        const std::string page = HttpRequest(port_, "GET", c.target).body;
        EXPECT_EQ(page.substr(0, page.find("<script>")), c.start);
        // Counts over the whole page, so a part added again after the script is noticed.
        EXPECT_EQ(Count(page, "<!--BODY-->"), 1u);
    }
    EXPECT_EQ(HttpRequest(port_, "GET", "/fonts/icons.ttf").body, "glyphs") << "the snippet's files";
    EXPECT_EQ(HttpRequest(port_, "GET", "/style.css").body, "the snippet's own") << "before the site's";
    EXPECT_EQ(HttpRequest(port_, "GET", "/head.html").status, 404) << "the parts are not files of the site";
    EXPECT_EQ(HttpRequest(port_, "GET", "/a%20b.txt").body, "spaced");
    // The rule on links that lead out applies to the second folder too.
    EXPECT_EQ(HttpRequest(port_, "GET", "/secret.txt").status, 403);
    EXPECT_EQ(HttpRequest(port_, "GET", "/", {{"Host", "attacker.example:" + std::to_string(port_)}}).status,
              403);
}

TEST(SiteServer, AnswersToTheAddressItIsBoundTo)
{
    TempFolder folder;
    WriteText(folder / "index.html", "<p>home</p>");
    SiteServer server;
    // Bind comes before Show here, the other way round from the fixture: either order works as
    // long as both precede Start.
    const int port = server.Bind(0, "127.0.0.2");
    server.Show(folder.Path(), {});
    server.Start();
    const std::string suffix = ":" + std::to_string(port);
    for (const auto& [host, status] :
         std::vector<std::pair<std::string, int>>{{"127.0.0.2" + suffix, 200},
                                                  {"127.0.0.1" + suffix, 200},
                                                  {"localhost" + suffix, 200},
                                                  {"127.0.0.3" + suffix, 403},
                                                  {"attacker.example" + suffix, 403}}) {
        SCOPED_TRACE(host);
        EXPECT_EQ(HttpRequest("127.0.0.2", port, "GET", "/", {{"Host", host}}).status, status);
    }
    EXPECT_EQ(HttpRequest(port, "GET", "/").status, 0) << "nothing listens on 127.0.0.1";
    // The address has to be given in numbers; a name is an error, even this one.
    EXPECT_THROW(SiteServer().Bind(0, "localhost"), HostError);
}

TEST(SiteServer, QueuesConnectionsBeforeItTakesThem)
{
    // Not started: the system alone holds the connections that come at once until they are taken.
    SiteServer server;
    // Bind alone must already listen, since Start, which would take the connections, is never
    // called.
    const int port = server.Bind(0);
    std::vector<sdk::FileDescriptor> clients;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(std::uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::vector<pollfd> waiting;
    for (int i = 0; i < 200; ++i) {
        // Non-blocking, so that connect returns at once and all 200 attempts are under way
        // together.
        clients.emplace_back(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
        ASSERT_TRUE(clients.back().Valid());
        ::connect(clients.back().Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
        // Only the number of the descriptor is copied; clients keeps ownership and must live as
        // long as the polling.
        waiting.push_back({clients.back().Get(), POLLOUT, 0});
    }
    std::size_t connected = 0;
    // Up to 30 polls of at most 100 ms each, so the wait is bounded by about three seconds. A
    // queue that is much too short leaves some connections unfinished by then.
    for (int round = 0; round < 30 && connected < waiting.size(); ++round) {
        ::poll(waiting.data(), waiting.size(), 100);
        // Counted afresh each round, because poll rewrites revents for every entry. A connected
        // socket stays writable, as nothing is sent on it.
        connected = std::size_t(std::count_if(waiting.begin(), waiting.end(),
                                              [](const pollfd& p) { return (p.revents & POLLOUT) != 0; }));
    }
    EXPECT_EQ(connected, waiting.size());
}

TEST(SiteServer, PortsAreNotShared)
{
    // Two servers without a port of their own each find one: a port is never handed out twice.
    SiteServer first;
    SiteServer second;
    // With no port given the server looks for one itself, from 8000 up, unlike 0, which leaves it
    // to the system. Both servers stay alive, so the first still holds its port while the second
    // looks.
    const int one = first.Bind(std::nullopt);
    const int two = second.Bind(std::nullopt);
    EXPECT_GE(one, 8000);
    EXPECT_GE(two, 8000);
    EXPECT_NE(one, two);
    SiteServer third;
    // A port asked for by number is not swapped for a free one: if it is taken, Bind throws.
    EXPECT_THROW(third.Bind(one), HostError);
}

} // namespace
} // namespace corvane::host::testing

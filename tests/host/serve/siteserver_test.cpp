#include "host/common/hosterror.h"
#include "host/serve/previewserver.h"
#include "hostprocess.h"
#include "serveprocess.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

namespace corvane::host::testing {
namespace {

namespace fs = std::filesystem;

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// A published folder beside a folder of secrets, with symbolic links that lead out of it.
class PreviewServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        site_ = folder_ / "site";
        fs::create_directories(site_ / "sub");
        fs::create_directories(folder_ / "outside");
        WriteText(site_ / "index.html", "<html><body><p>home</p></BODY></html>");
        WriteText(site_ / "style.css", "p { color: red; }");
        WriteText(site_ / "sub" / "index.html", "<p>sub</p>");
        WriteText(site_ / "a b.txt", "spaced");
        WriteText(folder_ / "outside" / "secret.txt", "secret");
        fs::create_symlink(folder_ / "outside" / "secret.txt", site_ / "secret.txt");
        fs::create_symlink(folder_ / "outside", site_ / "outside");
        server_.Show(site_, {});
        port_ = server_.Bind(0);
        server_.Start();
    }

    TempFolder folder_;
    fs::path site_;
    PreviewServer server_;
    int port_ = 0;
};

TEST_F(PreviewServerTest, ServesOnlyTheFolder)
{
    struct Case
    {
        const char* method;
        const char* target;
        int status;
        const char* body; // a part of it, or "" for any
    };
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
        EXPECT_FALSE(Has(reply.body, "secret"));
        EXPECT_EQ(reply.Header("Cache-Control"), "no-store");
    }
    EXPECT_EQ(HttpRequest(port_, "GET", "/sub").Header("Location"), "/sub/");
    EXPECT_EQ(HttpRequest(port_, "POST", "/").Header("Allow"), "GET, HEAD");
    EXPECT_EQ(HttpRequest(port_, "HEAD", "/style.css").body, "");
}

TEST_F(PreviewServerTest, PagesAloneGetTheScriptAndTheBanner)
{
    EXPECT_TRUE(Has(HttpRequest(port_, "GET", "/").body, "EventSource"));
    EXPECT_TRUE(Has(HttpRequest(port_, "GET", "/sub/").body, "EventSource"));
    EXPECT_EQ(HttpRequest(port_, "GET", "/style.css").body, "p { color: red; }");
    EXPECT_EQ(HttpRequest(port_, "GET", "/style.css").Header("Content-Type"), "text/css; charset=utf-8");
    EXPECT_EQ(ReadText(site_ / "index.html"), "<html><body><p>home</p></BODY></html>") << "the file is kept";

    server_.Show(site_, {"menu.json: bad <JSON> & more"});
    const std::string page = HttpRequest(port_, "GET", "/").body;
    EXPECT_TRUE(Has(page, "menu.json: bad &lt;JSON&gt; &amp; more"));
    EXPECT_LT(page.find("corvane-serve-banner"), page.find("</BODY>"));

    server_.Show({}, {"nothing yet"});
    EXPECT_TRUE(Has(HttpRequest(port_, "GET", "/").body, "nothing yet"));
    EXPECT_EQ(HttpRequest(port_, "GET", "/style.css").status, 404);
}

TEST_F(PreviewServerTest, EventsTellOfEveryShow)
{
    // The stream names the publish of the moment at once, and the next one as soon as it is shown.
    std::string received;
    std::thread show([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        server_.Show(site_, {});
    });
    httplib::Client client("127.0.0.1", port_);
    client.set_read_timeout(5);
    client.Get("/.corvane-serve/events", [&](const char* data, std::size_t length) {
        received.append(data, length);
        return !Has(received, "data: 2\n\n");
    });
    show.join();
    EXPECT_EQ(received, "event: reload\ndata: 1\n\nevent: reload\ndata: 2\n\n");
}

TEST(PreviewServer, PortsAreNotShared)
{
    // Two servers without a port of their own each find one: a port is never handed out twice.
    PreviewServer first;
    PreviewServer second;
    const int one = first.Bind(std::nullopt);
    const int two = second.Bind(std::nullopt);
    EXPECT_GE(one, 8000);
    EXPECT_GE(two, 8000);
    EXPECT_NE(one, two);
    PreviewServer third;
    EXPECT_THROW(third.Bind(one), HostError);
}

} // namespace
} // namespace corvane::host::testing

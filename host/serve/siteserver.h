#pragma once

#include "host/serve/reloadscript.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace corvane::host {

// An HTTP/1.1 server on 127.0.0.1 (or the address it is bound to) that sends the files of one published
// folder, or of a site of the user's own with the menu's snippet added to its pages, the pages with the
// reload script added, and tells the pages open in a browser when to reload. It answers GET and HEAD
// only, to requests that name it by its own address (a page of another site that a name of its own
// leads here gets nothing), sends nothing from outside the folder (no "..", no symbolic links) and
// asks browsers to keep nothing.
//
// One thread answers every connection as it becomes ready, so that open event streams and clients
// that send slowly hold no one else up: a request must come whole within a time limit, and
// connections beyond the limit are turned away at once.
class SiteServer
{
public:
    struct Limits
    {
        std::size_t connections = 1000;           // at most, open event streams included
        std::size_t streams = 500;                // of them, event streams at most
        std::chrono::milliseconds request{10000}; // for a request's head, from its first byte
        std::chrono::milliseconds idle{5000};     // between requests on a connection kept alive
        std::chrono::milliseconds stalled{10000}; // for a reply that the client does not take
        std::chrono::milliseconds pulse{15000};   // between signs of life on an event stream
    };

    SiteServer();
    explicit SiteServer(Limits limits);
    ~SiteServer();
    SiteServer(const SiteServer&) = delete;
    SiteServer& operator=(const SiteServer&) = delete;

    // Takes the port on the IPv4 address: the one given (0 lets the system choose), else 8000 or the
    // first free one above it. Requests then name the address or a loopback name (127.0.0.1, localhost)
    // with the port. Returns the port; throws HostError when it cannot.
    int Bind(std::optional<int> port, const std::string& address = "127.0.0.1");

    // Answers requests on a thread of its own until Stop.
    void Start();
    // Closes every connection and the server, and waits for its thread.
    void Stop();

    struct Showing
    {
        std::filesystem::path site; // the published folder; none before the first publish
        std::vector<std::string> messages;
        BannerEdge edge = BannerEdge::Top;
        // A site of the user's own: its files are sent, and where it has none the published folder's
        // (but for the snippet's parts and record), its pages with the parts added after <head> and
        // <body>.
        std::filesystem::path pages;
        std::string head;
        std::string body;
    };
    // What the server sends from now on, with a banner with the messages along the edge given on every
    // page. Pages open in a browser reload.
    void Show(Showing showing);
    void Show(const std::filesystem::path& site, const std::vector<std::string>& messages,
              BannerEdge edge = BannerEdge::Top)
    {
        Show(Showing{site, messages, edge, {}, {}, {}});
    }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace corvane::host

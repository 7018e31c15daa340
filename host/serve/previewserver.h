#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace corvane::host {

// An HTTP server on 127.0.0.1 that sends the files of one published folder, its pages with the reload
// script added, and tells the pages open in a browser when to reload. It answers GET and HEAD only,
// sends nothing from outside the folder (no "..", no symbolic links) and asks browsers to keep nothing.
class PreviewServer
{
public:
    PreviewServer();
    ~PreviewServer();
    PreviewServer(const PreviewServer&) = delete;
    PreviewServer& operator=(const PreviewServer&) = delete;

    // Takes the port: the one given (0 lets the system choose), else 8000 or the first free one above
    // it. Returns the port; throws HostError when it cannot.
    int Bind(std::optional<int> port);

    // Answers requests on threads of its own until Stop.
    void Start();
    // Ends the event streams and the server, and waits for its threads.
    void Stop();

    // What the server sends from now on: the files of site (none while site is empty) and a banner with
    // the messages on every page. Pages open in a browser reload.
    void Show(const std::filesystem::path& site, const std::vector<std::string>& messages);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace corvane::host

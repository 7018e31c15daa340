/*
 * Serves one folder to browsers over the loopback address, adds the reload script to its pages and
 * wakes the open ones when something new is shown. Show stores the folder, the messages and a
 * rising generation number under one mutex; Handle copies them for a request, reads the file
 * without the lock and answers, while Events holds a stream open and sends the number whenever it
 * has changed. Bind comes first, then Start, then Stop; Show may come before or after Start. Stop
 * has to end the streams first, because each one occupies a thread that the library waits for.
 */
#include "host/serve/previewserver.h"

#include "host/common/hosterror.h"
#include "host/publish/publisher.h"
#include "host/serve/reloadscript.h"

#include <httplib.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace corvane::host {

namespace fs = std::filesystem;

namespace {

constexpr const char* kHost = "127.0.0.1";
constexpr int kFirstPort = 8000;
// How far the search for a free port goes before it gives up.
constexpr int kPortsTried = 100;
// Every page holds an event stream, and each stream holds a thread while it is open.
constexpr std::size_t kThreads = 16;
// An event stream says it is still there this often: writing is how a stream whose page went away is
// found out, and until then it holds a thread.
constexpr auto kStreamPulse = std::chrono::seconds(1);

struct ContentType
{
    const char* extension;
    const char* type;
};

// The server sends nosniff with its answers, so browsers go by these types and refuse a stylesheet
// or script that comes under a wrong one. Extensions are written in lower case here, because
// ContentTypeOf lowers the name's extension before it compares.
constexpr ContentType kContentTypes[] = {
    {".html", "text/html; charset=utf-8"},
    {".htm", "text/html; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".json", "application/json"},
    {".txt", "text/plain; charset=utf-8"},
    {".svg", "image/svg+xml"},
    {".png", "image/png"},
    {".jpg", "image/jpeg"},
    {".jpeg", "image/jpeg"},
    {".gif", "image/gif"},
    {".webp", "image/webp"},
    {".ico", "image/x-icon"},
    {".ttf", "font/ttf"},
    {".otf", "font/otf"},
    {".woff", "font/woff"},
    {".woff2", "font/woff2"},
    {".eot", "application/vnd.ms-fontobject"},
    {".pdf", "application/pdf"},
    {".zip", "application/zip"},
};

std::string Lower(std::string text)
{
    for (char& c : text) {
        // Through unsigned char, because std::tolower is undefined for negative values, which a
        // plain char above 127 can have.
        c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// "Logo.PNG" gives ".png" and so image/png. A name without an extension, or with one the table
// lacks, is sent as plain bytes.
const char* ContentTypeOf(const std::string& name)
{
    const std::string extension = Lower(fs::path(name).extension().string());
    for (const ContentType& entry : kContentTypes) {
        if (extension == entry.extension) {
            return entry.type;
        }
    }
    return "application/octet-stream";
}

// Decides which files Handle sends with the reload script added; the others go out byte for byte.
bool IsPage(const std::string& name)
{
    const std::string extension = Lower(fs::path(name).extension().string());
    return extension == ".html" || extension == ".htm";
}

// Owns one file descriptor and closes it when it goes; a negative value means there is none, so a
// failed open can be held and tested with Get.
class Descriptor
{
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        // A swap, so the descriptor held before is not lost: it passes to other, which closes it
        // at the end of its own life.
        std::swap(fd_, other.fd_);
        return *this;
    }
    int Get() const { return fd_; }

private:
    int fd_;
};

// What became of a request path. Handle answers Found with 200, Folder with a 301 redirect,
// NotFound with 404 and Refused with 403.
enum class Lookup
{
    Found,
    Folder, // a folder asked for without the closing slash
    NotFound,
    Refused, // outside the folder, or through a symbolic link
};

// The bytes are filled in for Found alone. The components are complete for Found and Folder, and
// may break off early when the path was refused.
struct ServedFile
{
    Lookup lookup = Lookup::NotFound;
    std::vector<std::string> components; // the path inside the folder
    std::string bytes;
};

// Tells a symbolic link from a missing name after an open has failed. The link is looked for
// explicitly because Linux reports ENOTDIR, not ELOOP, when O_DIRECTORY and O_NOFOLLOW meet one.
// Call it straight after the failed open, as it also reads errno.
Lookup OpenProblem(int dir, const std::string& name)
{
    struct stat status
    {
    };
    if (::fstatat(dir, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode)) {
        return Lookup::Refused;
    }
    return errno == ELOOP ? Lookup::Refused : Lookup::NotFound;
}

// The file a request path (percent-decoded) names inside root. Every component is opened relative to
// the one before without following symbolic links, so that nothing outside root can be reached, whatever
// changes in the folder meanwhile.
ServedFile ReadServedFile(const fs::path& root, const std::string& path)
{
    ServedFile file;
    // A NUL byte would end the name early in the system calls, which would then open something
    // other than what was checked.
    if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos) {
        file.lookup = Lookup::Refused;
        return file;
    }
    std::vector<std::string>& components = file.components;
    std::size_t start = 1;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        const std::string component = path.substr(start, end - start);
        // Just the whole component ".." is refused; a name such as "a..b" is an ordinary one.
        if (component == "..") {
            file.lookup = Lookup::Refused;
            return file;
        }
        // Empty and "." components are dropped: "/docs//./a.css" becomes docs, a.css.
        if (!component.empty() && component != ".") {
            components.push_back(component);
        }
        start = end + 1;
    }
    const bool folderAsked = path.back() == '/';
    // "/" and "/docs/" ask for a folder's page and become index.html and docs, index.html. "/docs"
    // stays as it is and is found to be a folder further down. From here on there is at least one
    // component.
    if (folderAsked || components.empty()) {
        components.push_back("index.html");
    }

    // O_NOFOLLOW is absent here, so the root itself may be a symbolic link; the rule against links
    // holds for what lies below it.
    Descriptor dir(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0) {
        return file;
    }
    // Walks all components but the last, which is opened separately since it need not be a folder.
    for (std::size_t i = 0; i + 1 < components.size(); ++i) {
        Descriptor next(
            ::openat(dir.Get(), components[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (next.Get() < 0) {
            file.lookup = OpenProblem(dir.Get(), components[i]);
            return file;
        }
        // The move swaps the two, so next now holds the parent folder and closes it at the end of
        // this round. At most two folders are open at a time, however deep the path.
        dir = std::move(next);
    }
    const std::string& name = components.back();
    // O_NONBLOCK keeps the open from waiting for a writer when the name is a FIFO. O_NOCTTY keeps
    // a terminal device from becoming the controlling terminal.
    Descriptor opened(
        ::openat(dir.Get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (opened.Get() < 0) {
        file.lookup = OpenProblem(dir.Get(), name);
        return file;
    }
    struct stat status
    {
    };
    // Asked of the open descriptor, not of the name, so the answer is about the very file that is
    // read below.
    if (::fstat(opened.Get(), &status) != 0) {
        return file;
    }
    if (S_ISDIR(status.st_mode)) {
        file.lookup = Lookup::Folder;
        return file;
    }
    // Devices, FIFOs and the like are reported as not found, the value lookup starts with.
    if (!S_ISREG(status.st_mode)) {
        return file;
    }
    file.bytes.resize(std::size_t(status.st_size));
    std::size_t read = 0;
    // One read may return less than was asked for, so it goes on until the size from fstat is
    // reached. A file cut short meanwhile ends the loop early.
    while (read < file.bytes.size()) {
        const ssize_t got = ::read(opened.Get(), file.bytes.data() + read, file.bytes.size() - read);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        read += std::size_t(got);
    }
    // Drops the zero bytes that resize put after the part that was read.
    file.bytes.resize(read);
    file.lookup = Lookup::Found;
    return file;
}

void SetText(httplib::Response& response, int status, const std::string& text)
{
    response.status = status;
    response.set_content(text + "\n", "text/plain; charset=utf-8");
}

} // namespace

// What the request threads share with the caller's thread. The mutex guards site, messages,
// generation and stopping; changed is notified after generation or stopping changes. listenEnded
// is atomic because Stop polls it without the lock.
struct PreviewServer::Impl
{
    httplib::Server server;
    std::thread thread;
    std::atomic<bool> listenEnded{false};

    std::mutex mutex;
    std::condition_variable changed;
    fs::path site;
    std::vector<std::string> messages;
    // Counts the calls of Show, so 0 means nothing has been shown yet. Pages carry it and compare
    // it with what the event stream sends.
    std::uint64_t generation = 0;
    bool stopping = false;

    void Handle(const httplib::Request& request, httplib::Response& response);
    void Events(const httplib::Request& request, httplib::Response& response);
};

void PreviewServer::Impl::Handle(const httplib::Request& request, httplib::Response& response)
{
    if (request.path == kReloadEventsPath) {
        Events(request, response);
        return;
    }
    fs::path root;
    std::vector<std::string> shown;
    std::uint64_t current = 0;
    {
        // Folder, messages and number are copied together, so they belong to the same Show, and
        // the lock is free again before any file is read. Should a new Show come in between, the
        // page carries the older number and reloads when it hears the newer one.
        const std::lock_guard<std::mutex> lock(mutex);
        root = site;
        shown = messages;
        current = generation;
    }
    if (root.empty()) {
        if (request.path == "/" || request.path == "/index.html") {
            response.status = 200;
            response.set_content(PlaceholderPage(current, shown), "text/html; charset=utf-8");
        } else {
            SetText(response, 404, "Not found: nothing is published yet");
        }
        return;
    }
    ServedFile file = ReadServedFile(root, request.path);
    switch (file.lookup) {
    case Lookup::Refused:
        SetText(response, 403, "Forbidden: only files inside the published folder are served");
        return;
    case Lookup::NotFound:
        SetText(response, 404, "Not found");
        return;
    case Lookup::Folder: {
        // With the closing slash, so that relative links in the folder's page hold.
        fs::path folder;
        // Built from the parsed components, not from the request's text, so "//docs" leads back to
        // docs on this server; a browser would take an address with two leading slashes for
        // another host.
        for (const std::string& component : file.components) {
            folder /= component;
        }
        response.set_redirect("/" + UrlForPath(folder) + "/", 301);
        return;
    }
    case Lookup::Found:
        break;
    }
    response.status = 200;
    const std::string& name = file.components.back();
    if (IsPage(name)) {
        response.set_content(AddLiveReload(file.bytes, current, shown), ContentTypeOf(name));
    } else {
        response.set_content(std::move(file.bytes), ContentTypeOf(name));
    }
}

void PreviewServer::Impl::Events(const httplib::Request& request, httplib::Response& response)
{
    response.status = 200;
    // A HEAD answer has no body, so no stream is opened that would hold a thread.
    if (request.method == "HEAD") {
        response.set_header("Content-Type", "text/event-stream");
        return;
    }
    // The first event names the publish of the moment; a page from an earlier one reloads at once.
    auto sent = std::make_shared<std::optional<std::uint64_t>>();
    // The library calls this function again and again while it returns true. sent lives in a
    // shared pointer so that it lasts from call to call, after Events itself has returned.
    response.set_chunked_content_provider(
        "text/event-stream", [this, sent](std::size_t, httplib::DataSink& sink) {
            std::string event;
            {
                std::unique_lock<std::mutex> lock(mutex);
                // An empty optional differs from any number, so the first call does not wait.
                // Later calls wake for a new number, for Stop, or after the pulse. Several
                // publishes during one wait become one event with the last number.
                changed.wait_for(lock, kStreamPulse, [&] { return stopping || *sent != generation; });
                if (stopping) {
                    return false;
                }
                if (*sent != generation) {
                    *sent = generation;
                    event = "event: reload\ndata: " + std::to_string(generation) + "\n\n";
                }
            }
            if (event.empty()) {
                // A line that starts with a colon is a comment in the event stream format, and
                // browsers pass over it.
                event = ": still here\n\n";
            }
            // Written after the lock is released, so a slow browser does not hold up Show or the
            // other requests.
            return sink.write(event.data(), event.size());
        });
}

PreviewServer::PreviewServer() : impl_(std::make_unique<Impl>())
{
    httplib::Server& server = impl_->server;
    // SO_REUSEADDR alone: the library's default adds SO_REUSEPORT, which would let a second server take
    // a port this one holds.
    server.set_socket_options([](socket_t socket) {
        int yes = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // The library takes ownership of the pool and deletes it.
    server.new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
    // Short, so that idle connections let go of their threads soon after Stop.
    server.set_keep_alive_timeout(1);
    server.set_read_timeout(2);
    server.set_write_timeout(2);
    // GET and HEAD carry no body; none is read into memory beyond this.
    server.set_payload_max_length(64 * 1024);
    server.set_default_headers({{"Cache-Control", "no-store"}, {"X-Content-Type-Options", "nosniff"}});
    // Every request is answered here, before the library's own routing.
    server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        if (request.method != "GET" && request.method != "HEAD") {
            response.set_header("Allow", "GET, HEAD");
            SetText(response, 405, "Method not allowed: this server answers GET and HEAD only");
        } else {
            impl_->Handle(request, response);
        }
        // Handled tells the library that the response is complete, so it looks for no route.
        return httplib::Server::HandlerResponse::Handled;
    });
}

PreviewServer::~PreviewServer()
{
    Stop();
}

// A given port is tried alone and fails with an error, while no port means a search from 8000 to
// 8099. Must come before Start, which listens on the socket bound here.
int PreviewServer::Bind(std::optional<int> port)
{
    httplib::Server& server = impl_->server;
    if (port && *port == 0) {
        const int chosen = server.bind_to_any_port(kHost);
        if (chosen <= 0) {
            throw HostError(std::string("cannot listen on ") + kHost + ": the system gives no port");
        }
        return chosen;
    }
    if (port) {
        if (!server.bind_to_port(kHost, *port)) {
            throw HostError(std::string("cannot listen on ") + kHost + ":" + std::to_string(*port) +
                            ": the port is in use or not open to this user (--port 0 takes any free one)");
        }
        return *port;
    }
    for (int candidate = kFirstPort; candidate < kFirstPort + kPortsTried; ++candidate) {
        if (server.bind_to_port(kHost, candidate)) {
            return candidate;
        }
    }
    throw HostError(std::string("cannot listen on ") + kHost + ": no free port from " +
                    std::to_string(kFirstPort) + " to " + std::to_string(kFirstPort + kPortsTried - 1) +
                    " (--port 0 takes any free one)");
}

void PreviewServer::Start()
{
    // listen_after_bind blocks until the server stops, hence the thread. listenEnded is set
    // however it returns, so Stop does not wait for a server that ended by itself.
    impl_->thread = std::thread([impl = impl_.get()] {
        impl->server.listen_after_bind();
        impl->listenEnded = true;
    });
}

void PreviewServer::Stop()
{
    // Start was not called, or an earlier Stop has already joined the thread; the destructor
    // relies on this when Stop was called before.
    if (!impl_->thread.joinable()) {
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(impl_->mutex);
        // Set under the mutex, so that a stream between its check and its wait cannot miss the
        // notice.
        impl_->stopping = true;
    }
    impl_->changed.notify_all();
    // The thread may not have begun to listen yet; stop only takes hold once it has.
    while (!impl_->listenEnded) {
        if (impl_->server.is_running()) {
            impl_->server.stop();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    impl_->thread.join();
}

// Every call counts as a new publish, even with the same folder, so a change of messages alone
// also reloads the open pages.
void PreviewServer::Show(const fs::path& site, const std::vector<std::string>& messages)
{
    {
        const std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->site = site;
        impl_->messages = messages;
        ++impl_->generation;
    }
    impl_->changed.notify_all();
}

} // namespace corvane::host

/*
 * Serves the published files over HTTP/1.1 from one thread that waits on epoll, and tells open
 * pages when something new is shown. Bind takes the port, Start launches the thread, Show swaps in
 * a new immutable snapshot and Stop joins the thread. A connection's bytes go from Read into its
 * buffer, Advance cuts off one request at a time, Respond builds a reply, Send queues it as pieces
 * and Write empties the queue. The snapshot pointer and the stop flag are shared under a mutex,
 * and an eventfd wakes the thread after either changes. Connections belong to the server's thread
 * alone.
 */
#include "host/serve/siteserver.h"

#include "host/common/hosterror.h"
#include "host/publish/publisher.h"
#include "host/serve/httprequest.h"
#include "host/serve/reloadscript.h"
#include "host/serve/sitefiles.h"
#include "host/serve/snippetpages.h"
#include "sdk/asciitext.h"
#include "sdk/filedescriptor.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <deque>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <thread>
#include <unordered_map>

namespace corvane::host {

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kHost = "127.0.0.1";
constexpr int kFirstPort = 8000;
// How far the search for a free port goes before it gives up.
constexpr int kPortsTried = 100;
// Connections the system queues before they are accepted.
constexpr int kBacklog = 1024;
// What is read from a client at a time, and the most kept unanswered (requests sent ahead included):
// beyond it nothing more is read until the replies have gone out.
constexpr std::size_t kReadBlock = 16 * 1024;
// Must stay above the longest head allowed: Read stops at this size, and a head cut off there
// could not be completed. The size is checked before a block is read, so the buffer may pass it by
// less than one block.
constexpr std::size_t kMaxUnanswered = kMaxHeadBytes + kReadBlock;
// A body up to this size is read at once and goes out in the same write as the head; a larger one is
// sent from its file a block at a time.
constexpr std::uint64_t kInlineBody = 32 * 1024;
constexpr std::size_t kFileBlock = 256 * 1024;
// Events that a stream's client has not taken beyond this end the stream.
constexpr std::size_t kMaxStreamBacklog = 64 * 1024;
// How long a connection that is closed waits for the client's last bytes, so that they do not turn the
// end into a reset that could lose the last reply.
constexpr auto kLinger = std::chrono::seconds(1);
constexpr std::size_t kMaxLingerBytes = 64 * 1024;

// Accept sends this without setting up a Connection, so it is complete as it stands. The length
// counts the text with its newline, 46 bytes, and has to change with it.
constexpr char kBusy[] = "HTTP/1.1 503 Service Unavailable\r\n"
                         "Content-Type: text/plain; charset=utf-8\r\n"
                         "Content-Length: 46\r\n"
                         "Retry-After: 1\r\n"
                         "Connection: close\r\n\r\n"
                         "Busy: too many connections, try again shortly\n";

// A snapshot that is not changed once it is shown. Show replaces the whole object, and a reply
// being built keeps the one it started with, so its page, messages and generation belong together.
struct Shown : SiteServer::Showing
{
    std::uint64_t generation = 0;
};

// What of a page is looked at for where the snippet's parts go: the start tags of head and body come
// early, and a page is not read whole for them.
constexpr std::uint64_t kPageStartRead = 1024 * 1024;

// The files of a published snippet that are its own, not the site's.
bool IsSnippetOwn(const std::vector<std::string>& components)
{
    return components.size() == 1 && (components[0] == "head.html" || components[0] == "body.html" ||
                                      components[0] == ".corvane-published");
}

// A part of a reply: text, or the bytes [from, to) of the reply's file.
struct Piece
{
    // Pieces are built by position, as {text} or {{}, from, to, true}, so the order of these
    // fields matters.
    std::string text;
    // Moves forward as Write sends; the piece is finished when it reaches to.
    std::uint64_t from = 0;
    std::uint64_t to = 0;
    bool fromFile = false;
};

// What Respond decides, before it is turned into bytes. All file pieces refer to the one file held
// here, which has to stay open until the last of them is sent.
struct Reply
{
    int status = 200;
    std::string type;
    std::string headers; // further "Name: value\r\n" lines
    std::deque<Piece> body;
    sdk::FileDescriptor file;
    // Answer carries this over to the connection's closeAfter, which also makes Send write the
    // Connection header.
    bool close = false;
    // False for the event stream, whose length is not known beforehand; the end of the connection
    // marks its end.
    bool sized = true; // whether a Content-Length is sent
};

// Has to be taken before pieces are moved out or cleared. File pieces count by their range, so one
// from 0 to 100000 adds 100000 bytes without a read.
std::uint64_t BodyLength(const Reply& reply)
{
    std::uint64_t length = 0;
    for (const Piece& piece : reply.body) {
        length += piece.fromFile ? piece.to - piece.from : piece.text.size();
    }
    return length;
}

Reply TextReply(int status, const std::string& text)
{
    Reply reply;
    reply.status = status;
    reply.type = "text/plain; charset=utf-8";
    reply.body.push_back({text + "\n"});
    return reply;
}

const char* Reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 206:
        return "Partial Content";
    case 301:
        return "Moved Permanently";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 413:
        return "Content Too Large";
    case 416:
        return "Range Not Satisfiable";
    case 431:
        return "Request Header Fields Too Large";
    case 503:
        return "Service Unavailable";
    case 505:
        return "HTTP Version Not Supported";
    default:
        return "Error";
    }
}

// The result is shorter than asked for when the file ends early or a read fails, and callers go by
// its real size. Reading at an offset leaves the file position alone, so several ranges can be
// taken in any order.
std::string ReadRange(int fd, std::uint64_t from, std::uint64_t to)
{
    std::string bytes(std::size_t(to - from), '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::pread(fd, bytes.data() + got, bytes.size() - got, off_t(from + got));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        got += std::size_t(n);
    }
    bytes.resize(got);
    return bytes;
}

// The state of one client. At most one reply is in out at a time, because Advance parses the next
// request only when out is empty; that is why a single file and a single textAt are enough. Later
// requests wait unparsed in the input buffer.
struct Connection
{
    sdk::FileDescriptor socket;
    std::string in; // received and not answered yet
    std::deque<Piece> out;
    // Goes back to 0 whenever a piece is removed, so that the next text starts at its first byte.
    std::size_t textAt = 0; // into out.front() when it is text
    sdk::FileDescriptor file;
    bool peerDone = false;      // the client sends nothing more
    bool closeAfter = false;    // the reply going out is the last
    bool lingering = false;     // all sent, waiting for the client to close
    std::size_t passedOver = 0; // bytes read and dropped while lingering
    // Only a mark. Read and Write set it and leave the object in place, and Advance does the
    // closing at the start of a pass, so their callers' references stay valid.
    bool dead = false;
    bool stream = false;
    std::uint64_t told = 0; // the publish the stream last named
    // The events epoll was last given for this socket; SetInterest compares with it to save a
    // system call.
    std::uint32_t interest = 0;
    // Set by the first bytes that reach an empty buffer, or when the request before is cut off.
    // Further bytes do not renew it, so a request sent drop by drop still runs out of time.
    Clock::time_point requestStart;
    Clock::time_point lastProgress; // a reply's byte written, or the connection's start
    // When the stream was opened or last sent its keep-alive comment; reload events do not move
    // it.
    Clock::time_point lastPulse;
};

// Gives back an invalid descriptor and fills error on failure; error is left alone on success. The
// host must be a valid IPv4 address already, which Bind checks. Port 0 lets the system choose.
sdk::FileDescriptor Listen(const std::string& host, int port, int& error)
{
    sdk::FileDescriptor fd(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!fd.Valid()) {
        error = errno;
        return fd;
    }
    // SO_REUSEADDR alone: SO_REUSEPORT would let a second server take a port this one holds.
    int yes = 1;
    ::setsockopt(fd.Get(), SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(std::uint16_t(port));
    ::inet_pton(AF_INET, host.c_str(), &address.sin_addr);
    if (::bind(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd.Get(), kBacklog) != 0) {
        // Taken before Reset, because closing the socket may change errno.
        error = errno;
        fd.Reset();
    }
    return fd;
}

} // namespace

// Bind and Start fill in the listener, address, port and descriptors before the thread runs. After
// that the mutex guards shown and stopping, which other threads change through Show and Stop.
struct SiteServer::Impl
{
    explicit Impl(Limits given) : limits(given) {}

    const Limits limits;
    sdk::FileDescriptor listener;
    std::string host = kHost;
    int port = 0;
    sdk::FileDescriptor epoll;
    // An eventfd that Show and Stop write to, so that a thread asleep in epoll_wait notices the
    // change.
    sdk::FileDescriptor wake;
    std::thread thread;

    std::mutex mutex;
    std::shared_ptr<const Shown> shown = std::make_shared<Shown>();
    bool stopping = false;

    // The server's thread alone from here on.
    std::unordered_map<int, std::unique_ptr<Connection>> connections;
    // The number of connections with stream set: raised in Respond and lowered in Close, so a
    // stream that ends while the server runs has to go through Close.
    std::size_t streams = 0;
    // True while epoll does not report the listener, after descriptors or memory ran out.
    bool acceptPaused = false;

    void Run();
    // The lock covers just the copy of the pointer; the snapshot itself is then read without it.
    std::shared_ptr<const Shown> Current()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return shown;
    }
    void Accept();
    void Close(Connection& connection);
    void Read(Connection& connection);
    void Write(Connection& connection);
    void Advance(Connection& connection);
    void SetInterest(Connection& connection);
    void Answer(Connection& connection, const HttpRequest& request);
    Reply Respond(Connection& connection, const HttpRequest& request);
    void Send(Connection& connection, Reply reply, bool head);
    void TellStreams();
    Clock::time_point Deadline(const Connection& connection) const;
    void Expire();
    int Timeout() const;
    bool HostAllowed(const std::string& given) const;
};

// The port has to be named and be the bound one. With port 8000, "LocalHost:8000" is lowered and
// matches, while "localhost:8001" does not. The loopback names are accepted whatever address was
// bound.
bool SiteServer::Impl::HostAllowed(const std::string& given) const
{
    const std::string lower = sdk::LowerAscii(given);
    const std::string suffix = ":" + std::to_string(port);
    return lower == kHost + suffix || lower == "localhost" + suffix || lower == host + suffix;
}

void SiteServer::Impl::Run()
{
    epoll_event events[256];
    for (;;) {
        // An interrupted wait gives -1 here: the loop over events is then skipped, and Expire
        // still runs.
        const int count = ::epoll_wait(epoll.Get(), events, int(std::size(events)), Timeout());
        if (count < 0 && errno != EINTR) {
            break;
        }
        for (int i = 0; i < count; ++i) {
            const int fd = events[i].data.fd;
            if (fd == wake.Get()) {
                // Reading sets the eventfd's counter back to zero, so several Show calls made in
                // between lead to a single round that tells the newest generation.
                std::uint64_t ignored = 0;
                [[maybe_unused]] const ssize_t n = ::read(wake.Get(), &ignored, sizeof ignored);
                {
                    // The lock must be given up before TellStreams, which takes the same mutex
                    // through Current and would otherwise block itself.
                    const std::lock_guard<std::mutex> lock(mutex);
                    if (stopping) {
                        connections.clear();
                        return;
                    }
                }
                TellStreams();
            } else if (fd == listener.Get()) {
                Accept();
            } else if (const auto found = connections.find(fd); found != connections.end()) {
                // Looked up by descriptor because an earlier event of the same batch may have
                // closed the connection. The reference must not be used after Advance, which may
                // destroy the object.
                Connection& connection = *found->second;
                if ((events[i].events & EPOLLERR) != 0) {
                    connection.dead = true;
                } else {
                    // A hang-up is read like data: bytes that arrived before it are still taken,
                    // and recv then reports the end or the error.
                    if ((events[i].events & (EPOLLIN | EPOLLRDHUP | EPOLLHUP)) != 0) {
                        Read(connection);
                    }
                    if ((events[i].events & EPOLLOUT) != 0) {
                        Write(connection);
                    }
                }
                Advance(connection);
            }
        }
        // Comes after the events, so that a connection that has just made progress is judged by
        // its new times.
        Expire();
    }
    connections.clear();
}

// Takes connections until none is waiting; accept4 then fails with EAGAIN and the function
// returns.
void SiteServer::Impl::Accept()
{
    for (;;) {
        sdk::FileDescriptor accepted(
            ::accept4(listener.Get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        const int fd = accepted.Get();
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) {
                continue;
            }
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                // Nothing more is taken until a connection ends and gives its descriptor back.
                epoll_event event{};
                // The events stay zero, so epoll no longer reports the listener. Otherwise the
                // connection still in the queue would wake the loop again at once, over and over.
                event.data.fd = listener.Get();
                ::epoll_ctl(epoll.Get(), EPOLL_CTL_MOD, listener.Get(), &event);
                acceptPaused = true;
            }
            return;
        }
        // Over the limit, the client gets one try at the busy reply without waiting, and the
        // descriptor is closed as accepted leaves scope.
        if (connections.size() >= limits.connections) {
            [[maybe_unused]] const ssize_t sent =
                ::send(fd, kBusy, sizeof kBusy - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            ::shutdown(fd, SHUT_WR);
            continue;
        }
        // Small writes such as a reload event then leave at once instead of waiting for earlier
        // data to be acknowledged; Write asks for joining itself where more follows.
        int yes = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        auto connection = std::make_unique<Connection>();
        connection->socket = std::move(accepted);
        connection->lastProgress = Clock::now();
        epoll_event event{};
        event.events = EPOLLIN | EPOLLRDHUP;
        event.data.fd = fd;
        connection->interest = event.events;
        if (::epoll_ctl(epoll.Get(), EPOLL_CTL_ADD, fd, &event) != 0) {
            continue;
        }
        connections.emplace(fd, std::move(connection));
    }
}

// Destroys the connection, so a caller must return without touching it again. The place it leaves
// also lets a paused listener be reported again; the queue is looked at only when the thread next
// waits, after the descriptor is back.
void SiteServer::Impl::Close(Connection& connection)
{
    if (connection.stream) {
        --streams;
    }
    if (acceptPaused) {
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.fd = listener.Get();
        ::epoll_ctl(epoll.Get(), EPOLL_CTL_MOD, listener.Get(), &event);
        acceptPaused = false;
    }
    // Closing the socket takes it out of the epoll set.
    connections.erase(connection.socket.Get());
}

// Only collects bytes and marks what happened; Advance has to follow to act on them. It reads
// until the socket is empty, the client is done or enough is waiting.
void SiteServer::Impl::Read(Connection& connection)
{
    char buffer[kReadBlock];
    while (!connection.peerDone &&
           (connection.stream || connection.lingering || connection.in.size() < kMaxUnanswered)) {
        const ssize_t n = ::recv(connection.socket.Get(), buffer, sizeof buffer, 0);
        if (n > 0) {
            // What a stream's client or a closing connection sends is not asked for and goes unread;
            // a client that goes on sending to a closing connection is cut off.
            if (connection.lingering && (connection.passedOver += std::size_t(n)) > kMaxLingerBytes) {
                connection.dead = true;
                return;
            }
            if (!connection.stream && !connection.lingering) {
                // Later pieces of the same request leave the start time as it is.
                if (connection.in.empty()) {
                    connection.requestStart = Clock::now();
                }
                connection.in.append(buffer, std::size_t(n));
            }
            continue;
        }
        if (n == 0) {
            // The client may have closed only its sending side, so requests already received are
            // still answered before Advance closes.
            connection.peerDone = true;
        } else if (errno == EINTR) {
            continue;
        } else if (errno != EAGAIN && errno != EWOULDBLOCK) {
            connection.dead = true;
        }
        return;
    }
}

// Sends from the front of the queue until it is empty or the socket takes no more. What is left
// stays in place, with textAt or from marking where to go on at the next EPOLLOUT.
void SiteServer::Impl::Write(Connection& connection)
{
    while (!connection.out.empty() && !connection.dead) {
        Piece& piece = connection.out.front();
        ssize_t n = 0;
        if (piece.fromFile) {
            // With an offset of its own sendfile leaves the file position alone, so the progress
            // is kept in the piece.
            off_t offset = off_t(piece.from);
            n = ::sendfile(connection.socket.Get(), connection.file.Get(), &offset,
                           std::size_t(std::min<std::uint64_t>(piece.to - piece.from, kFileBlock)));
            // No file piece is queued empty, since Respond makes them only above kInlineBody, so 0
            // bytes means the file has ended.
            if (n == 0) {
                connection.dead = true; // the file is shorter than it was: the reply cannot be completed
                return;
            }
            if (n > 0) {
                piece.from += std::uint64_t(n);
            }
        } else {
            // MSG_MORE lets the kernel hold back a part-filled packet and join it with the piece
            // that follows.
            const bool more = connection.out.size() > 1;
            n = ::send(connection.socket.Get(), piece.text.data() + connection.textAt,
                       piece.text.size() - connection.textAt, MSG_NOSIGNAL | (more ? MSG_MORE : 0));
            if (n > 0) {
                connection.textAt += std::size_t(n);
            }
        }
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                connection.dead = true;
            }
            return;
        }
        connection.lastProgress = Clock::now();
        // An empty text, as between two insertions at the same place, is finished at once and
        // removed here.
        if (piece.fromFile ? piece.from == piece.to : connection.textAt == piece.text.size()) {
            connection.out.pop_front();
            connection.textAt = 0;
        }
    }
    // An idle connection thus holds no file open between requests.
    if (connection.out.empty()) {
        connection.file.Reset();
    }
}

// Takes the connection as far as it can go without waiting. A pass closes it, sends what is queued
// or answers one request, and the loop goes on until more input or room to write is needed. It may
// destroy the connection, so it comes last in whatever its callers do with one.
void SiteServer::Impl::Advance(Connection& connection)
{
    for (;;) {
        if (connection.dead) {
            Close(connection);
            return;
        }
        if (!connection.out.empty()) {
            Write(connection);
            if (!connection.out.empty() || connection.dead) {
                break;
            }
        }
        // Has to come before the closeAfter check: a stream's reply sets that flag too, and the
        // stream would otherwise end after its first event.
        if (connection.stream) {
            if (connection.peerDone) {
                Close(connection);
                return;
            }
            break;
        }
        // Also before closeAfter, which stays set; in the other order the loop would shut the
        // socket down again without end.
        if (connection.lingering) {
            if (connection.peerDone) {
                Close(connection);
                return;
            }
            break;
        }
        if (connection.closeAfter) {
            ::shutdown(connection.socket.Get(), SHUT_WR);
            // The sending side is shut, so the client sees the end of the reply. The connection
            // stays until the client closes too or kLinger has passed.
            connection.lingering = true;
            // Requests sent after the last one to be answered are dropped.
            connection.in.clear();
            connection.lastProgress = Clock::now();
            continue;
        }
        RequestHead head = ParseRequestHead(connection.in);
        // With the client done, the missing rest of a head cannot come any more.
        if (head.state == RequestHead::State::Incomplete) {
            if (connection.peerDone) {
                Close(connection);
                return;
            }
            break;
        }
        if (head.state == RequestHead::State::Bad) {
            // Set before Send, which writes the Connection header from it. After a head that
            // cannot be read, the start of the next request is not known, so the connection has to
            // end.
            connection.closeAfter = true;
            Reply reply = TextReply(head.status, head.status == 431   ? "Request header fields too large"
                                                 : head.status == 505 ? "HTTP version not supported"
                                                                      : "Bad request");
            Send(connection, std::move(reply), false);
            continue;
        }
        // The bytes go before the request is answered, so head.request must not refer into this
        // buffer.
        connection.in.erase(0, head.length);
        // A request sent ahead of its turn has its time counted from now.
        connection.requestStart = Clock::now();
        Answer(connection, head.request);
    }
    SetInterest(connection);
}

// Keeps epoll to what can be acted on. EPOLLOUT is asked for only while something is queued,
// because a socket with room would otherwise be reported on every wait.
void SiteServer::Impl::SetInterest(Connection& connection)
{
    std::uint32_t wanted = 0;
    // Has to match the loop condition in Read: asking for input that Read would not take makes
    // epoll report the same bytes again and again.
    if (!connection.peerDone &&
        (connection.stream || connection.lingering || connection.in.size() < kMaxUnanswered)) {
        wanted |= EPOLLIN | EPOLLRDHUP;
    }
    if (!connection.out.empty()) {
        wanted |= EPOLLOUT;
    }
    if (wanted != connection.interest) {
        epoll_event event{};
        event.events = wanted;
        event.data.fd = connection.socket.Get();
        ::epoll_ctl(epoll.Get(), EPOLL_CTL_MOD, connection.socket.Get(), &event);
        connection.interest = wanted;
    }
}

// Settles closeAfter from both the request and the reply before Send, since the header must say
// what Advance will do afterwards.
void SiteServer::Impl::Answer(Connection& connection, const HttpRequest& request)
{
    if (!request.KeepsAlive()) {
        connection.closeAfter = true;
    }
    Reply reply = Respond(connection, request);
    if (reply.close) {
        connection.closeAfter = true;
    }
    Send(connection, std::move(reply), request.method == "HEAD");
}

// Builds the reply without sending it; the one change to the connection is to turn it into a
// stream. Checks of the head come first, then the two reload paths, then the published files.
Reply SiteServer::Impl::Respond(Connection& connection, const HttpRequest& request)
{
    const std::string* named = request.Header("host");
    if (named == nullptr) {
        Reply reply = TextReply(400, "Bad request: no Host header");
        reply.close = true;
        return reply;
    }
    if (!HostAllowed(*named)) {
        // A page of another site whose name leads here (DNS rebinding) reads nothing.
        const std::string bound = host == kHost ? "" : "http://" + host + ":" + std::to_string(port) + "/, ";
        return TextReply(403, "Forbidden: this server answers to " + bound +
                                  "http://127.0.0.1:" + std::to_string(port) +
                                  "/ and http://localhost:" + std::to_string(port) + "/ only");
    }
    if (request.method != "GET" && request.method != "HEAD") {
        Reply reply = TextReply(405, "Method not allowed: this server answers GET and HEAD only");
        reply.headers = "Allow: GET, HEAD\r\n";
        reply.close = true; // a body may follow, unread
        return reply;
    }
    if (request.HasBody()) {
        Reply reply = TextReply(413, "Content too large: GET and HEAD carry no body");
        // The body is not read, and its bytes would otherwise be taken for the next request.
        reply.close = true;
        return reply;
    }
    // One snapshot for the whole answer, even if Show brings a new one meanwhile.
    const std::shared_ptr<const Shown> current = Current();
    if (request.path == kReloadEventsPath) {
        Reply reply;
        reply.type = "text/event-stream";
        reply.sized = false;
        reply.close = true;
        // Answers with the headers alone and opens no stream, so it does not count against the
        // limit.
        if (request.method == "HEAD") {
            return reply;
        }
        if (streams >= limits.streams) {
            // The new reply also undoes sized and close from above: it has a length and does not
            // itself end the connection.
            reply = TextReply(503, "Busy: too many pages are open");
            reply.headers = "Retry-After: 1\r\n";
            return reply;
        }
        // The first event names the publish of the moment; a page from an earlier one reloads at once.
        connection.stream = true;
        // The same generation as in the first event below, so TellStreams does not send it a
        // second time.
        connection.told = current->generation;
        connection.lastPulse = Clock::now();
        ++streams;
        reply.body.push_back({"event: reload\ndata: " + std::to_string(current->generation) + "\n\n"});
        return reply;
    }
    if (request.path == kReloadWorkerPath) {
        Reply reply;
        reply.type = "text/javascript; charset=utf-8";
        reply.body.push_back({std::string(ReloadWorkerScript())});
        return reply;
    }
    if (current->site.empty() && current->pages.empty()) {
        if (request.path == "/" || request.path == "/index.html") {
            Reply reply;
            reply.type = "text/html; charset=utf-8";
            reply.body.push_back({PlaceholderPage(current->generation, current->messages)});
            return reply;
        }
        return TextReply(404, "Not found: nothing is published yet");
    }
    SiteFile file;
    if (!current->site.empty()) {
        file = OpenSiteFile(current->site, request.path);
    }
    // With pages present, the site folder holds a snippet and its files are tried first. Its own
    // parts do not count as files: "/head.html" is looked for in pages, while "/sub/head.html" may
    // come from the snippet.
    const bool snippetFile = file.lookup == SiteFile::Lookup::Found && !IsSnippetOwn(file.components);
    // A path refused in the first folder stays refused and is not tried in the second.
    if (!current->pages.empty() && !snippetFile && file.lookup != SiteFile::Lookup::Refused) {
        file = OpenSiteFile(current->pages, request.path);
    }
    switch (file.lookup) {
    case SiteFile::Lookup::Refused:
        return TextReply(403, "Forbidden: only files inside the published folder are served");
    case SiteFile::Lookup::NotFound:
        return TextReply(404, "Not found");
    case SiteFile::Lookup::Folder: {
        // With the closing slash, so that relative links in the folder's page hold.
        fs::path folder;
        // Built from the cleaned components, so a request for "/a//b" is sent on to "/a/b/".
        for (const std::string& component : file.components) {
            folder /= component;
        }
        Reply reply = TextReply(301, "Moved permanently");
        reply.headers = "Location: /" + UrlForPath(folder) + "/\r\n";
        return reply;
    }
    case SiteFile::Lookup::Found:
        break;
    }
    const std::string& name = file.components.back();
    Reply reply;
    reply.type = ContentTypeOf(name);
    const int fd = file.file.Get();
    // Adds the bytes from from up to but not including to. At most 32 KiB are read now as text;
    // more becomes a file piece for sendfile.
    const auto part = [&](std::uint64_t from, std::uint64_t to) {
        if (to - from <= kInlineBody) {
            reply.body.push_back({ReadRange(fd, from, to)});
        } else {
            reply.body.push_back({{}, from, to, true});
        }
    };
    if (IsPage(name)) {
        // What goes into the page, by where: the snippet's parts in a page of the site, the reload
        // script before its last </body>.
        std::vector<std::pair<std::uint64_t, std::string>> added;
        if (!current->pages.empty() && !snippetFile && !current->head.empty()) {
            const SnippetPlaces places =
                FindSnippetPlaces(ReadRange(fd, 0, std::min(file.size, kPageStartRead)));
            constexpr std::size_t kNone = std::string_view::npos;
            // The places have to rise, since the file is cut at them in order below and to - from
            // is unsigned.
            if (places.head != kNone && places.body != kNone && places.head <= places.body) {
                added.emplace_back(places.head, current->head);
                added.emplace_back(places.body, current->body);
            } else {
                // A page without one of the tags: both parts where the other one is, else at its start.
                const std::size_t at = places.body != kNone   ? places.body
                                       : places.head != kNone ? places.head
                                                              : 0;
                added.emplace_back(at, current->head + current->body);
            }
        }
        const std::uint64_t end = FindBodyEnd(fd, file.size);
        // Without a closing tag end is the file's size and the script goes last. When the tag lies
        // before the snippet's last part, the script moves behind that part to keep the order.
        added.emplace_back(std::max(end, added.empty() ? 0 : added.back().first),
                           LiveReloadAdditions(current->generation, current->messages, current->edge));
        // For a page of 1000 bytes with additions at 120, 300 and 950, this gives bytes 0 to 120,
        // the head part, 120 to 300, the body part, 300 to 950, the script, and 950 to 1000.
        std::uint64_t from = 0;
        for (auto& [at, text] : added) {
            part(from, at);
            reply.body.push_back({std::move(text)});
            from = at;
        }
        part(from, file.size);
    } else {
        // Ranges are offered only for files sent unchanged; in a page the additions shift the
        // offsets.
        reply.headers = "Accept-Ranges: bytes\r\n";
        const std::string* range = request.Header("range");
        const RangeAsked asked = range == nullptr ? RangeAsked{} : ParseRange(*range, file.size);
        switch (asked.kind) {
        case RangeAsked::Kind::Whole:
            part(0, file.size);
            break;
        case RangeAsked::Kind::Part:
            reply.status = 206;
            reply.headers += "Content-Range: bytes " + std::to_string(asked.range.first) + "-" +
                             std::to_string(asked.range.last) + "/" + std::to_string(file.size) + "\r\n";
            // last is the final byte wanted, while part stops before its end: bytes 0-499 become
            // part(0, 500).
            part(asked.range.first, asked.range.last + 1);
            break;
        case RangeAsked::Kind::Unsatisfiable: {
            // A fresh reply, so that neither the file's type nor Accept-Ranges goes out with it.
            Reply refused = TextReply(416, "Range not satisfiable");
            refused.headers = "Content-Range: bytes */" + std::to_string(file.size) + "\r\n";
            return refused;
        }
        }
    }
    // The pieces are gone by their sizes: what came out shorter than the file said is no reply.
    reply.file = std::move(file.file);
    return reply;
}

// Expects closeAfter and stream to be settled and fills the queue; the bytes leave when Advance or
// Write runs next.
void SiteServer::Impl::Send(Connection& connection, Reply reply, bool head)
{
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) + "\r\n";
    if (!reply.type.empty()) {
        out += "Content-Type: " + reply.type + "\r\n";
    }
    if (reply.sized) {
        // Counted before the body is dropped for HEAD, which therefore names the length GET would
        // send.
        out += "Content-Length: " + std::to_string(BodyLength(reply)) + "\r\n";
    }
    out += "Cache-Control: no-store\r\nX-Content-Type-Options: nosniff\r\n";
    out += reply.headers;
    if (connection.closeAfter || connection.stream) {
        out += "Connection: close\r\n";
    }
    out += "\r\n";
    if (head) {
        reply.body.clear();
    }
    // The head and the text that follows it go out in one write.
    while (!reply.body.empty() && !reply.body.front().fromFile) {
        out += reply.body.front().text;
        reply.body.pop_front();
    }
    connection.out.push_back({std::move(out)});
    for (Piece& piece : reply.body) {
        connection.out.push_back(std::move(piece));
    }
    // Pieces are left in the body only from the first file piece on, so just then the file must
    // outlive the reply. For text alone or HEAD it is closed with the reply.
    if (!reply.body.empty()) {
        connection.file = std::move(reply.file);
    }
}

// Collects first and writes afterwards, because Advance may erase a connection and would upset the
// walk over the map. The pointers hold, as each connection is its own heap object and Advance
// erases no other one.
void SiteServer::Impl::TellStreams()
{
    const std::shared_ptr<const Shown> current = Current();
    const std::string event = "event: reload\ndata: " + std::to_string(current->generation) + "\n\n";
    std::vector<Connection*> told;
    for (auto& [fd, connection] : connections) {
        // A stream opened since the last Show already has this generation and is passed over.
        if (connection->stream && connection->told != current->generation) {
            connection->told = current->generation;
            connection->out.push_back({event});
            told.push_back(connection.get());
        }
    }
    for (Connection* connection : told) {
        Write(*connection);
        std::size_t waiting = 0;
        for (const Piece& piece : connection->out) {
            // A stream's queue holds text alone, so the text sizes are all that waits; a front
            // piece that is partly sent counts in full.
            waiting += piece.text.size();
        }
        if (waiting > kMaxStreamBacklog) {
            connection->dead = true;
        }
        Advance(*connection);
    }
}

// The order of the cases matters: a stream with unsent bytes is held to the stalled limit and not
// to its pulse, and a waiting request is timed only once the reply before it has gone out.
Clock::time_point SiteServer::Impl::Deadline(const Connection& connection) const
{
    if (connection.lingering) {
        return connection.lastProgress + kLinger;
    }
    if (!connection.out.empty()) {
        return connection.lastProgress + limits.stalled;
    }
    if (connection.stream) {
        return connection.lastPulse + limits.pulse;
    }
    if (!connection.in.empty()) {
        return connection.requestStart + limits.request;
    }
    return connection.lastProgress + limits.idle;
}

// Runs the cases of Deadline that are due. They are gathered first, since Advance may take
// connections out of the map.
void SiteServer::Impl::Expire()
{
    const Clock::time_point now = Clock::now();
    std::vector<Connection*> due;
    for (auto& [fd, connection] : connections) {
        if (Deadline(*connection) <= now) {
            due.push_back(connection.get());
        }
    }
    for (Connection* connection : due) {
        if (connection->stream && connection->out.empty()) {
            // Writing is how a stream whose page went away without a word is found out.
            connection->lastPulse = now;
            // A line that starts with a colon is a comment in an event stream; the browser ignores
            // it.
            connection->out.push_back({": still here\n\n"});
        } else if (!connection->lingering && connection->out.empty() && !connection->in.empty()) {
            // A request that did not come whole in time is answered once, without waiting.
            const std::string late = "HTTP/1.1 408 Request Timeout\r\nContent-Length: 0\r\n"
                                     "Connection: close\r\n\r\n";
            [[maybe_unused]] const ssize_t sent =
                ::send(connection->socket.Get(), late.data(), late.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            connection->dead = true;
        } else {
            // Idle too long, stalled in the middle of a reply, or done lingering: closed without a
            // word.
            connection->dead = true;
        }
        Advance(*connection);
    }
}

// The milliseconds until the nearest deadline. Without connections nothing can expire, so -1 waits
// until the listener or the eventfd is ready.
int SiteServer::Impl::Timeout() const
{
    if (connections.empty()) {
        return -1;
    }
    Clock::time_point next = Clock::time_point::max();
    for (const auto& [fd, connection] : connections) {
        next = std::min(next, Deadline(*connection));
    }
    // Rounded up, so that 0.4 ms left waits 1 ms; rounding down to 0 would spin until the deadline
    // came. A deadline already past is raised to 0 below.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now()).count();
    return int(std::clamp<long long>(left, 0, 60 * 1000));
}

SiteServer::SiteServer() : SiteServer(Limits{}) {}

SiteServer::SiteServer(Limits limits) : impl_(std::make_unique<Impl>(limits)) {}

// The thread works on Impl by reference, so it has to be joined before impl_ is released.
SiteServer::~SiteServer()
{
    Stop();
}

// Must come before Start. Once it returns, the system already queues connections, which are
// accepted when the thread runs. Gives back the real port and throws HostError when none can be
// had.
int SiteServer::Bind(std::optional<int> port, const std::string& address)
{
    in_addr parsed{};
    if (::inet_pton(AF_INET, address.c_str(), &parsed) != 1) {
        throw HostError("--bind wants an IPv4 address such as 127.0.0.1, not \"" + address + "\"");
    }
    impl_->host = address;
    int error = 0;
    if (port) {
        impl_->listener = Listen(address, *port, error);
        if (!impl_->listener.Valid()) {
            if (*port == 0) {
                throw HostError(std::string("cannot listen on ") + address + ": " + std::strerror(error));
            }
            throw HostError(std::string("cannot listen on ") + address + ":" + std::to_string(*port) + ": " +
                            (error == EADDRINUSE || error == EACCES
                                 ? "the port is in use or not open to this user"
                                 : std::strerror(error)) +
                            " (--port 0 takes any free one)");
        }
    } else {
        // Tries 8000 to 8099 and moves on after any failure, whereas a port that was asked for
        // gets one try and its own error.
        for (int candidate = kFirstPort; candidate < kFirstPort + kPortsTried; ++candidate) {
            impl_->listener = Listen(address, candidate, error);
            if (impl_->listener.Valid()) {
                break;
            }
        }
        if (!impl_->listener.Valid()) {
            throw HostError(std::string("cannot listen on ") + address + ": no free port from " +
                            std::to_string(kFirstPort) + " to " +
                            std::to_string(kFirstPort + kPortsTried - 1) + " (--port 0 takes any free one)");
        }
    }
    // With port 0 only the socket knows which port the system chose. HostAllowed compares with
    // this number.
    sockaddr_in bound{};
    socklen_t length = sizeof bound;
    ::getsockname(impl_->listener.Get(), reinterpret_cast<sockaddr*>(&bound), &length);
    impl_->port = ntohs(bound.sin_port);
    return impl_->port;
}

void SiteServer::Start()
{
    Impl& impl = *impl_;
    if (!impl.listener.Valid()) {
        throw HostError("the server has no port to listen on");
    }
    impl.epoll.Reset(::epoll_create1(EPOLL_CLOEXEC));
    impl.wake.Reset(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
    if (!impl.epoll.Valid() || !impl.wake.Valid()) {
        throw HostError(std::string("cannot wait for connections: ") + std::strerror(errno));
    }
    for (const int fd : {impl.listener.Get(), impl.wake.Get()}) {
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.fd = fd;
        ::epoll_ctl(impl.epoll.Get(), EPOLL_CTL_ADD, fd, &event);
    }
    impl.thread = std::thread([&impl] {
        // Signals are the main thread's; a write to a client that went away fails with EPIPE here
        // instead of ending the program.
        sigset_t all;
        sigfillset(&all);
        pthread_sigmask(SIG_BLOCK, &all, nullptr);
        impl.Run();
    });
}

// Does nothing if the thread was not started or has been joined, so the destructor may follow an
// explicit call.
void SiteServer::Stop()
{
    if (!impl_->thread.joinable()) {
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(impl_->mutex);
        // Set before the eventfd is written: in the other order the thread could use up the
        // wake-up, find the flag still false and go back to sleep.
        impl_->stopping = true;
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(impl_->wake.Get(), &one, sizeof one);
    impl_->thread.join();
}

// May be called before Start, when there is no eventfd yet and the snapshot simply waits for the
// first request.
void SiteServer::Show(Showing showing)
{
    {
        const std::lock_guard<std::mutex> lock(impl_->mutex);
        auto next = std::make_shared<Shown>();
        static_cast<Showing&>(*next) = std::move(showing);
        // Counted under the same lock as the swap, so two calls cannot give out the same number.
        // The empty snapshot at the start is 0 and the first one shown is 1.
        next->generation = impl_->shown->generation + 1;
        impl_->shown = std::move(next);
    }
    if (impl_->wake.Valid()) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(impl_->wake.Get(), &one, sizeof one);
    }
}

} // namespace corvane::host

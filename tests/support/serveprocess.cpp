/*
 * Starts the program under test as a child process and talks to it over HTTP. The ServeProcess
 * constructor sends the child's output to files in a fresh folder and polls them until the address
 * appears; the requests then go to that host and port. HttpRequest goes through httplib for whole
 * replies, while RawConnection works on a bare socket for tests that care about the bytes or the
 * closing of a connection. Failures are kept as state or returned as values, so callers have to
 * check them.
 */
#include "tests/support/serveprocess.h"

#include <httplib.h>

#include <algorithm>
#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace corvane::test {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// A file that cannot be opened reads as an empty string, so output can be asked for before the
// child has written any.
std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The pointers execve takes, into strings that outlive them.
std::vector<char*> Pointers(std::vector<std::string>& strings)
{
    // The result points into the strings themselves. Adding to or changing the vector afterwards
    // can leave the pointers dangling.
    std::vector<char*> result;
    for (std::string& text : strings) {
        result.push_back(text.data());
    }
    result.push_back(nullptr);
    return result;
}

} // namespace

std::string HttpReply::Header(const std::string& name) const
{
    const auto found = headers.find(name);
    // A missing header and an empty one look the same to the caller.
    return found == headers.end() ? std::string() : found->second;
}

HttpReply HttpRequest(int port, const std::string& method, const std::string& target,
                      const std::multimap<std::string, std::string>& headers)
{
    return HttpRequest("127.0.0.1", port, method, target, headers);
}

HttpReply HttpRequest(const std::string& address, int port, const std::string& method,
                      const std::string& target, const std::multimap<std::string, std::string>& headers)
{
    httplib::Client client(address, port);
    // The target goes out as the test wrote it; encoding would alter the percent signs and odd
    // characters a test may want to send.
    client.set_url_encode(false);
    client.set_keep_alive(false);
    client.set_connection_timeout(2);
    client.set_read_timeout(5);
    httplib::Request request;
    request.method = method;
    request.path = target;
    for (const auto& [name, value] : headers) {
        request.headers.emplace(name, value);
    }
    HttpReply reply;
    // Without a response, after a refused connection or a timeout for instance, the reply stays as
    // it was constructed.
    const httplib::Result result = client.send(request);
    if (result) {
        reply.status = result->status;
        reply.body = result->body;
        reply.headers.insert(result->headers.begin(), result->headers.end());
    }
    return reply;
}

// A failed connection does not throw. It leaves fd_ at -1, which Send, ReadUntil and the
// destructor check before they touch the socket.
RawConnection::RawConnection(int port)
{
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(std::uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd_ >= 0 && ::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

RawConnection::~RawConnection()
{
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

bool RawConnection::Send(std::string_view bytes)
{
    while (fd_ >= 0 && !bytes.empty()) {
        // The kernel may take just a part, so the loop sends the rest. MSG_NOSIGNAL turns a
        // connection closed by the peer into an error return; otherwise SIGPIPE would end the test
        // program.
        const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        bytes.remove_prefix(std::size_t(n));
    }
    return fd_ >= 0;
}

const std::string& RawConnection::ReadUntil(const std::function<bool(const std::string&)>& done,
                                            std::chrono::milliseconds within)
{
    const auto deadline = Clock::now() + within;
    // Bytes gather in received_ across calls, and done sees all of them, so a condition that is
    // already met returns without waiting.
    while (fd_ >= 0 && !closed_ && !done(received_)) {
        // Rounding up keeps the last fraction of a millisecond: 0.4 ms left becomes a wait of 1,
        // where rounding down would give 0 and stop early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            break;
        }
        pollfd wanted{fd_, POLLIN, 0};
        if (::poll(&wanted, 1, int(left)) <= 0) {
            continue;
        }
        char buffer[64 * 1024];
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        // An orderly close and a read error both count as closed.
        if (n <= 0) {
            closed_ = true;
        } else {
            received_.append(buffer, std::size_t(n));
        }
    }
    return received_;
}

bool RawConnection::ReadToClose(std::chrono::milliseconds within)
{
    // The condition is never met, so reading goes on until the connection closes or the time is
    // up.
    ReadUntil([](const std::string&) { return false; }, within);
    return closed_;
}

std::string GetRequest(int port, const std::string& target, const std::string& lines)
{
    // Each of the extra lines has to bring its own \r\n. The last \r\n here is the blank line that
    // ends the request head.
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n" + lines + "\r\n";
}

ServeProcess::ServeProcess(const ServeProgram& program, const std::vector<std::string>& arguments,
                           const fs::path& tmp, const std::vector<std::string>& environment)
{
    std::error_code failed;
    fs::create_directories(program.scratch, failed);
    std::string pattern = (program.scratch / "serve-XXXXXX").string();
    // mkdtemp writes the name it chose over the six X in place, which is why it gets the string's
    // own buffer.
    if (::mkdtemp(pattern.data()) == nullptr) {
        error_ = "cannot make a folder in " + program.scratch.string();
        return;
    }
    io_ = pattern;

    std::vector<std::string> argv = {program.host.string(), "--module", program.module.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // Arguments that contain "serve" are passed on as they are. Otherwise port 0 lets the system
    // choose a free port, so that parallel tests do not collide; the real number has to be read
    // from the output.
    if (std::find(arguments.begin(), arguments.end(), "serve") == arguments.end()) {
        argv.insert(argv.end(), {"serve", "--port", "0"});
    }
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        // An inherited TMPDIR is left out, since with two entries of one name it would be unclear
        // which of them the child sees.
        if (std::string(*entry).rfind("TMPDIR=", 0) != 0) {
            env.emplace_back(*entry);
        }
    }
    env.push_back("TMPDIR=" + tmp.string());
    env.insert(env.end(), environment.begin(), environment.end());
    // Both lists have to be complete by now, because a later insertion could move the strings.
    std::vector<char*> argp = Pointers(argv);
    std::vector<char*> envp = Pointers(env);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // Files, unlike a pipe, do not block the child when nobody reads, and they can be read whole
    // as often as needed.
    posix_spawn_file_actions_addopen(&actions, 1, (io_ / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, (io_ / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    // The error comes back as the return value, not through errno.
    const int spawned = posix_spawn(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        error_ = "cannot start " + argv.front();
        return;
    }
    pid_ = pid;
    const std::string prefix = "http://";
    for (const auto deadline = Clock::now() + std::chrono::seconds(10); Clock::now() < deadline;) {
        const std::string out = Out();
        const std::size_t end = out.find("/\n");
        const std::size_t colon = out.rfind(':', end);
        if (out.rfind(prefix, 0) == 0 && end != std::string::npos && colon != std::string::npos &&
            colon > prefix.size()) {
            host_ = out.substr(prefix.size(), colon - prefix.size());
            port_ = std::stoi(out.substr(colon + 1, end - colon - 1));
            return;
        }
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            // The child has been reaped and its number may be given to another process, so the
            // destructor must not signal it.
            pid_ = -1;
            error_ = "serve ended before it served: " + Err();
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The child may still be running here; pid_ stays set so that the destructor ends it.
    error_ = "serve printed no address: " + Out() + Err();
}

ServeProcess::~ServeProcess()
{
    // SIGKILL cannot be caught or ignored, so the blocking wait that follows is not held up by the
    // child's own shutdown. The wait also keeps it from staying behind as a zombie.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    if (!io_.empty()) {
        std::error_code ignored;
        fs::remove_all(io_, ignored);
    }
}

std::string ServeProcess::Address() const
{
    return "http://" + host_ + ":" + std::to_string(port_) + "/";
}

HttpReply ServeProcess::Get(const std::string& target) const
{
    return HttpRequest(host_, port_, "GET", target);
}

HttpReply ServeProcess::WaitFor(const std::function<bool(const HttpReply&)>& wanted,
                                std::chrono::milliseconds within, const std::string& target) const
{
    const auto deadline = Clock::now() + within;
    for (;;) {
        // At least one request is made even with no time allowed. The deadline is looked at
        // between requests, so a slow one can overrun it. The last reply is returned whether it
        // was wanted or not.
        HttpReply reply = Get(target);
        if (wanted(reply) || Clock::now() >= deadline) {
            return reply;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

int ServeProcess::Stop(int signal)
{
    if (pid_ <= 0) {
        return -1;
    }
    ::kill(pid_, signal);
    for (const auto deadline = Clock::now() + std::chrono::seconds(10); Clock::now() < deadline;) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            // A death by signal is reported as shells do it: SIGKILL, number 9, gives 137.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A child that outlasts the ten seconds gives -1, as does one that was not running. In the
    // first case pid_ is kept, so Stop can be called again with a stronger signal.
    return -1;
}

std::string ServeProcess::Out() const
{
    return io_.empty() ? std::string() : ReadAll(io_ / "out");
}

std::string ServeProcess::Err() const
{
    return io_.empty() ? std::string() : ReadAll(io_ / "err");
}

} // namespace corvane::test

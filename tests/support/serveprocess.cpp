/*
 * Starts the host program as a child process, learns its port from what it prints, and sends it
 * HTTP requests. The constructor redirects the child's output to files in a folder of its own and
 * polls them until the address line is complete; Get and WaitFor then use that port. pid_ is
 * positive exactly while there is a child still to be reaped, which Stop and the destructor rely
 * on. Failures to start end up in error_ and are not thrown.
 */
#include "tests/support/serveprocess.h"

#include <httplib.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace corvane::test {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// A file that cannot be opened reads as an empty string.
std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The pointers execve takes, into strings that outlive them.
std::vector<char*> Pointers(std::vector<std::string>& strings)
{
    std::vector<char*> result;
    for (std::string& text : strings) {
        result.push_back(text.data());
    }
    // execve finds the end of the list by this null pointer.
    result.push_back(nullptr);
    return result;
}

} // namespace

// The map compares names exactly, so the case must match what the server sent. A header that is
// absent gives an empty string, the same as one with an empty value.
std::string HttpReply::Header(const std::string& name) const
{
    const auto found = headers.find(name);
    return found == headers.end() ? std::string() : found->second;
}

HttpReply HttpRequest(int port, const std::string& method, const std::string& target)
{
    httplib::Client client("127.0.0.1", port);
    // The client would otherwise escape the target itself, and tests of odd or escaped targets
    // would not send what they wrote.
    client.set_url_encode(false);
    client.set_keep_alive(false);
    client.set_connection_timeout(2);
    client.set_read_timeout(5);
    httplib::Request request;
    request.method = method;
    request.path = target;
    HttpReply reply;
    const httplib::Result result = client.send(request);
    if (result) {
        reply.status = result->status;
        reply.body = result->body;
        reply.headers.insert(result->headers.begin(), result->headers.end());
    }
    return reply;
}

ServeProcess::ServeProcess(const ServeProgram& program, const std::vector<std::string>& arguments,
                           const fs::path& tmp, const std::vector<std::string>& environment)
{
    std::error_code failed;
    // The error code is not read: if the folder is missing, mkdtemp below fails and reports it.
    fs::create_directories(program.scratch, failed);
    std::string pattern = (program.scratch / "serve-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        error_ = "cannot make a folder in " + program.scratch.string();
        return;
    }
    io_ = pattern;

    std::vector<std::string> argv = {program.host.string(), "--module", program.module.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    if (std::find(arguments.begin(), arguments.end(), "serve") == arguments.end()) {
        argv.insert(argv.end(), {"serve", "--port", "0"});
    }
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        // The inherited entry is left out because with two TMPDIR entries the child could pick up
        // the old one.
        if (std::string(*entry).rfind("TMPDIR=", 0) != 0) {
            env.emplace_back(*entry);
        }
    }
    env.push_back("TMPDIR=" + tmp.string());
    env.insert(env.end(), environment.begin(), environment.end());
    // The pointers lead into argv and env, so neither vector may change from here until the spawn.
    std::vector<char*> argp = Pointers(argv);
    std::vector<char*> envp = Pointers(env);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // Files, unlike pipes, never fill up and block the child, and they can be read again from the
    // start at any time.
    posix_spawn_file_actions_addopen(&actions, 1, (io_ / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, (io_ / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        error_ = "cannot start " + argv.front();
        return;
    }
    pid_ = pid;
    const std::string prefix = "http://127.0.0.1:";
    for (const auto deadline = Clock::now() + std::chrono::seconds(10); Clock::now() < deadline;) {
        const std::string out = Out();
        const std::size_t end = out.find("/\n");
        if (out.rfind(prefix, 0) == 0 && end != std::string::npos) {
            port_ = std::stoi(out.substr(prefix.size(), end - prefix.size()));
            return;
        }
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            // waitpid has reaped the child, so its number may be reused and must not be signalled
            // later.
            pid_ = -1;
            error_ = "serve ended before it served: " + Err();
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The child may still be running; pid_ is kept so that the destructor ends it.
    error_ = "serve printed no address: " + Out() + Err();
}

ServeProcess::~ServeProcess()
{
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        // Waiting after the kill reaps the child, so no zombie stays behind, and comes before its
        // output folder is removed.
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
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

HttpReply ServeProcess::Get(const std::string& target) const
{
    return HttpRequest(port_, "GET", target);
}

HttpReply ServeProcess::WaitFor(const std::function<bool(const HttpReply&)>& wanted,
                                std::chrono::milliseconds within, const std::string& target) const
{
    const auto deadline = Clock::now() + within;
    for (;;) {
        // The request comes before the deadline check, so at least one is made even when within is
        // zero, and a slow last one can overrun the limit.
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
            // A child that exits by itself gives its own status; one killed by SIGTERM, signal 15,
            // gives 143.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // pid_ stays set, so Stop can be called again with a stronger signal and the destructor still
    // kills the child.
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

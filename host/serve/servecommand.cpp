#include "host/serve/servecommand.h"

#include "host/common/filedescriptor.h"
#include "host/common/hosterror.h"
#include "host/serve/changebatcher.h"
#include "host/serve/inotifywatch.h"
#include "host/serve/livesite.h"
#include "host/serve/siteserver.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <poll.h>
#include <pthread.h>
#include <set>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/signalfd.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace corvane::host {

namespace {

using Clock = std::chrono::steady_clock;

// A save's notices come within a few milliseconds of each other; a file that keeps changing is published
// at least this often.
constexpr auto kQuiet = std::chrono::milliseconds(20);
constexpr auto kLongestWait = std::chrono::milliseconds(150);
// Descriptors serve may hold: one a connection, one a file being sent, and its own.
constexpr rlim_t kDescriptorsWanted = 4096;

// The signals serve answers, taken as they come through a descriptor instead of by handlers, so that the
// server's threads never see them: the stop signals, and the end of the program that opens the browser.
// A browser that goes away while the server writes to it is no reason to end, so SIGPIPE is ignored.
class Signals
{
public:
    Signals()
    {
        sigemptyset(&set_);
        for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGCHLD}) {
            sigaddset(&set_, signal);
        }
        pthread_sigmask(SIG_BLOCK, &set_, &before_);
        fd_.Reset(::signalfd(-1, &set_, SFD_NONBLOCK | SFD_CLOEXEC));
        if (!fd_.Valid()) {
            pthread_sigmask(SIG_SETMASK, &before_, nullptr);
            throw HostError(std::string("cannot take signals: ") + std::strerror(errno));
        }
        pipeBefore_ = std::signal(SIGPIPE, SIG_IGN);
    }
    ~Signals()
    {
        std::signal(SIGPIPE, pipeBefore_);
        fd_.Reset();
        pthread_sigmask(SIG_SETMASK, &before_, nullptr);
    }
    Signals(const Signals&) = delete;
    Signals& operator=(const Signals&) = delete;

    int Descriptor() const { return fd_.Get(); }
    // The signals waiting, in order; never blocks.
    std::vector<int> Take()
    {
        std::vector<int> taken;
        signalfd_siginfo info{};
        while (::read(fd_.Get(), &info, sizeof info) == ssize_t(sizeof info)) {
            taken.push_back(int(info.ssi_signo));
        }
        return taken;
    }

private:
    sigset_t set_{};
    sigset_t before_{};
    FileDescriptor fd_;
    void (*pipeBefore_)(int) = SIG_DFL;
};

void PrintMessages(const std::vector<std::string>& messages)
{
    for (const std::string& message : messages) {
        std::cerr << "corvane-host: " << message << "\n";
    }
    std::cerr.flush();
}

// The page opened in the browser by $CORVANE_OPENER, else xdg-open, in a process group of its own (so
// that Ctrl+C in the terminal leaves the browser be) with the signals as a new program expects them.
// Returns the opener's process, or -1 when it could not start (said on standard error).
pid_t OpenInBrowser(const std::string& address)
{
    const char* named = std::getenv("CORVANE_OPENER");
    std::string opener = named != nullptr && *named != '\0' ? named : "xdg-open";
    std::vector<std::string> argv = {opener, address};
    std::vector<char*> pointers;
    for (std::string& argument : argv) {
        pointers.push_back(argument.data());
    }
    pointers.push_back(nullptr);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGCHLD, SIGPIPE}) {
        sigaddset(&defaults, signal);
    }
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
    // Standard output is the address and the publishes; what the opener says goes to standard error.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, pointers[0], &actions, &attributes, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        PrintMessages({"cannot open the page in the browser: cannot start " + opener + ": " +
                       std::strerror(error) + "; the page is at " + address});
        return -1;
    }
    return pid;
}

// Reaps the opener once it has ended and says when it could not open the page.
void ReapOpener(pid_t& opener, const std::string& address)
{
    if (opener <= 0) {
        return;
    }
    int status = 0;
    if (::waitpid(opener, &status, WNOHANG) != opener) {
        return;
    }
    opener = -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        PrintMessages({"the browser could not be opened (" +
                       (WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                          : "signal " + std::to_string(WTERMSIG(status))) +
                       "); the page is at " + address});
    }
}

// The connections the server keeps need a descriptor each: the soft limit is raised towards the hard one.
void RaiseDescriptorLimit()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < kDescriptorsWanted) {
        limit.rlim_cur = std::min(limit.rlim_max, kDescriptorsWanted);
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

} // namespace

void RunServe(const Options& options)
{
    if (options.projectJson && *options.projectJson == "-") {
        throw HostError("serve reads the description again after every change, so --project-json wants a "
                        "file, not standard input");
    }
    Signals signals;
    RaiseDescriptorLimit();
    LiveSite site(options);
    SiteServer server;
    const int port = server.Bind(options.port);
    InotifyWatch watch;

    // A folder that cannot be watched is named once, not after every publish.
    std::set<std::string> named;
    const auto rewatch = [&] {
        std::vector<std::string> problems;
        for (const std::string& problem : watch.Watch(site.WatchedFiles(), site.WatchedFolders())) {
            if (named.insert(problem).second) {
                problems.push_back(problem);
            }
        }
        PrintMessages(problems);
    };
    // The files are watched before the first publish reads them and stay watched through every later
    // one, so that a change made while a publish runs is seen.
    rewatch();
    const auto publish = [&](bool first) {
        const LiveSite::Outcome outcome = site.Republish();
        PrintMessages(outcome.messages);
        if (outcome.published && !first) {
            std::cout << "republished in " << outcome.took.count() << " ms" << std::endl;
        }
        server.Show(site.Site(), outcome.messages);
        rewatch();
    };
    publish(true);
    server.Start();
    const std::string address = "http://127.0.0.1:" + std::to_string(port) + "/";
    std::cout << address << std::endl;
    if (!std::cout) {
        throw HostError("cannot write to standard output");
    }
    pid_t opener = options.open ? OpenInBrowser(address) : -1;

    ChangeBatcher batcher(kQuiet, kLongestWait);
    for (bool stop = false; !stop;) {
        int timeout = -1; // nothing to do until a notice or a signal comes
        if (const auto due = batcher.Due()) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(*due - Clock::now()).count();
            timeout = int(std::max<long long>(left, 0));
        }
        pollfd fds[2] = {{signals.Descriptor(), POLLIN, 0}, {watch.Descriptor(), POLLIN, 0}};
        if (::poll(fds, 2, timeout) < 0 && errno != EINTR) {
            throw HostError(std::string("cannot wait for changes: ") + std::strerror(errno));
        }
        for (int signal : signals.Take()) {
            if (signal == SIGCHLD) {
                ReapOpener(opener, address);
            } else {
                stop = true;
            }
        }
        if (!stop && (fds[1].revents & POLLIN) != 0 && watch.TakeChanges()) {
            batcher.Notice(Clock::now());
        }
        if (!stop && batcher.Take(Clock::now())) {
            publish(false);
        }
    }
    server.Stop();
    ReapOpener(opener, address);
}

} // namespace corvane::host

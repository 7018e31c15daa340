#include "host/serve/servecommand.h"

#include "host/common/hosterror.h"
#include "host/serve/changebatcher.h"
#include "host/serve/inotifywatch.h"
#include "host/serve/livesite.h"
#include "host/serve/siteserver.h"
#include "sdk/filedescriptor.h"
#include "sdk/opener.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <poll.h>
#include <pthread.h>
#include <set>
#include <sys/resource.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace corvane::host {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kLoopback = "127.0.0.1";

// A save's notices come within a few milliseconds of each other; a file that keeps changing is published
// at least this often. An editor that empties a file and writes it later does so within the settle time.
constexpr auto kQuiet = std::chrono::milliseconds(20);
constexpr auto kLongestWait = std::chrono::milliseconds(150);
constexpr auto kSettle = std::chrono::milliseconds(300);
// Descriptors serve may hold: one a connection, one a file being sent, and its own.
constexpr rlim_t kDescriptorsWanted = 4096;

// The signals serve answers, taken as they come through a descriptor instead of by handlers, so that the
// server's threads never see them: the stop signals.
// A browser that goes away while the server writes to it is no reason to end, so SIGPIPE is ignored.
class Signals
{
public:
    Signals()
    {
        sigemptyset(&set_);
        for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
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
    sdk::FileDescriptor fd_;
    void (*pipeBefore_)(int) = SIG_DFL;
};

// ": NAME changed", for at most three names. A save by rename leaves the name of its temporary file among
// them: the names of files that are there are given, unless none is.
std::string ChangedText(const std::set<fs::path>& all)
{
    std::set<fs::path> changed;
    for (const fs::path& path : all) {
        std::error_code error;
        if (fs::exists(path, error)) {
            changed.insert(path);
        }
    }
    if (changed.empty()) {
        changed = all;
    }
    if (changed.empty()) {
        return {};
    }
    std::string text = ": ";
    std::size_t named = 0;
    for (const fs::path& path : changed) {
        if (named == 3) {
            text += " and " + std::to_string(changed.size() - named) + " others";
            break;
        }
        text += (named++ == 0 ? "" : ", ") + path.string();
    }
    return text + " changed";
}

void PrintMessages(const std::vector<std::string>& messages)
{
    for (const std::string& message : messages) {
        std::cerr << "corvane-host: " << message << "\n";
    }
    std::cerr.flush();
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
    if (options.siteFolder) {
        std::error_code error;
        if (!fs::is_directory(*options.siteFolder, error)) {
            throw HostError("--site wants a folder, and " + options.siteFolder->string() + " is none");
        }
    }
    const std::string host = options.bind.value_or(kLoopback);
    Signals signals;
    RaiseDescriptorLimit();
    SiteServer server;
    const int port = server.Bind(options.port, host);
    LiveSite site(options);
    InotifyWatch watch;

    // A folder that cannot be watched is named once, not after every publish.
    std::set<std::string> named;
    const auto rewatch = [&] {
        std::vector<std::string> problems;
        for (const std::string& problem :
             watch.Watch(site.WatchedFiles(), site.WatchedFolders(), site.WatchedTrees())) {
            if (named.insert(problem).second) {
                problems.push_back(problem);
            }
        }
        PrintMessages(problems);
    };
    // The files are watched before the first publish reads them and stay watched through every later
    // one, so that a change made while a publish runs is seen.
    rewatch();
    ChangeBatcher batcher(kQuiet, kLongestWait, kSettle);
    // What changed since the last publish, named when it is published.
    std::set<fs::path> changed;
    const auto publish = [&](bool first) {
        const Clock::time_point read = Clock::now();
        const LiveSite::Outcome outcome = site.Republish();
        // A file read half-written is read again before its failure is shown.
        if (!outcome.published && !first && batcher.Unsettled(read)) {
            rewatch();
            return;
        }
        PrintMessages(outcome.messages);
        if (outcome.published && !first) {
            std::cout << "republished in " << outcome.took.count() << " ms" << ChangedText(changed)
                      << std::endl;
        }
        changed.clear();
        SiteServer::Showing showing;
        showing.site = site.Site();
        showing.messages = outcome.messages;
        showing.edge = site.MenuAtBottom() ? BannerEdge::Top : BannerEdge::Bottom;
        if (options.siteFolder) {
            showing.pages = fs::absolute(*options.siteFolder);
            showing.head = site.SnippetHead();
            showing.body = site.SnippetBody();
        }
        server.Show(std::move(showing));
        rewatch();
    };
    publish(true);
    server.Start();
    const std::string address = "http://" + host + ":" + std::to_string(port) + "/";
    std::cout << address << "\nCtrl+C stops" << std::endl;
    if (!std::cout) {
        throw HostError("cannot write to standard output");
    }
    if (host != kLoopback) {
        PrintMessages({"warning: listening on " + host + ", not on 127.0.0.1 alone: whoever reaches " + host +
                       " on the network can read the site and the menu"});
    }
    if (options.open) {
        if (const sdk::OpenerStart opening = sdk::StartOpener(address); !opening.started) {
            PrintMessages(
                {"cannot open the page in the browser: " + opening.problem + "; the page is at " + address});
        }
    }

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
        if (!signals.Take().empty()) {
            stop = true;
        }
        if (!stop && (fds[1].revents & POLLIN) != 0 && watch.TakeChanges(&changed)) {
            batcher.Notice(Clock::now());
        }
        if (!stop && batcher.Take(Clock::now())) {
            publish(false);
        }
    }
    server.Stop();
}

} // namespace corvane::host

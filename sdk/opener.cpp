#include "sdk/opener.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace corvane::sdk {

namespace {

// The opener named by $CORVANE_OPENER or xdg-open, searched along PATH unless it holds a slash.
// Resolved before forking so that the child only has to call execve.
std::string ResolveOpener()
{
    const char* configured = std::getenv("CORVANE_OPENER");
    std::string opener = configured != nullptr && *configured != '\0' ? configured : "xdg-open";
    if (opener.find('/') != std::string::npos) {
        return opener;
    }
    const char* pathVariable = std::getenv("PATH");
    std::string_view search = pathVariable != nullptr ? pathVariable : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const std::size_t colon = search.find(':');
        std::string folder(search.substr(0, colon));
        std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + opener;
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        if (colon == std::string_view::npos) {
            return {};
        }
        search.remove_prefix(colon + 1);
    }
}

// What the pipe from the opener's processes reports, followed by an errno, exit status or signal.
constexpr int kStartFailed = 1;
constexpr int kEndedWithStatus = 2;
constexpr int kEndedBySignal = 3;
// How long the opener is given to fail before it counts as started, in milliseconds.
constexpr int kStatusWaitMilliseconds = 1000;

// In the opener's process, before execve: what a new program expects, whatever the caller blocked or
// ignored (serve takes its signals through a descriptor and ignores SIGPIPE). Async-signal-safe only.
void PrepareOpenerProcess()
{
    setsid();
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction standard
    {
    };
    standard.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal) {
        sigaction(signal, &standard, nullptr); // fails harmlessly for SIGKILL, SIGSTOP and unused numbers
    }
    dup2(STDERR_FILENO, STDOUT_FILENO);
}

} // namespace

OpenerStart StartOpener(const std::string& target)
{
    const std::string opener = ResolveOpener();
    if (opener.empty()) {
        return {false, "no program to open it was found (xdg-open, or the one CORVANE_OPENER names)"};
    }
    if (target.empty()) {
        return {false, "it has no name"};
    }
    std::vector<char*> argv = {const_cast<char*>(opener.c_str()), const_cast<char*>(target.c_str()), nullptr};

    // The opener's fate comes back through this pipe: a failed fork or execve, or the opener ending
    // badly within the wait. Nothing comes when it succeeds or is still running after the wait.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        return {false, std::string("no opener could be started (") + std::strerror(errno) + ")"};
    }

    // Forked twice so that the opener is adopted by init once the middle process ends: the caller never
    // waits for a viewer and is left with no zombie. The middle process waits briefly for the opener's
    // status. Only async-signal-safe calls happen between fork and _exit.
    const pid_t child = fork();
    if (child < 0) {
        const int error = errno;
        close(report[0]);
        close(report[1]);
        return {false, std::string("no opener could be started (") + std::strerror(error) + ")"};
    }
    if (child == 0) {
        close(report[0]);
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            PrepareOpenerProcess();
            execve(argv[0], argv.data(), environ);
            const int failure[2] = {kStartFailed, errno};
            (void)!write(report[1], failure, sizeof failure);
            _exit(127);
        }
        if (grandchild < 0) {
            const int failure[2] = {kStartFailed, errno};
            (void)!write(report[1], failure, sizeof failure);
            _exit(0);
        }
        const timespec step{0, 10 * 1000 * 1000};
        for (int waited = 0; waited < kStatusWaitMilliseconds; waited += 10) {
            int status = 0;
            const pid_t ended = waitpid(grandchild, &status, WNOHANG);
            if (ended == grandchild) {
                if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
                    const int failure[2] = {kEndedWithStatus, WEXITSTATUS(status)};
                    (void)!write(report[1], failure, sizeof failure);
                } else if (WIFSIGNALED(status)) {
                    const int failure[2] = {kEndedBySignal, WTERMSIG(status)};
                    (void)!write(report[1], failure, sizeof failure);
                }
                _exit(0);
            }
            if (ended < 0 && errno != EINTR) {
                _exit(0);
            }
            nanosleep(&step, nullptr);
        }
        _exit(0);
    }
    close(report[1]);
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    int failure[2] = {0, 0};
    ssize_t got = 0;
    while ((got = read(report[0], failure, sizeof failure)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    if (got != ssize_t(sizeof failure)) {
        return {true, {}};
    }
    if (failure[0] == kStartFailed) {
        return {false, "the opener " + opener + " could not be started (" + std::strerror(failure[1]) + ")"};
    }
    if (failure[0] == kEndedWithStatus) {
        return {false, "the opener " + opener + " ended with status " + std::to_string(failure[1])};
    }
    return {false, "the opener " + opener + " ended by signal " + std::to_string(failure[1]) + " (" +
                       strsignal(failure[1]) + ")"};
}

} // namespace corvane::sdk

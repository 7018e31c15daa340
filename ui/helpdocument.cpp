#include "ui/helpdocument.h"

#include "text/fields.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace corvane::ui {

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

// Path of the file this code was loaded from: the module, or the program that links the dialogs.
std::string OwnModulePath()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&OwnModulePath), &info) == 0 || info.dli_fname == nullptr) {
        return {};
    }
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(info.dli_fname, error);
    return error ? std::string(info.dli_fname) : absolute.lexically_normal().string();
}

} // namespace

HelpOpening OpenHelpDocument()
{
    HelpOpening opening{detail::HelpDocumentPath(OwnModulePath()), {}};
    if (opening.path.empty()) {
        opening.problem = "the module's own file could not be found";
    } else if (access(opening.path.c_str(), R_OK) != 0) {
        opening.problem = std::string("it cannot be read (") + std::strerror(errno) + ")";
    } else {
        opening.problem = detail::StartOpener(opening.path);
    }
    return opening;
}

namespace detail {

std::string HelpDocumentPath(std::string modulePath)
{
    text::ReplaceAll(modulePath, ".vtx64", ".pdf");
    text::ReplaceAll(modulePath, ".vtx", ".pdf");
    text::ReplaceAll(modulePath, ".uvtx", ".pdf");
    return modulePath;
}

std::string StartOpener(const std::string& path)
{
    const std::string opener = ResolveOpener();
    if (opener.empty()) {
        return "no program to open it was found (xdg-open, or the one CORVANE_OPENER names)";
    }
    if (path.empty()) {
        return "it has no name";
    }
    std::vector<char*> argv = {const_cast<char*>(opener.c_str()), const_cast<char*>(path.c_str()), nullptr};

    // The grandchild reports a failed fork or execve through this pipe; a successful execve closes it.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        return std::string("no viewer could be started (") + std::strerror(errno) + ")";
    }

    // Forked twice so that the opener is adopted by init: the host never waits for the viewer and
    // is left with no zombie. Only async-signal-safe calls happen between fork and execve.
    const pid_t child = fork();
    if (child < 0) {
        const int error = errno;
        close(report[0]);
        close(report[1]);
        return std::string("no viewer could be started (") + std::strerror(error) + ")";
    }
    if (child == 0) {
        close(report[0]);
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            setsid();
            execve(argv[0], argv.data(), environ);
        }
        if (grandchild <= 0) {
            const int error = errno;
            (void)!write(report[1], &error, sizeof error);
        }
        _exit(0);
    }
    close(report[1]);
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got = 0;
    while ((got = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    if (got == ssize_t(sizeof error)) {
        return "the opener " + opener + " could not be started (" + std::strerror(error) + ")";
    }
    return {};
}

} // namespace detail

} // namespace corvane::ui

#include "ui/helpdocument.h"

#include "text/fields.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include <dlfcn.h>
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

void OpenHelpDocument()
{
    detail::StartOpener(detail::HelpDocumentPath(OwnModulePath()));
}

namespace detail {

std::string HelpDocumentPath(std::string modulePath)
{
    text::ReplaceAll(modulePath, ".vtx64", ".pdf");
    text::ReplaceAll(modulePath, ".vtx", ".pdf");
    text::ReplaceAll(modulePath, ".uvtx", ".pdf");
    return modulePath;
}

void StartOpener(const std::string& path)
{
    const std::string opener = ResolveOpener();
    if (opener.empty() || path.empty()) {
        return;
    }
    std::vector<char*> argv = {const_cast<char*>(opener.c_str()), const_cast<char*>(path.c_str()), nullptr};

    // Forked twice so that the opener is adopted by init: the host never waits for the viewer and
    // is left with no zombie. Only async-signal-safe calls happen between fork and execve.
    const pid_t child = fork();
    if (child < 0) {
        return;
    }
    if (child == 0) {
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            setsid();
            execve(argv[0], argv.data(), environ);
        }
        _exit(0);
    }
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
}

} // namespace detail

} // namespace corvane::ui

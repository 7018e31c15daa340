/*
 * Finds the help PDF from the path of the loaded module and starts the desktop's viewer on it.
 * Each failure ends as a phrase in problem, not as an exception thrown here.
 */
#include "ui/helpdocument.h"

#include "sdk/opener.h"
#include "text/fields.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include <dlfcn.h>
#include <unistd.h>

namespace corvane::ui {

namespace {

// Path of the file this code was loaded from: the module, or the program that links the dialogs.
std::string OwnModulePath()
{
    Dl_info info{};
    // dladdr maps an address to the file loaded there, so this function's own address leads to its
    // module; 0 means no match.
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
        opening.problem = sdk::StartOpener(opening.path).problem;
    }
    return opening;
}

namespace detail {

std::string HelpDocumentPath(std::string modulePath)
{
    // The longer ending goes first: replacing ".vtx" first would turn "menu.vtx64" into
    // "menu.pdf64".
    text::ReplaceAll(modulePath, ".vtx64", ".pdf");
    text::ReplaceAll(modulePath, ".vtx", ".pdf");
    text::ReplaceAll(modulePath, ".uvtx", ".pdf");
    return modulePath;
}

} // namespace detail

} // namespace corvane::ui

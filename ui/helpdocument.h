#pragma once

#include <string>

// The Help button's document: the PDF beside the module, opened with the desktop's opener.
namespace corvane::ui {

// What became of a request to open the help document.
struct HelpOpening
{
    // The document's path; empty when the module's own file is not known.
    std::string path;
    // Empty when the viewer was started, else why it was not, as a phrase for a message.
    std::string problem;
};

// Opens the PDF beside the module with the desktop's opener, without waiting for the viewer.
HelpOpening OpenHelpDocument();

namespace detail {
// The help document's path for a module path: ".vtx64", ".vtx" and ".uvtx" replaced by ".pdf", in turn.
std::string HelpDocumentPath(std::string modulePath);
// Starts the opener ($CORVANE_OPENER, else xdg-open) on path as its one argument, without a shell, and
// waits up to a second for it to fail. Returns empty when the opener ends well or still runs after
// that, else why it could not be started or how it ended.
std::string StartOpener(const std::string& path);
} // namespace detail

} // namespace corvane::ui

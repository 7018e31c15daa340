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

// Opens the PDF beside the module with the desktop's opener (sdk/opener.h), without waiting for the
// viewer.
HelpOpening OpenHelpDocument();

namespace detail {
// The help document's path for a module path: ".vtx64", ".vtx" and ".uvtx" replaced by ".pdf", in turn.
std::string HelpDocumentPath(std::string modulePath);
} // namespace detail

} // namespace corvane::ui

#pragma once

#include <string>

// The Help button's document: the PDF beside the module, opened with the desktop's opener.
namespace corvane::ui {

// Opens the PDF beside the module with the desktop's opener; the outcome is not checked.
void OpenHelpDocument();

namespace detail {
// The help document's path for a module path: ".vtx64", ".vtx" and ".uvtx" replaced by ".pdf", in turn.
std::string HelpDocumentPath(std::string modulePath);
// Starts the opener ($CORVANE_OPENER, else xdg-open) on path as its one argument, without a shell and
// without waiting for it.
void StartOpener(const std::string& path);
} // namespace detail

} // namespace corvane::ui

#pragma once

#include <QSettings>

#include <memory>

namespace corvane::ui {

// The host application's per-user settings: organisation is the host's registry key and application
// its profile name, as the host set them on QCoreApplication. Sections are QSettings groups.
std::unique_ptr<QSettings> OpenProfile();

} // namespace corvane::ui

#pragma once

#include "host/common/options.h"

namespace corvane::host {

// The serve command: publishes the menu into a private folder, serves it on 127.0.0.1 and publishes
// again whenever one of its files changes, until SIGINT, SIGTERM or SIGHUP; then removes the folder
// and returns. Throws HostError when it cannot start.
void RunServe(const Options& options);

} // namespace corvane::host

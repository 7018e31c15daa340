#pragma once

#include <stdexcept>
#include <string>

namespace corvane::host {

// A failure the host reports to its user as one line on standard error, ending the run.
// It never crosses into the module.
class HostError : public std::runtime_error
{
public:
    explicit HostError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace corvane::host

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

// Exit statuses of corvane-host.
inline constexpr int kExitFailure = 1; // bad input, or nothing done
inline constexpr int kExitUsage = 2;   // no command given
// Published, but linked files did not all reach the site or smart links have no working address there.
inline constexpr int kExitFilesMissing = 3;
// check, as diff and grep do: 1 when it printed findings, 2 when it could not check the menu.
inline constexpr int kExitFindings = 1;
inline constexpr int kExitCannotCheck = 2;

// The command did its work except for problems it has already reported on standard error; the run ends
// with status.
class ReportedProblems : public std::runtime_error
{
public:
    explicit ReportedProblems(int status) : std::runtime_error("problems reported"), status_(status) {}
    int Status() const { return status_; }

private:
    int status_;
};

} // namespace corvane::host

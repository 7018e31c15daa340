#pragma once

#include "host/common/hosterror.h"
#include "host/common/options.h"

#include <string>
#include <vector>

namespace corvane::host {

class Session;

// One command of the command line: its name, how many arguments it takes and what it does.
struct Command
{
    const char* name;
    std::size_t minArguments;
    std::size_t maxArguments;
    const char* usage;
    void (*run)(Session& session, const std::vector<std::string>& arguments);
    // The exit status when the command fails. A command whose output is a list of findings exits with 1
    // when it found something, as diff and grep do, so its failures exit with 2.
    int failureStatus = kExitFailure;
    // A command that opens the menu itself, as often as it needs to, runs instead of run with no session.
    void (*runAlone)(const Options& options) = nullptr;
};

// The command named name, or null.
const Command* FindCommand(const std::string& name);

// Checks the command and its arguments before anything is loaded; throws HostError.
const Command& ValidateCommandLine(const Options& options);

// The exit status for a run of arguments (the command line without the program) that failed: the
// failure status of the command it names, found even when the options around it are bad.
int FailureStatus(const std::vector<std::string>& arguments);

} // namespace corvane::host

#pragma once

#include "host/options.h"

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
};

// The command named name, or null.
const Command* FindCommand(const std::string& name);

// Checks the command and its arguments before anything is loaded; throws HostError.
const Command& CheckCommand(const Options& options);

} // namespace corvane::host

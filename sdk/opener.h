#pragma once

#include <string>

// Opening a document or an address with the desktop's program for it: the program $CORVANE_OPENER names,
// else xdg-open, searched along PATH unless the name holds a slash, and given the target as its one
// argument, without a shell. The help button and serve --open both start it here.
namespace corvane::sdk {

// What became of a request to open something.
struct OpenerStart
{
    // Whether the opener started and had not failed when the wait ended.
    bool started = false;
    // Otherwise why not, as a phrase for a message: "the opener /bin/false ended with status 1".
    std::string problem;
};

// Starts the opener on target and waits up to a second for it to fail, since an opener such as xdg-open
// ends at once when nothing can open the target. The opener runs detached: in a session of its own (a
// terminal's Ctrl+C and the caller's end leave it be), adopted by init (the caller has no child to reap),
// with no signal blocked or ignored, and with its standard output sent to standard error, so that it
// never writes into the caller's output.
OpenerStart StartOpener(const std::string& target);

} // namespace corvane::sdk

#pragma once

#include <chrono>
#include <optional>

namespace corvane::host {

// Gathers change notices into publishes. An editor's save touches a file several times (a new file
// written, renamed over the old, its mode set): a publish is due once the notices have been quiet for a
// moment, and never later than a limit after the first of them, so that a file that keeps changing
// is still published.
class ChangeBatcher
{
public:
    using Clock = std::chrono::steady_clock;

    ChangeBatcher(Clock::duration quiet, Clock::duration longest) : quiet_(quiet), longest_(longest) {}

    // A notice came at now.
    void Notice(Clock::time_point now);
    // When the notices gathered are due for a publish; none while there are none.
    std::optional<Clock::time_point> Due() const;
    // Whether a publish is due at now; if so the notices gathered so far are taken.
    bool Take(Clock::time_point now);

private:
    Clock::duration quiet_;
    Clock::duration longest_;
    std::optional<Clock::time_point> first_;
    Clock::time_point last_{};
};

} // namespace corvane::host

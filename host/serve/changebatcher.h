#pragma once

#include <chrono>
#include <optional>

namespace corvane::host {

// Gathers change notices into publishes. An editor's save touches a file several times (a new file
// written, renamed over the old, its mode set): a publish is due once the notices have been quiet for a
// moment, and never later than a limit after the first of them, so that a file that keeps changing
// is still published. Some editors empty a file and write it a while later: a publish that fails soon
// after a notice is tried again once the files have been still for longer, and only that one's failure
// counts.
class ChangeBatcher
{
public:
    using Clock = std::chrono::steady_clock;

    ChangeBatcher(Clock::duration quiet, Clock::duration longest, Clock::duration settle)
        : quiet_(quiet), longest_(longest), settle_(settle)
    {}

    // A notice came at now.
    void Notice(Clock::time_point now);
    // When the notices gathered are due for a publish, or a failed one for its second try; none while
    // there is neither.
    std::optional<Clock::time_point> Due() const;
    // Whether a publish is due at now; if so the notices gathered so far are taken.
    bool Take(Clock::time_point now);
    // The publish that read the files at now failed. Whether the files may still be on their way: then
    // it is tried again (Due) once they have been still for the settle time since the last notice, and
    // the failure does not count yet; false when it counts.
    bool Unsettled(Clock::time_point now);

private:
    Clock::duration quiet_;
    Clock::duration longest_;
    Clock::duration settle_;
    std::optional<Clock::time_point> first_;
    std::optional<Clock::time_point> last_;
    std::optional<Clock::time_point> retry_;
};

} // namespace corvane::host

/*
 * Works on the times handed in, with no timer of its own: notices set them, Due derives the
 * deadline, Take clears it and Unsettled may set another.
 */
#include "host/serve/changebatcher.h"

#include <algorithm>

namespace corvane::host {

void ChangeBatcher::Notice(Clock::time_point now)
{
    if (!first_) {
        first_ = now;
    }
    last_ = now;
    // The publish these notices bring replaces a second try.
    retry_.reset();
}

std::optional<ChangeBatcher::Clock::time_point> ChangeBatcher::Due() const
{
    if (first_) {
        return std::min(*last_ + quiet_, *first_ + longest_);
    }
    return retry_;
}

bool ChangeBatcher::Take(Clock::time_point now)
{
    const std::optional<Clock::time_point> due = Due();
    if (!due || now < *due) {
        return false;
    }
    // last_ stays, since Unsettled measures the settle time from it.
    first_.reset();
    retry_.reset();
    return true;
}

bool ChangeBatcher::Unsettled(Clock::time_point now)
{
    if (!last_ || now >= *last_ + settle_) {
        return false;
    }
    // Notices that came since Take already bring a publish.
    if (!first_) {
        retry_ = *last_ + settle_;
    }
    return true;
}

} // namespace corvane::host

#include "host/serve/changebatcher.h"

#include <algorithm>

namespace corvane::host {

void ChangeBatcher::Notice(Clock::time_point now)
{
    if (!first_) {
        first_ = now;
    }
    last_ = now;
}

std::optional<ChangeBatcher::Clock::time_point> ChangeBatcher::Due() const
{
    if (!first_) {
        return std::nullopt;
    }
    return std::min(last_ + quiet_, *first_ + longest_);
}

bool ChangeBatcher::Take(Clock::time_point now)
{
    const std::optional<Clock::time_point> due = Due();
    if (!due || now < *due) {
        return false;
    }
    first_.reset();
    return true;
}

} // namespace corvane::host

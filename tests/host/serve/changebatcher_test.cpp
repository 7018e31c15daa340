#include "host/serve/changebatcher.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane::host {
namespace {

using namespace std::chrono_literals;
using Clock = ChangeBatcher::Clock;

TEST(ChangeBatcher, PublishesOnceTheNoticesAreQuietOrAtTheLatest)
{
    // Times in milliseconds from the start; quiet 20, at the latest 150 after the first notice.
    struct Case
    {
        const char* name;
        std::vector<int> notices;
        int due;
    };
    std::vector<int> steady;
    for (int at = 0; at < 1000; at += 15) {
        steady.push_back(at);
    }
    const Case cases[] = {
        {"one notice", {0}, 20},
        {"a save's notices close together", {0, 1, 3}, 23},
        {"a pause shorter than the quiet", {0, 15, 30}, 50},
        {"notices that never pause", steady, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Clock::time_point start{};
        ChangeBatcher batcher(20ms, 150ms);
        EXPECT_FALSE(batcher.Due());
        for (int at : c.notices) {
            if (batcher.Due() && *batcher.Due() <= start + std::chrono::milliseconds(at)) {
                break; // the publish comes before this notice
            }
            batcher.Notice(start + std::chrono::milliseconds(at));
        }
        ASSERT_TRUE(batcher.Due());
        EXPECT_EQ(*batcher.Due() - start, std::chrono::milliseconds(c.due));
        EXPECT_FALSE(batcher.Take(*batcher.Due() - 1ms));
        EXPECT_TRUE(batcher.Take(start + std::chrono::milliseconds(c.due)));
        EXPECT_FALSE(batcher.Due()) << "the notices are taken";
        EXPECT_FALSE(batcher.Take(start + 10s));
    }
}

TEST(ChangeBatcher, ANoticeAfterAPublishStartsAnotherBatch)
{
    const Clock::time_point start{};
    ChangeBatcher batcher(20ms, 150ms);
    batcher.Notice(start);
    ASSERT_TRUE(batcher.Take(start + 20ms));
    batcher.Notice(start + 200ms);
    EXPECT_EQ(*batcher.Due() - start, 220ms);
}

} // namespace
} // namespace corvane::host

#include "host/serve/changebatcher.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane::host {
namespace {

using namespace std::chrono_literals;
using Clock = ChangeBatcher::Clock;

TEST(ChangeBatcher, PublishesOnceTheNoticesAreQuietOrAtTheLatest)
{
    // Times in milliseconds from the start; quiet 20, at the latest 150 after the first notice, settled
    // 300 after the last.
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
        ChangeBatcher batcher(20ms, 150ms, 300ms);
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
    ChangeBatcher batcher(20ms, 150ms, 300ms);
    batcher.Notice(start);
    ASSERT_TRUE(batcher.Take(start + 20ms));
    batcher.Notice(start + 200ms);
    EXPECT_EQ(*batcher.Due() - start, 220ms);
}

TEST(ChangeBatcher, AFailureSoonAfterANoticeIsTriedOnceMoreWhenStill)
{
    const Clock::time_point start{};
    const auto at = [&](int ms) { return start + std::chrono::milliseconds(ms); };

    // An editor empties the file, and writes it 150 ms later: the failed read does not count.
    ChangeBatcher emptied(20ms, 150ms, 300ms);
    emptied.Notice(at(0));
    ASSERT_TRUE(emptied.Take(at(20)));
    EXPECT_TRUE(emptied.Unsettled(at(20)));
    EXPECT_EQ(emptied.Due(), at(300)) << "tried again once still";
    emptied.Notice(at(150));
    EXPECT_EQ(emptied.Due(), at(170)) << "the write is published as any change";
    ASSERT_TRUE(emptied.Take(at(170)));
    EXPECT_FALSE(emptied.Due()) << "a publish that worked leaves nothing to try again";

    // The file stays broken: the second try's failure counts, and nothing more is due.
    ChangeBatcher broken(20ms, 150ms, 300ms);
    broken.Notice(at(0));
    ASSERT_TRUE(broken.Take(at(20)));
    ASSERT_TRUE(broken.Unsettled(at(20)));
    EXPECT_FALSE(broken.Take(at(299)));
    ASSERT_TRUE(broken.Take(at(300)));
    EXPECT_FALSE(broken.Unsettled(at(300)));
    EXPECT_FALSE(broken.Due());

    // A failure before any notice (serve's first publish) counts at once; one whose files changed again
    // while it ran waits for the publish of those changes.
    ChangeBatcher first(20ms, 150ms, 300ms);
    EXPECT_FALSE(first.Unsettled(at(0)));
    first.Notice(at(10));
    EXPECT_TRUE(first.Unsettled(at(5)));
    EXPECT_EQ(first.Due(), at(30));
}

} // namespace
} // namespace corvane::host

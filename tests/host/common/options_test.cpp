#include "host/common/options.h"

#include "host/common/hosterror.h"

#include <gtest/gtest.h>

namespace corvane::host {
namespace {

// A publish folder entry as a file manager writes the type, with its dot, means the type without it;
// what names no type or no folder is refused.
TEST(Options, PublishFolderEntries)
{
    const struct
    {
        const char* entry;
        const char* taken; // empty: refused
    } cases[] = {
        {"pdf|docs", "pdf|docs"},
        {".pdf|docs", "pdf|docs"},
        {"..PDF|docs", "PDF|docs"},
        {"tar.gz|files", "tar.gz|files"},
        {".|docs", ""},
        {"|docs", ""},
        {"pdf|", ""},
        {"pdf", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        if (*c.taken == '\0') {
            EXPECT_THROW(ParseCommandLine({"--publish-folder", c.entry, "save", "x"}), HostError);
            continue;
        }
        const Options options = ParseCommandLine({"--publish-folder", c.entry, "save", "x"});
        ASSERT_TRUE(options.publishFolders);
        EXPECT_EQ(*options.publishFolders, std::vector<std::string>{c.taken});
    }
}

} // namespace
} // namespace corvane::host

/*
 * Checks that a record of published files survives being read, changed and written again. One test
 * parses record texts, compares the map from path to digest, then parses what the record writes;
 * the other adds an entry and asks about paths and digests. Both use the same two digests.
 */
#include "host/publish/publishrecord.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane::host {
namespace {

const std::string kA(64, 'a');
// 63 zeros and a "b" make 64 lowercase hex digits; the table has lines with 63 digits or with
// uppercase ones passed over.
const std::string kB = std::string(63, '0') + "b";

// The record's lines as sha256sum writes them; anything else in it is passed over.
TEST(PublishRecord, ReadsSha256sumLinesAndPassesOverTheRest)
{
    const struct
    {
        const char* name;
        std::string text;
        std::map<std::filesystem::path, std::string> files;
    } cases[] = {
        {"text and binary marks",
         kA + "  index.html\n" + kB + " *images/logo one.png\n",
         {{"index.html", kA}, {"images/logo one.png", kB}}},
        {"no line break at the end", kA + "  index.html", {{"index.html", kA}}},
        {"an escaped name", "\\" + kA + "  files/a\\nb\\\\c.pdf\n", {{"files/a\nb\\c.pdf", kA}}},
        {"not a digest",
         std::string(64, 'A') + "  upper.html\n" + std::string(63, 'a') + "  short.html\n",
         {}},
        {"no name, one space, a bad escape", kA + "  \n" + kA + " index.html\n\\" + kA + "  a\\tb\n", {}},
        {"outside the folder", kA + "  ../up.html\n" + kA + "  /etc/passwd\n" + kA + "  a/../../b\n", {}},
        {"a later line for the same file wins", kA + "  a.html\n" + kB + "  ./a.html\n", {{"a.html", kB}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PublishRecord record = PublishRecord::Parse(c.text);
        EXPECT_EQ(record.Files(), c.files);
        // Writing and parsing again must give the same map, so the escaping in Text has to undo
        // what Parse does, even for a name with a line break.
        EXPECT_EQ(PublishRecord::Parse(record.Text()).Files(), c.files) << record.Text();
    }
}

TEST(PublishRecord, WroteAsksForThePathAndTheDigest)
{
    PublishRecord record = PublishRecord::Parse(kA + "  files/cv.pdf\n");
    record.Set("a\\b.pdf", kB);
    // The one backslash in the name is doubled and the line gets a leading backslash to say so.
    // The entry set last comes first: lines follow the order of the paths, not of the calls.
    EXPECT_EQ(record.Text(), "\\" + kB + "  a\\\\b.pdf\n" + kA + "  files/cv.pdf\n");
    EXPECT_TRUE(record.Wrote("files/cv.pdf", kA));
    EXPECT_FALSE(record.Wrote("files/cv.pdf", kB));
    EXPECT_FALSE(record.Wrote("cv.pdf", kA));
    EXPECT_FALSE(record.Wrote("files/cv.pdf", ""));
}

} // namespace
} // namespace corvane::host

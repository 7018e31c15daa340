/*
 * Checks how SubFolderComponents splits a sub-folder setting into UTF-8 path components, or
 * refuses it, with one table of inputs.
 */
#include "sdk/publishfolder.h"

#include <gtest/gtest.h>

namespace corvane::sdk {
namespace {

// The one rule the object that copies a linked file and the host that checks the site both keep.
TEST(PublishFolderTest, SubFolderComponentsStayInsideThePublishFolder)
{
    using Components = std::vector<std::string>;
    // An empty list is a valid answer, the publish folder itself, while nullopt means the setting
    // is refused. Any ".." component is refused, even where the path would end up inside again:
    // a\.. leads back to the start and still gives nullopt.
    const struct
    {
        const char* name;
        std::u16string_view subFolder;
        std::optional<Components> expected;
    } cases[] = {
        {"none", u"", Components{}},
        {"one", u"images", Components{"images"}},
        {"both separators", u"a\\b/c", Components{"a", "b", "c"}},
        {"a leading separator is no root", u"/images\\", Components{"images"}},
        {"empty and dot components dropped", u".//a/./b", Components{"a", "b"}},
        {"dots inside a name are a name", u"a..b/...", Components{"a..b", "..."}},
        {"non-ASCII in UTF-8", u"bilder/grö\u00DFe",
         Components{"bilder", "gr\xC3\xB6\xC3\x9F"
                              "e"}},
        {"climbing out", u"..", std::nullopt},
        {"climbing out further down", u"a/../../b", std::nullopt},
        {"climbing with a backslash", u"a\\..", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SubFolderComponents(c.subFolder), c.expected);
    }
}

} // namespace
} // namespace corvane::sdk

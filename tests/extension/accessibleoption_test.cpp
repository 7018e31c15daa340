/*
 * Checks how the accessible menu option is read from a string map and written back. Reading yields
 * an AccessibleOption, and ToggleLabel supplies "Menu" where no name is stored. Writing takes the
 * option as read and as edited and changes only the entries whose meaning differs, so other keys
 * in the same map, such as breakpoints, stay untouched.
 */
#include "extension/accessibleoption.h"

#include <gtest/gtest.h>

namespace corvane::extension {
namespace {

TEST(AccessibleOptionTest, ReadsTheEntries)
{
    const struct
    {
        const char* name;
        sdk::StringMap entries;
        bool on;
        const char16_t* label;
    } cases[] = {
        {"no entries", {}, false, u"Menu"},
        {"on", {{u"corvane.accessible", u"1"}}, true, u"Menu"},
        {"any other value is off", {{u"corvane.accessible", u"yes"}}, false, u"Menu"},
        {"named",
         {{u"corvane.accessible", u"1"}, {u"corvane.toggleLabel", u"Navigation"}},
         true,
         u"Navigation"},
        {"an empty name is the default", {{u"corvane.toggleLabel", u""}}, false, u"Menu"},
        {"breakpoints are no option", {{u"768", u"1"}}, false, u"Menu"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AccessibleOption option = ReadAccessibleOption(c.entries);
        EXPECT_EQ(option.on, c.on);
        // The label goes through ToggleLabel because a missing name and an empty one must both
        // show as "Menu".
        EXPECT_EQ(ToggleLabel(option), c.label);
    }
}

// Each row starts from the entries, shows what they hold, applies the user's edit and expects the map.
TEST(AccessibleOptionTest, WritesOnlyWhatTheUserChanged)
{
    const sdk::StringMap breakpoint = {{u"768", u"narrow"}};
    // What counts as a change is the meaning, not the stored text. "yes" reads as off, so an edit
    // to off leaves it alone, while an edit to on replaces it with "1". In the same way a stored
    // "Menu" survives, but "Nav" renamed to "Menu" is removed.
    const struct
    {
        const char* name;
        sdk::StringMap entries;
        AccessibleOption edited;
        sdk::StringMap expected;
    } cases[] = {
        {"untouched adds nothing", breakpoint, {false, u""}, breakpoint},
        {"turned on", breakpoint, {true, u""}, {{u"768", u"narrow"}, {u"corvane.accessible", u"1"}}},
        {"turned off removes the entry", {{u"corvane.accessible", u"1"}}, {false, u""}, {}},
        {"an odd value left alone",
         {{u"corvane.accessible", u"yes"}},
         {false, u""},
         {{u"corvane.accessible", u"yes"}}},
        {"an odd value turned on",
         {{u"corvane.accessible", u"yes"}},
         {true, u""},
         {{u"corvane.accessible", u"1"}}},
        {"named", {}, {false, u"Site menu"}, {{u"corvane.toggleLabel", u"Site menu"}}},
        {"the default name is no entry", {}, {false, u"Menu"}, {}},
        {"renamed to the default", {{u"corvane.toggleLabel", u"Nav"}}, {false, u"Menu"}, {}},
        {"name emptied", {{u"corvane.toggleLabel", u"Nav"}}, {false, u""}, {}},
        {"a stored default name left alone",
         {{u"corvane.toggleLabel", u"Menu"}},
         {false, u"Menu"},
         {{u"corvane.toggleLabel", u"Menu"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The edit goes to a copy, so the row's own entries remain the state before it.
        sdk::StringMap entries = c.entries;
        WriteAccessibleOption(ReadAccessibleOption(c.entries), c.edited, entries);
        EXPECT_EQ(entries, c.expected);
    }
}

} // namespace
} // namespace corvane::extension

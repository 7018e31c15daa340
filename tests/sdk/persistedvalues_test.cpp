/*
 * Holds the tables of persisted values and the functions that read, write, copy and reset them to
 * their rules. The first test goes through the tables themselves. The next two follow the
 * breakpoint options from a string map through ReadOptions to WithFallbacks, and back into a map
 * through WriteOptions, which compares the options before and after an edit. The last one covers
 * CopyValues and ResetValues on whole records.
 */
#include "sdk/persistedvalues.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace corvane::sdk::persisted {
namespace {

// Names are JSON member names and entry keys are kept in other modules' files: each must be unique, and
// an option's key must be no breakpoint number.
TEST(PersistedValuesTest, NamesAndKeysAreUnique)
{
    // Starts with the schema's name, so no setting can take it. The same set goes on to collect
    // the option names further down, which makes a clash between a setting and an option fail too.
    std::set<std::string_view> names{kSchema.name};
    for (const Setting& setting : kValues) {
        EXPECT_TRUE(names.insert(setting.name).second) << setting.name;
        EXPECT_FALSE(setting.help.empty()) << setting.name << ": messages name what the value means";
        EXPECT_FALSE(setting.about.empty()) << setting.name << ": the documents' tables say what it is";
        // Compares two conditions, so it fails both ways: a field with a rule but no message, and
        // a field that takes any text yet carries a message.
        EXPECT_EQ(setting.field.rule == TextRule::Any, setting.field.message.empty())
            << setting.name << ": a field that refuses a text says what it asks for";
    }
    for (const ItemField& field : kItemFields) {
        EXPECT_FALSE(field.about.empty()) << field.name;
    }
    std::set<std::u16string_view> keys;
    for (const BreakpointOption& option : kBreakpointOptions) {
        EXPECT_TRUE(names.insert(option.name).second) << option.name;
        EXPECT_TRUE(keys.insert(option.key).second) << option.name;
        // The prefix also keeps option keys apart from breakpoint keys such as 768, which share
        // the same map.
        EXPECT_TRUE(option.key.starts_with(u"corvane.")) << option.name;
        EXPECT_FALSE(option.control.empty()) << option.name;
        EXPECT_FALSE(option.about.empty()) << option.name;
    }
    // Adding or removing a setting fails here on purpose, even when its names and texts are in
    // order.
    EXPECT_EQ(std::size(kValues), 18u) << "the layout of the project file is fixed";
}

TEST(PersistedValuesTest, ReadsTheEntries)
{
    const struct
    {
        const char* name;
        StringMap entries;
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
        // The label is checked after the fallbacks, so a missing entry and an empty one both show
        // as Menu. The switch is on for the exact value 1 alone.
        const Options options = WithFallbacks(ReadOptions(c.entries));
        EXPECT_EQ(options.accessible, c.on);
        EXPECT_EQ(options.toggleLabel, c.label);
    }
    // The landmark has a name of its own.
    EXPECT_EQ(WithFallbacks(ReadOptions({})).navLabel, u"Site");
    EXPECT_EQ(WithFallbacks(ReadOptions({{u"corvane.navLabel", u"Main"}})).navLabel, u"Main");
}

// Each row starts from the entries, shows what they hold, applies the user's edit and expects the map.
TEST(PersistedValuesTest, WritesOnlyWhatTheUserChanged)
{
    const StringMap breakpoint = {{u"768", u"narrow"}};
    // navLabel stays as a new Options has it, so the rows below exercise the switch and the toggle
    // label only.
    const auto edit = [](bool accessible, const char16_t* label) {
        Options options;
        options.accessible = accessible;
        options.toggleLabel = label;
        return options;
    };
    const struct
    {
        const char* name;
        StringMap entries;
        Options edited;
        StringMap expected;
    } cases[] = {
        {"untouched adds nothing", breakpoint, edit(false, u""), breakpoint},
        {"turned on", breakpoint, edit(true, u""), {{u"768", u"narrow"}, {u"corvane.accessible", u"1"}}},
        {"turned off removes the entry", {{u"corvane.accessible", u"1"}}, edit(false, u""), {}},
        {"an odd value left alone",
         {{u"corvane.accessible", u"yes"}},
         edit(false, u""),
         {{u"corvane.accessible", u"yes"}}},
        {"an odd value turned on",
         {{u"corvane.accessible", u"yes"}},
         edit(true, u""),
         {{u"corvane.accessible", u"1"}}},
        {"named", {}, edit(false, u"Site menu"), {{u"corvane.toggleLabel", u"Site menu"}}},
        {"the default name is no entry", {}, edit(false, u"Menu"), {}},
        {"renamed to the default", {{u"corvane.toggleLabel", u"Nav"}}, edit(false, u"Menu"), {}},
        {"name emptied", {{u"corvane.toggleLabel", u"Nav"}}, edit(false, u""), {}},
        {"a stored default name left alone",
         {{u"corvane.toggleLabel", u"Menu"}},
         edit(false, u"Menu"),
         {{u"corvane.toggleLabel", u"Menu"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StringMap entries = c.entries;
        // The first argument is what the entries held before the edit, and only a difference from
        // it may touch the map. The value yes reads as off: an edit that is also off leaves it in
        // place, while turning on replaces it with 1. In the same way a stored Menu stays when the
        // label is still Menu, but changing Nav to Menu or to an empty label removes the entry.
        WriteOptions(ReadOptions(c.entries), c.edited, entries);
        EXPECT_EQ(entries, c.expected);
    }
}

// Copying between records of different item lists carries every other value; resetting leaves the items
// and the breakpoint data.
TEST(PersistedValuesTest, CopyAndResetWalkEveryValue)
{
    // Each value set here must differ from its default, or the copy and reset checks below would
    // pass without proving anything about it.
    Values<std::vector<int>> from;
    from.items = {1, 2};
    from.position = 3;
    from.zIndex = u"5";
    from.breakpointData = {{u"1", u"x"}};
    from.inlineSvgIcons = 1;
    Settings to;
    CopyValues(from, to);
    EXPECT_EQ(to.position, 3);
    EXPECT_EQ(to.zIndex, u"5");
    EXPECT_EQ(to.breakpointData, from.breakpointData);
    EXPECT_EQ(to.inlineSvgIcons, 1);

    ResetValues(from);
    // A new record supplies the defaults, so the whole-record comparison requires position, zIndex
    // and inlineSvgIcons to be back at their initial values while items and breakpointData keep
    // what was set above.
    Values<std::vector<int>> expected;
    expected.items = {1, 2};
    expected.breakpointData = {{u"1", u"x"}};
    EXPECT_EQ(from, expected);
}

} // namespace
} // namespace corvane::sdk::persisted

#include "host/menu/session.h"

#include "host/common/files.h"
#include "hostprocess.h"
#include "sdk/archive.h"

#include <gtest/gtest.h>

namespace corvane::host::testing {
namespace {

Options MenuOptions()
{
    Options options;
    options.module = CORVANE_MODULE_FILE;
    options.fontLibrary = CORVANE_FONT_LIBRARY;
    options.fontAwesome = CORVANE_FONT_AWESOME;
    return options;
}

ProjectState StoredBy(sdk::ExtensionInterface& object)
{
    std::vector<std::uint8_t> bytes;
    sdk::Archive archive(bytes, sdk::Archive::Mode::Store);
    object.Serialize(archive);
    return ReadProjectState(bytes);
}

// An object made from the session's state is the opened one again, however the menu was opened: the
// object writes its own schema and the identifier it was handed, and keeps the breakpoint data in an order
// of its own, so the state is not simply what it stores.
TEST(Session, AnObjectMadeFromTheStateIsTheOpenedOne)
{
    TempFolder folder;
    WriteText(folder / "old.json", R"({"schema": 0, "breakpointData": {"z": "1", "a": "2"},
        "items": [{"text": "A", "url": "./a.html", "children": [{"text": "B", "url": "smartlink://next"}]}]})");
    WriteText(folder / "named.json", R"({"objectId": 7, "position": 2})");
    {
        Options options = MenuOptions();
        options.projectJson = folder / "old.json";
        WriteFileAtomically(folder / "old.bin", Session(options).SaveBytes());
    }
    const struct
    {
        const char* name;
        std::optional<std::filesystem::path> project;
        std::optional<std::filesystem::path> description;
        std::optional<std::int32_t> id;
    } cases[] = {
        {"no menu given", std::nullopt, std::nullopt, std::nullopt},
        {"a description of an old schema without an identifier", std::nullopt, folder / "old.json",
         std::nullopt},
        {"a description with an identifier, --id replacing it", std::nullopt, folder / "named.json", 12},
        {"a project file", folder / "old.bin", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Options options = MenuOptions();
        options.project = c.project;
        options.projectJson = c.description;
        options.id = c.id;
        const Session session(options);
        EXPECT_EQ(StoredBy(*session.NewObject(session.StoredState())), session.ObjectState());
        EXPECT_EQ(session.ObjectState().objectId, session.Id());
    }
}

// A change made through the object reaches the state only when the session is told to take it.
TEST(Session, RefreshStateTakesWhatTheObjectNowStores)
{
    TempFolder folder;
    WriteText(folder / "menu.json", R"({"items": [{"text": "A", "url": "./a.html"}]})");
    Options options = MenuOptions();
    options.projectJson = folder / "menu.json";
    Session session(options);
    session.Object().SetURL(0, u"./b.html");
    EXPECT_EQ(session.StoredState().items.at(0).url, u"./a.html");
    session.RefreshState();
    EXPECT_EQ(session.StoredState().items.at(0).url, u"./b.html");
}

} // namespace
} // namespace corvane::host::testing

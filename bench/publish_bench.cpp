// The host's publish of a menu of 1,000 and 10,000 items into a folder: page code, $ID$ replaced, fonts
// copied, linked files copied and checked, the page written; and the reading of a JSON description of
// as many items. The time per item must stay flat.
#include "bench/benchsupport.h"
#include "host/common/options.h"
#include "host/menu/jsondescription.h"
#include "host/menu/projectstate.h"
#include "host/publish/publisher.h"
#include "sdk/archive.h"
#include "tests/support/fontlibrary.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using corvane::extension::CVantrelExtension;
namespace fs = std::filesystem;

// Items with icons and web links; every fourth links a local file that is not there, so that the
// check of the linked files has work to do on every run.
void PrepareMenu(CVantrelExtension& object, std::int64_t count)
{
    object.items.RemoveAll();
    for (std::int64_t i = 0; i < count; ++i) {
        corvane::extension::CMenuItem item;
        const std::u16string number = corvane::bench::Widen(std::to_string(i));
        item.text = u"Item " + number;
        item.icon = u"envelope";
        item.url = i % 4 == 3 ? u"file:///nonexistent/corvane/file" + number + u".pdf"
                              : u"https://example.com/page" + number + u".html";
        object.items.Append(item);
    }
    object.SetID(7);
    corvane::sdk::StringList table;
    for (const std::string& entry : corvane::host::DefaultPublishFolders()) {
        table.push_back(corvane::bench::Widen(entry));
    }
    object.SetPublishFolders(table);
}

void BM_PublishPage(benchmark::State& state)
{
    CVantrelExtension object;
    PrepareMenu(object, state.range(0));
    const fs::path site = fs::temp_directory_path() / ("corvane-bench-publish-" + std::to_string(::getpid()));
    // The folders as the host hands them over: without the separator here, with it to the object.
    const corvane::host::FontFolders fonts{corvane::test::RealFontLibrary(),
                                           corvane::test::RealFontAwesomeFolder()};
    object.SetFontLibraryFolder(corvane::bench::Widen(fonts.library.string() + "/"),
                                corvane::bench::Widen(fonts.fontAwesome.string() + "/"));
    corvane::host::PublishSettings settings;
    settings.id = 7;
    settings.publishFolders = corvane::host::DefaultPublishFolders();
    // The state the object was made from, as a session keeps it; the menu holds no smart links, so no other
    // object is made from it.
    std::vector<std::uint8_t> bytes;
    corvane::sdk::Archive archive(bytes, corvane::sdk::Archive::Mode::Store);
    object.Serialize(archive);
    settings.menu = corvane::host::ReadProjectState(bytes);
    std::size_t problems = 0;
    for (auto _ : state) {
        corvane::bench::ReleaseFreedPages(state);
        try {
            problems = corvane::host::PublishPage(object, site, fonts, settings).problems.size();
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            break;
        }
    }
    std::error_code ignored;
    fs::remove_all(site, ignored);
    if (problems != static_cast<std::size_t>(state.range(0) / 4))
        state.SkipWithError("the missing linked files were not all reported");
    state.counters["items"] = static_cast<double>(state.range(0));
}

// Reading a JSON description of as many items, as --project-json does before the module sees it.
void BM_ReadMenuDescription(benchmark::State& state)
{
    std::string text = R"({"items": [)";
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        text += std::string(i == 0 ? "" : ",") + R"({"text": "Item )" + std::to_string(i) +
                R"(", "icon": "envelope", "url": "https://example.com/)" + std::to_string(i) + R"("})";
    }
    text += "]}";
    std::size_t items = 0;
    for (auto _ : state) {
        corvane::bench::ReleaseFreedPages(state);
        corvane::host::ProjectState menu;
        corvane::host::ApplyProjectJson(corvane::host::ParseJsonDescription(text).Value(), menu);
        items = menu.items.size();
    }
    if (items != static_cast<std::size_t>(state.range(0)))
        state.SkipWithError("the items were not all read");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

BENCHMARK(BM_PublishPage)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadMenuDescription)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

#include "bench/benchsupport.h"
#include "extension/vantrelextension.h"
#include "sdk/textcodec.h"
#include "tests/support/fontlibrary.h"

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <memory>
#include <strings.h>

namespace corvane::extension {
namespace {

String RealLibrary()
{
    return test::FolderText(test::RealFontLibrary());
}

// The whole map of a library font read from its map file: the 932-entry Material Icons ijmap.
// Argument 0: the first call of a new object, which reads and parses the file; 1: a call again, with
// the folder and the file unchanged since the last one.
void BM_IconMapFromMapFile(benchmark::State& state)
{
    auto object = std::make_unique<CVantrelExtension>();
    object->fontLibraryFolder = RealLibrary();
    for (auto _ : state) {
        if (state.range(0) == 0) {
            state.PauseTiming();
            object = std::make_unique<CVantrelExtension>();
            object->fontLibraryFolder = RealLibrary();
            state.ResumeTiming();
        }
        corvane::bench::ReleaseFreedPages(state);
        StringList map;
        object->GetIconFontMap(u"Material Design Icons", map);
        if (map.size() != 932) {
            state.SkipWithError("the Material Icons folder is missing from the library");
            break;
        }
        benchmark::DoNotOptimize(map.data());
    }
}
BENCHMARK(BM_IconMapFromMapFile)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The peer of the map file: the same file read, parsed by RapidJSON and listed as the same entries.
void BM_IconMapRapidjsonIjmap(benchmark::State& state)
{
    const std::filesystem::path file = test::MaterialIconsIjmap();
    std::size_t entries = 0;
    for (auto _ : state) {
        corvane::bench::ReleaseFreedPages(state);
        const std::string bytes = bench::ReadBytes(file);
        rapidjson::Document document;
        document.Parse(bytes.c_str());
        StringList map;
        if (!document.HasParseError() && document.IsObject()) {
            for (const auto& icons : document.GetObject()) {
                if (strcasecmp(icons.name.GetString(), "icons") != 0 || !icons.value.IsObject())
                    continue;
                for (const auto& icon : icons.value.GetObject()) {
                    if (!icon.value.IsObject())
                        continue;
                    for (const auto& field : icon.value.GetObject()) {
                        if (field.value.IsString())
                            map.push_back(sdk::FromUtf8(field.value.GetString()) + u"|" +
                                          sdk::FromUtf8(icon.name.GetString()));
                    }
                }
            }
        }
        entries = map.size();
        benchmark::DoNotOptimize(map.data());
    }
    if (entries != 932)
        state.SkipWithError("the Material Icons folder is missing from the library");
}
BENCHMARK(BM_IconMapRapidjsonIjmap)->Unit(benchmark::kMicrosecond);

// The map of a built-in font, built on every call by the callers that list icons.
void BM_IconMapFromTable(benchmark::State& state)
{
    CVantrelExtension object;
    for (auto _ : state) {
        corvane::bench::ReleaseFreedPages(state);
        StringList map;
        object.GetIconFontMap(u"Material Icons", map);
        benchmark::DoNotOptimize(map.data());
    }
}
BENCHMARK(BM_IconMapFromTable)->Unit(benchmark::kMicrosecond);

// One glyph per drawn icon: after the first look-up the answer comes from the object's cache.
void BM_IconFontGlyphCached(benchmark::State& state)
{
    CVantrelExtension object;
    object.fontLibraryFolder = RealLibrary();
    object.GetIconFontGlyph(u"Material Design Icons", u"Zoom Out Map");
    for (auto _ : state) {
        benchmark::DoNotOptimize(object.GetIconFontGlyph(u"Material Design Icons", u"Zoom Out Map"));
    }
}
BENCHMARK(BM_IconFontGlyphCached);

} // namespace
} // namespace corvane::extension

#include "extension/vantrelextension.h"
#include "sdk/textcodec.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace corvane::extension {
namespace {

String RealLibrary()
{
    return sdk::FromUtf8(std::filesystem::path(CORVANE_FONT_LIBRARY).string() + "/");
}

// The whole map of a library font read from its map file: the 932-entry Material Icons ijmap.
void BM_IconMapFromMapFile(benchmark::State& state)
{
    CVantrelExtension object;
    object.fontLibraryFolder = RealLibrary();
    for (auto _ : state) {
        StringList map;
        object.GetIconFontMap(u"Material Design Icons", map);
        if (map.size() != 932) {
            state.SkipWithError("the Material Icons folder is missing from the library");
            break;
        }
        benchmark::DoNotOptimize(map.data());
    }
}
BENCHMARK(BM_IconMapFromMapFile)->Unit(benchmark::kMicrosecond);

// The map of a built-in font, built on every call by the callers that list icons.
void BM_IconMapFromTable(benchmark::State& state)
{
    CVantrelExtension object;
    for (auto _ : state) {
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

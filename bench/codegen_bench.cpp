// GetCSS plus GetHtml for menus of 10, 100 and 1,000 items: the time per item must stay flat.
#include "bench/benchsupport.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

using corvane::extension::CVantrelExtension;

// The first count items of the generated 1,000-item menu, with a publish folder table so that the
// "file://" links take the full rewrite.
bool PrepareMenu(CVantrelExtension& object, std::int64_t count)
{
    if (!corvane::bench::LoadProject(object, corvane::bench::InputFile("menu1000.prj")) ||
        object.items.GetCount() != 1000)
        return false;
    object.items.Resize(static_cast<std::size_t>(count));
    object.SetPublishFolders({u"png|images", u"jpg|images", u"pdf|documents", u"zip|downloads"});
    object.SetID(7);
    return true;
}

void BM_GetCssAndHtml(benchmark::State& state)
{
    CVantrelExtension object;
    if (!PrepareMenu(object, state.range(0))) {
        state.SkipWithError("menu1000.prj missing or damaged");
        return;
    }
    std::size_t generated = 0;
    for (auto _ : state) {
        corvane::bench::ReleaseFreedPages(state);
        const std::u16string css = object.GetCSS();
        const std::u16string html = object.GetHtml(u"");
        generated = css.size() + html.size();
        benchmark::DoNotOptimize(css.data());
        benchmark::DoNotOptimize(html.data());
    }
    // Throughput in bytes of the UTF-16 text handed back to the host.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * generated * sizeof(char16_t)));
    state.counters["items"] = static_cast<double>(state.range(0));
    state.counters["chars"] = static_cast<double>(generated);
}

// The machine: copying as many bytes as the 1,000-item menu's markup and style sheet hold.
void BM_GeneratedTextMemcpy(benchmark::State& state)
{
    CVantrelExtension object;
    if (!PrepareMenu(object, 1000)) {
        state.SkipWithError("menu1000.prj missing or damaged");
        return;
    }
    const std::u16string text = object.GetCSS() + object.GetHtml(u"");
    std::u16string copy(text.size(), u'\0');
    for (auto _ : state) {
        std::memcpy(copy.data(), text.data(), text.size() * sizeof(char16_t));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size() * sizeof(char16_t)));
}

BENCHMARK(BM_GetCssAndHtml)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GeneratedTextMemcpy)->Unit(benchmark::kMicrosecond);

} // namespace

// Hostile inputs for the readers, each at two sizes ten times apart: the larger may cost at most twelve
// times as long (run_benchmarks.py compares the pair), so that no reader hides a quadratic step.
#include "bench/benchsupport.h"
#include "readers/jsonreader.h"
#include "sdk/xmldocument.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using corvane::sdk::XmlDocument;

std::u16string Repeat(std::u16string_view part, std::size_t count)
{
    std::u16string text;
    text.reserve(part.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        text.append(part);
    return text;
}

void ParseXml(benchmark::State& state, const std::u16string& text)
{
    for (auto _ : state) {
        corvane::bench::ReleaseFreedPages(state);
        XmlDocument document;
        benchmark::DoNotOptimize(document.Parse(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size() * sizeof(char16_t)));
}

void ParseJson(benchmark::State& state, const std::u16string& text, int expected)
{
    int result = expected;
    for (auto _ : state) {
        corvane::bench::ReleaseFreedPages(state);
        XmlDocument document;
        result = corvane::readers::ParseJson(document, text);
    }
    if (result != expected)
        state.SkipWithError("unexpected result code");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size() * sizeof(char16_t)));
}

// [[],[],...,[]]: one token and one node per three characters.
void BM_HostileJsonArrays(benchmark::State& state)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    ParseJson(state, u"[" + Repeat(u"[],", count) + u"[]]", corvane::readers::kJsonOk);
}

// Arrays 900 deep (inside the depth limit), side by side until the text has the given length: every
// closing bracket has the longest way up to its open token.
void BM_HostileJsonNesting(benchmark::State& state)
{
    const std::u16string nest = Repeat(u"[", 900) + Repeat(u"]", 900);
    const auto count = static_cast<std::size_t>(state.range(0)) / (nest.size() + 1);
    ParseJson(state, u"[" + Repeat(nest + u",", count) + u"[]]", corvane::readers::kJsonOk);
}

// One start tag with distinct attribute names, each of which must replace an earlier one of its name.
void BM_HostileXmlAttributes(benchmark::State& state)
{
    std::u16string text = u"<a";
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        const std::string name = " x" + std::to_string(i) + "=\"v\"";
        text.append(name.begin(), name.end());
    }
    text += u"/>";
    ParseXml(state, text);
}

// A start tag that never ends: the tag buffer takes the whole text.
void BM_HostileXmlUnclosedTag(benchmark::State& state)
{
    ParseXml(state, u"<a " + Repeat(u"x", static_cast<std::size_t>(state.range(0))));
}

// Elements nested far deeper than the tree keeps.
void BM_HostileXmlNesting(benchmark::State& state)
{
    ParseXml(state, Repeat(u"<a>", static_cast<std::size_t>(state.range(0))));
}

BENCHMARK(BM_HostileJsonArrays)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HostileJsonNesting)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HostileXmlAttributes)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HostileXmlUnclosedTag)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HostileXmlNesting)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace

// Hostile menu descriptions for the host's reader, each at two sizes ten times apart: the larger may
// cost at most twelve times as long (run_benchmarks.py compares the pair).
#include "bench/benchsupport.h"
#include "host/common/hosterror.h"
#include "host/menu/jsondescription.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string Repeat(const std::string& part, std::size_t count)
{
    std::string text;
    text.reserve(part.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        text += part;
    return text;
}

// Reads text, which must be refused or accepted as refused says.
void ReadDescription(benchmark::State& state, const std::string& text, bool refused)
{
    bool wasRefused = false;
    for (auto _ : state) {
        corvane::bench::ReleaseFreedPages(state);
        try {
            benchmark::DoNotOptimize(corvane::host::ParseJsonDescription(text));
            wasRefused = false;
        } catch (const corvane::host::HostError&) {
            wasRefused = true;
        }
    }
    if (wasRefused != refused)
        state.SkipWithError(refused ? "the description was read" : "the description was refused");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// Items nested far deeper than a menu keeps, closed: refused where the reading passes the limit.
void BM_HostileDescriptionNesting(benchmark::State& state)
{
    const auto depth = static_cast<std::size_t>(state.range(0));
    ReadDescription(
        state, R"({"items": )" + Repeat(R"([{"children": )", depth) + "[]" + Repeat("}]", depth) + "}", true);
}

// One object with distinct member names, each of which must be looked for among the earlier ones.
void BM_HostileDescriptionMembers(benchmark::State& state)
{
    std::string text = "{";
    for (std::int64_t i = 0; i < state.range(0); ++i)
        text += (i > 0 ? ",\"m" : "\"m") + std::to_string(i) + "\": 1";
    ReadDescription(state, text + "}", false);
}

BENCHMARK(BM_HostileDescriptionNesting)->Arg(20000)->Arg(200000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HostileDescriptionMembers)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace

// Writing and reading the project of 10,000 items (with sub-items) through the archive, against the
// machine's own copy of the same bytes.
#include "bench/benchsupport.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

using corvane::extension::CVantrelExtension;
namespace sdk = corvane::sdk;

constexpr std::int32_t kItems = 10000;

const std::vector<std::uint8_t>& ProjectBytes()
{
    static const std::vector<std::uint8_t> bytes = [] {
        const std::string file = corvane::bench::ReadBytes(corvane::bench::InputFile("project10000.prj"));
        return std::vector<std::uint8_t>(file.begin(), file.end());
    }();
    return bytes;
}

void BM_ProjectWrite(benchmark::State& state)
{
    CVantrelExtension object;
    if (!corvane::bench::LoadProject(object, corvane::bench::InputFile("project10000.prj")) ||
        object.GetURLCount() != kItems) {
        state.SkipWithError("project10000.prj missing or damaged");
        return;
    }
    std::size_t written = 0;
    for (auto _ : state) {
        corvane::bench::ReleaseFreedPages(state);
        std::vector<std::uint8_t> bytes;
        sdk::Archive archive(bytes, sdk::Archive::Mode::Store);
        object.Serialize(archive);
        written = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    if (written != ProjectBytes().size())
        state.SkipWithError("written project differs in size from the input");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * written));
}

// Reading replaces the items of a new object, as the host does when it opens a project; making and
// destroying the object is left out of the time.
void BM_ProjectRead(benchmark::State& state)
{
    std::vector<std::uint8_t> bytes = ProjectBytes();
    std::int32_t count = 0;
    for (auto _ : state) {
        corvane::bench::ReleaseFreedPages(state);
        state.PauseTiming();
        auto object = std::make_unique<CVantrelExtension>();
        state.ResumeTiming();
        sdk::Archive archive(bytes, sdk::Archive::Mode::Load);
        object->Serialize(archive);
        state.PauseTiming();
        count = object->GetURLCount();
        object.reset();
        state.ResumeTiming();
    }
    if (count != kItems)
        state.SkipWithError("project10000.prj missing or damaged");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// The machine: one copy of the project's bytes into memory already allocated.
void BM_ProjectMemcpy(benchmark::State& state)
{
    const std::vector<std::uint8_t>& bytes = ProjectBytes();
    std::vector<std::uint8_t> copy(bytes.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::ClobberMemory();
    }
    if (bytes.empty())
        state.SkipWithError("project10000.prj missing");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

BENCHMARK(BM_ProjectWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectMemcpy)->Unit(benchmark::kMillisecond);

} // namespace

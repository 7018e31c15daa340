// Writing and reading the project of 10,000 items (with sub-items) through the archive, against the
// machine's own copy of the same bytes.
#include "bench/benchsupport.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace {

using corvane::extension::CVantrelExtension;
using corvane::model::MenuItemList;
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

// Reads the input into object; false (and the benchmark skipped) when it is missing or damaged.
bool LoadInput(CVantrelExtension& object, benchmark::State& state)
{
    if (corvane::bench::LoadProject(object, corvane::bench::InputFile("project10000.prj")) &&
        object.GetURLCount() == kItems)
        return true;
    state.SkipWithError("project10000.prj missing or damaged");
    return false;
}

void BM_ProjectWrite(benchmark::State& state)
{
    CVantrelExtension object;
    if (!LoadInput(object, state))
        return;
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

// The blocks reading a project takes from the C library: every item list holding items and every text
// longer than a string holds inline. Allocations are in reading order, releases in the order the
// object's destructor frees them.
struct ReadBlocks
{
    std::vector<std::size_t> sizes;
    std::vector<std::size_t> allocations;
    std::vector<std::size_t> releases;
};

void AddBlocks(const MenuItemList& list, ReadBlocks& blocks)
{
    if (list.IsEmpty())
        return;
    const std::size_t listBlock = blocks.sizes.size();
    blocks.sizes.push_back(list.GetCount() * sizeof(list[0]));
    blocks.allocations.push_back(listBlock);
    for (const auto& item : list) {
        std::vector<std::size_t> texts;
        sdk::persisted::VisitItemFields(item, [&](std::string_view, auto encoded, const auto& value) {
            if constexpr (decltype(encoded)::encoding == sdk::persisted::Encoding::String) {
                if (value.size() > sdk::String().capacity()) {
                    texts.push_back(blocks.sizes.size());
                    blocks.sizes.push_back((value.size() + 1) * sizeof(char16_t));
                    blocks.allocations.push_back(texts.back());
                }
            }
        });
        // Members are destroyed last to first: the sub-items before the texts.
        AddBlocks(item.children, blocks);
        blocks.releases.insert(blocks.releases.end(), texts.rbegin(), texts.rend());
    }
    blocks.releases.push_back(listBlock);
}

// What reading cannot go below while every item list and every longer text is a block of its own: the
// C library's allocations of those blocks, each written once, in the order reading makes them.
void BM_ProjectReadAllocations(benchmark::State& state)
{
    CVantrelExtension object;
    if (!LoadInput(object, state))
        return;
    ReadBlocks blocks;
    AddBlocks(object.items, blocks);
    std::vector<void*> memory(blocks.sizes.size());
    for (auto _ : state) {
        corvane::bench::ReleaseFreedPages(state);
        for (std::size_t block : blocks.allocations) {
            memory[block] = std::malloc(blocks.sizes[block]);
            if (memory[block] != nullptr)
                std::memset(memory[block], 0, blocks.sizes[block]);
        }
        benchmark::ClobberMemory();
        state.PauseTiming();
        for (std::size_t block : blocks.releases)
            std::free(memory[block]);
        state.ResumeTiming();
    }
    state.counters["blocks"] = static_cast<double>(blocks.sizes.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * ProjectBytes().size()));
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
BENCHMARK(BM_ProjectReadAllocations)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectMemcpy)->Unit(benchmark::kMillisecond);

} // namespace

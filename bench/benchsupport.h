#pragma once

#include "extension/vantrelextension.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

// Inputs and small helpers shared by the benchmarks.
namespace corvane::bench {

// A generated input (make_inputs.py) by its file name. The real icon fonts and font libraries of one's
// own are the tests' (tests/support/fontlibrary.h).
std::filesystem::path InputFile(const std::string& name);

// The whole file; empty when it cannot be read (the benchmark then reports the missing input).
std::string ReadBytes(const std::filesystem::path& file);
// Bytes widened one to one, as the readers widen their ASCII files.
std::u16string Widen(const std::string& bytes);
// UTF-16 text as UTF-8, for the peers that read only 8-bit text.
std::string ToUtf8(const std::u16string& text);

// Called at the start of every iteration of a benchmark that allocates: when the run measures with
// fresh pages (CORVANE_BENCH_FRESH_PAGES=1), hands all freed memory back to the kernel with the timer
// stopped, so that the iteration pays for every page it writes, as the first call in a process does,
// whatever ran before it. Otherwise it does nothing.
void ReleaseFreedPages(benchmark::State& state);

// Reads a generated project file into object; false when the file is missing or damaged.
bool LoadProject(extension::CVantrelExtension& object, const std::filesystem::path& file);

} // namespace corvane::bench

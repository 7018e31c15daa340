// corvane-host check, measured on the real program from its start to its exit: reading a description of
// 1,000 and 10,000 items, the module's page code, the icons looked up and every item checked. The items
// have findings (the default colours' contrast, the long opening), so findings are written too. Once with
// Font Awesome, whose icons are found in the inline markup, and once with a library font, whose icons are
// found in the style sheet.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string Description(std::int64_t items, bool libraryFont)
{
    std::string text = libraryFont ? R"({"iconFontName": "Material Icons", "items": [)" : R"({"items": [)";
    for (std::int64_t i = 0; i < items; ++i) {
        text += std::string(i == 0 ? "" : ",") + R"({"text": "Item )" + std::to_string(i) +
                R"(", "icon": ")" + (libraryFont ? "settings" : "envelope") +
                R"(", "url": "https://example.com/)" + std::to_string(i) + R"("})";
    }
    return text + "]}";
}

// Runs corvane-host with arguments, its output into out; the exit status, or -1 when it did not start.
int RunHost(std::vector<std::string> arguments, const fs::path& out)
{
    std::vector<std::string> argv = {CORVANE_HOST_PROGRAM, "--module", CORVANE_MODULE_FILE};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    for (std::string& argument : argv) {
        pointers.push_back(argument.data());
    }
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return -1;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void CheckMenu(benchmark::State& state, bool libraryFont)
{
    const fs::path folder = fs::temp_directory_path() / ("corvane-bench-check-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path menu = folder / "menu.json";
    std::ofstream(menu, std::ios::binary) << Description(state.range(0), libraryFont);
    const std::vector<std::string> arguments = {"--font-library", CORVANE_FONT_LIBRARY, "--project-json",
                                                menu.string(), "check"};
    for (auto _ : state) {
        // Exit status 1: findings were written.
        if (RunHost(arguments, folder / "findings") != 1) {
            state.SkipWithError("check did not end with its findings");
            break;
        }
    }
    // The opening's duration is named for all the items read.
    std::ifstream findings(folder / "findings");
    const std::string text((std::istreambuf_iterator<char>(findings)), std::istreambuf_iterator<char>());
    const std::string all = "the last of the " + std::to_string(state.range(0)) + " items";
    if (!state.error_occurred() && text.find(all) == std::string::npos) {
        state.SkipWithError("the items were not all read");
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    state.counters["items"] = static_cast<double>(state.range(0));
}

void BM_CheckMenu(benchmark::State& state)
{
    CheckMenu(state, false);
}

void BM_CheckMenuLibraryFont(benchmark::State& state)
{
    CheckMenu(state, true);
}

BENCHMARK(BM_CheckMenu)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckMenuLibraryFont)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

// The live preview's answer to a change: from the moment a description of 10,000 items is saved (a new
// file renamed over the old, as editors save) until the server tells the open pages to reload, measured
// on the real corvane-host serve: the notice, the wait for the save to settle, reading the menu, publishing
// it and the switch to the new page.
#include "tests/support/serveprocess.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string Description(std::int64_t items, int version)
{
    std::string text = R"({"items": [)";
    for (std::int64_t i = 0; i < items; ++i) {
        text += std::string(i == 0 ? "" : ",") + R"({"text": "Item )" + std::to_string(i) + " v" +
                std::to_string(version) + R"(", "icon": "envelope", "url": "https://example.com/)" +
                std::to_string(i) + R"("})";
    }
    return text + "]}";
}

void SaveByRename(const fs::path& file, const std::string& text)
{
    std::ofstream(file.string() + ".new", std::ios::binary) << text;
    std::rename((file.string() + ".new").c_str(), file.c_str());
}

// The publishes the server has announced on its event stream.
class Announcements
{
public:
    void Add()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            ++count_;
        }
        changed_.notify_all();
    }
    // Waits until more than seen have come; false after the deadline.
    bool WaitBeyond(int seen, std::chrono::seconds within)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, within, [&] { return count_ > seen; });
    }
    int Count()
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        return count_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int count_ = 0;
};

void BM_ServeRepublish(benchmark::State& state)
{
    const fs::path folder = fs::temp_directory_path() / ("corvane-bench-serve-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path menu = folder / "menu.json";
    int version = 0;
    SaveByRename(menu, Description(state.range(0), version));

    corvane::test::ServeProcess serve({CORVANE_HOST_PROGRAM, CORVANE_MODULE_FILE, folder},
                                      {"--project-json", menu.string()}, folder);
    const int port = serve.Port();

    Announcements announced;
    std::thread events;
    if (port > 0) {
        events = std::thread([&announced, port] {
            httplib::Client client("127.0.0.1", port);
            client.set_read_timeout(30);
            std::string received;
            client.Get("/.corvane-serve/events", [&](const char* data, std::size_t length) {
                received.append(data, length);
                for (std::size_t end = received.find("\n\n"); end != std::string::npos;
                     end = received.find("\n\n")) {
                    if (received.rfind("event: reload", 0) == 0) {
                        announced.Add();
                    }
                    received.erase(0, end + 2);
                }
                return true;
            });
        });
    }
    if (port == 0 || !announced.WaitBeyond(0, std::chrono::seconds(20))) {
        state.SkipWithError(("serve did not start: " + serve.Error() + serve.Err()).c_str());
    } else {
        for (auto _ : state) {
            const int seen = announced.Count();
            const std::string text = Description(state.range(0), ++version);
            const auto saved = Clock::now();
            SaveByRename(menu, text);
            if (!announced.WaitBeyond(seen, std::chrono::seconds(10))) {
                state.SkipWithError("no republish within ten seconds");
                break;
            }
            state.SetIterationTime(std::chrono::duration<double>(Clock::now() - saved).count());
        }
        // The page served in the end is the last one saved.
        const std::string last =
            "Item " + std::to_string(state.range(0) - 1) + " v" + std::to_string(version);
        if (!state.error_occurred() && serve.Get().body.find(last) == std::string::npos) {
            state.SkipWithError("the served page is not the last one saved");
        }
    }
    serve.Stop(SIGTERM);
    if (events.joinable()) {
        events.join();
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    state.counters["items"] = static_cast<double>(state.range(0));
}

BENCHMARK(BM_ServeRepublish)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

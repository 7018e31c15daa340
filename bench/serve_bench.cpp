// The live preview's answer to a change: from the moment a description of 10,000 items is saved (a new
// file renamed over the old, as editors save) until the server tells the open pages to reload, measured
// on the real corvane-host serve: the notice, the wait for the save to settle, reading the menu, publishing
// it and the switch to the new page.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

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

std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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

    std::vector<std::string> argv = {CORVANE_HOST_PROGRAM,
                                     "--module",
                                     CORVANE_MODULE_FILE,
                                     "--project-json",
                                     menu.string(),
                                     "serve",
                                     "--port",
                                     "0"};
    std::vector<std::string> env = {"TMPDIR=" + folder.string()};
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::string(*entry).rfind("TMPDIR=", 0) != 0) {
            env.emplace_back(*entry);
        }
    }
    const auto pointers = [](std::vector<std::string>& strings) {
        std::vector<char*> result;
        for (std::string& text : strings) {
            result.push_back(text.data());
        }
        result.push_back(nullptr);
        return result;
    };
    std::vector<char*> argp = pointers(argv);
    std::vector<char*> envp = pointers(env);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, (folder / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, (folder / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = -1;
    const bool started = posix_spawn(&pid, argp[0], &actions, nullptr, argp.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);

    int port = 0;
    const std::string prefix = "http://127.0.0.1:";
    for (const auto deadline = Clock::now() + std::chrono::seconds(20); started && Clock::now() < deadline;) {
        const std::string out = ReadAll(folder / "out");
        if (out.rfind(prefix, 0) == 0 && out.find("/\n") != std::string::npos) {
            port = std::stoi(out.substr(prefix.size()));
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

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
        state.SkipWithError(("serve did not start: " + ReadAll(folder / "err")).c_str());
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
        httplib::Client client("127.0.0.1", port);
        const auto page = client.Get("/");
        const std::string last =
            "Item " + std::to_string(state.range(0) - 1) + " v" + std::to_string(version);
        if (!state.error_occurred() && (!page || page->body.find(last) == std::string::npos)) {
            state.SkipWithError("the served page is not the last one saved");
        }
    }
    if (started) {
        ::kill(pid, SIGTERM);
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    if (events.joinable()) {
        events.join();
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    state.counters["items"] = static_cast<double>(state.range(0));
}

BENCHMARK(BM_ServeRepublish)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

// corvane-host serve, measured on the real program. Its answer to a change: from the moment a description
// is saved (a new file renamed over the old, as editors save) until the server tells the open pages to
// reload: the notice, the wait for the save to settle, reading the menu, publishing it and the switch to
// the new page. And its answers to many clients at once, among held event streams and slow clients.
#include "tests/support/serveprocess.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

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

BENCHMARK(BM_ServeRepublish)->Arg(1)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

int Connect(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(std::uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    int yes = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    return fd;
}

// The resident memory of a process now and at its peak, in KiB.
std::pair<long, long> Memory(int pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    long rss = 0;
    long peak = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            rss = std::stol(line.substr(6));
        } else if (line.rfind("VmHWM:", 0) == 0) {
            peak = std::stol(line.substr(6));
        }
    }
    return {rss, peak};
}

// Whether received holds a whole reply; its length then.
std::size_t WholeReply(const std::string& received)
{
    const std::size_t end = received.find("\r\n\r\n");
    const std::size_t length = received.find("Content-Length: ");
    if (end == std::string::npos || length == std::string::npos || length > end) {
        return 0;
    }
    const std::size_t size = end + 4 + std::stoul(received.substr(length + 16));
    return received.size() >= size ? size : 0;
}

// range(0) clients, each on a connection of its own kept alive, ask for the page again and again, as
// fast as it comes, while 100 event streams and 100 clients that never finish their request hold
// connections too, and requests meant to make the server hold memory come between the rounds: a head
// that never ends, 2,700 ranges of a file. The iteration time is a round's 99th percentile of the time
// from a request to its whole reply; memory is the server's resident set after the first and the last
// round.
void BM_ServeConcurrentClients(benchmark::State& state)
{
    const std::size_t clients = std::size_t(state.range(0));
    const fs::path folder =
        fs::temp_directory_path() / ("corvane-bench-clients-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path menu = folder / "menu.json";
    SaveByRename(menu, Description(20, 0));
    corvane::test::ServeProcess serve({CORVANE_HOST_PROGRAM, CORVANE_MODULE_FILE, folder},
                                      {"--project-json", menu.string()}, folder);
    const int port = serve.Port();
    if (port == 0) {
        state.SkipWithError(("serve did not start: " + serve.Error()).c_str());
        fs::remove_all(folder);
        return;
    }
    const std::string host = "Host: 127.0.0.1:" + std::to_string(port) + "\r\n";
    const std::string request = "GET / HTTP/1.1\r\n" + host + "\r\n";
    std::vector<int> held;
    for (int i = 0; i < 100; ++i) {
        held.push_back(Connect(port));
        const std::string events = "GET /.corvane-serve/events HTTP/1.1\r\n" + host + "\r\n";
        ::send(held.back(), events.data(), events.size(), MSG_NOSIGNAL);
        held.push_back(Connect(port));
        ::send(held.back(), "GET / HTTP/1.1\r\nHo", 18, MSG_NOSIGNAL);
    }
    std::vector<int> fds;
    for (std::size_t i = 0; i < clients; ++i) {
        fds.push_back(Connect(port));
    }
    if (std::count(fds.begin(), fds.end(), -1) > 0) {
        state.SkipWithError("a client could not connect");
    }
    const auto attack = [&] {
        const int endless = Connect(port);
        ::send(endless, request.data(), request.size() - 2, MSG_NOSIGNAL);
        const std::string line = "X-Filler: " + std::string(1000, 'y') + "\r\n";
        for (int i = 0; i < 10000 && ::send(endless, line.data(), line.size(), MSG_NOSIGNAL) > 0; ++i) {
        }
        ::close(endless);
        std::string ranges = "bytes=0-";
        for (int i = 0; i < 2700; ++i) {
            ranges += ",0-";
        }
        serve.Get("/fonts/");
        corvane::test::HttpRequest(port, "GET", "/", {{"Range", ranges}});
    };
    constexpr int kRequestsEach = 20;
    long firstRss = 0;
    std::vector<double> all;
    for (auto _ : state) {
        if (state.error_occurred()) {
            break;
        }
        attack();
        std::vector<std::string> received(clients);
        std::vector<Clock::time_point> sent(clients);
        std::vector<int> left(clients, kRequestsEach);
        std::vector<double> latencies;
        latencies.reserve(clients * kRequestsEach);
        std::vector<pollfd> polled;
        for (std::size_t i = 0; i < clients; ++i) {
            sent[i] = Clock::now();
            ::send(fds[i], request.data(), request.size(), MSG_NOSIGNAL);
            polled.push_back({fds[i], POLLIN, 0});
        }
        std::size_t open = clients;
        const auto deadline = Clock::now() + std::chrono::seconds(60);
        while (open > 0 && Clock::now() < deadline) {
            if (::poll(polled.data(), polled.size(), 1000) <= 0) {
                continue;
            }
            for (std::size_t i = 0; i < clients; ++i) {
                if ((polled[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
                    continue;
                }
                char buffer[64 * 1024];
                const ssize_t n = ::recv(fds[i], buffer, sizeof buffer, 0);
                if (n <= 0) {
                    polled[i].fd = -1;
                    --open;
                    continue;
                }
                received[i].append(buffer, std::size_t(n));
                if (const std::size_t whole = WholeReply(received[i]); whole > 0) {
                    latencies.push_back(std::chrono::duration<double>(Clock::now() - sent[i]).count());
                    received[i].erase(0, whole);
                    if (--left[i] == 0) {
                        polled[i].fd = -1;
                        --open;
                    } else {
                        sent[i] = Clock::now();
                        ::send(fds[i], request.data(), request.size(), MSG_NOSIGNAL);
                    }
                }
            }
        }
        if (latencies.size() != clients * kRequestsEach) {
            state.SkipWithError(("only " + std::to_string(latencies.size()) + " replies came").c_str());
            break;
        }
        std::sort(latencies.begin(), latencies.end());
        state.SetIterationTime(latencies[latencies.size() * 99 / 100]);
        all.insert(all.end(), latencies.begin(), latencies.end());
        if (firstRss == 0) {
            firstRss = Memory(serve.Pid()).first;
        }
    }
    const auto [rss, peak] = Memory(serve.Pid());
    if (!all.empty()) {
        std::sort(all.begin(), all.end());
        state.counters["p50_ms"] = all[all.size() / 2] * 1000;
        state.counters["p99_ms"] = all[all.size() * 99 / 100] * 1000;
        state.counters["max_ms"] = all.back() * 1000;
        state.counters["rss_first_KiB"] = double(firstRss);
        state.counters["rss_last_KiB"] = double(rss);
        state.counters["rss_peak_KiB"] = double(peak);
        state.counters["requests"] = double(all.size());
    }
    for (int fd : fds) {
        ::close(fd);
    }
    for (int fd : held) {
        ::close(fd);
    }
    serve.Stop(SIGTERM);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

BENCHMARK(BM_ServeConcurrentClients)->Arg(500)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

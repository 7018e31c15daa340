#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// corvane-host serve running beside a test or a benchmark, and HTTP requests to it over the loopback. No
// test framework here: a start that fails leaves Port() at 0 and says why in Error(), for the caller to
// report in its own way.
namespace corvane::test {

struct HttpReply
{
    int status = 0; // 0 when no answer came
    std::string body;
    std::multimap<std::string, std::string> headers;
    std::string Header(const std::string& name) const;
};

// One request to 127.0.0.1:port; the target goes out exactly as written, undecoded and unnormalised.
// The headers given go out too (a Host header among them in place of the client's own).
HttpReply HttpRequest(int port, const std::string& method, const std::string& target,
                      const std::multimap<std::string, std::string>& headers = {});
// The same to another address of the loopback, such as 127.0.0.2.
HttpReply HttpRequest(const std::string& address, int port, const std::string& method,
                      const std::string& target, const std::multimap<std::string, std::string>& headers = {});

// A connection of its own to 127.0.0.1:port, for what an ordinary client does not send: requests sent
// ahead, heads that come slowly or never end, streams held open. Every wait is bounded.
class RawConnection
{
public:
    explicit RawConnection(int port);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Connected() const { return fd_ >= 0; }
    // Sends the bytes; false when the server no longer takes them.
    bool Send(std::string_view bytes);
    // Reads until done holds for what came (all of it, from the start), the server closes the
    // connection, or within has passed; what came.
    const std::string& ReadUntil(const std::function<bool(const std::string&)>& done,
                                 std::chrono::milliseconds within = std::chrono::seconds(5));
    // Reads until the server closes the connection, for at most within; whether it did.
    bool ReadToClose(std::chrono::milliseconds within = std::chrono::seconds(5));
    const std::string& Received() const { return received_; }
    bool Closed() const { return closed_; }

private:
    int fd_ = -1;
    std::string received_;
    bool closed_ = false;
};

// "GET target HTTP/1.1" with a Host header of 127.0.0.1:port and the further header lines given.
std::string GetRequest(int port, const std::string& target, const std::string& lines = "");

// The build's program and module, and the folder in which each process makes a folder of its own for its
// standard output and error.
struct ServeProgram
{
    std::filesystem::path host;
    std::filesystem::path module;
    std::filesystem::path scratch;
};

class ServeProcess
{
public:
    // Starts the program with its module, the arguments, and "serve --port 0" unless the arguments hold
    // their own serve; standard input is /dev/null, $TMPDIR is tmp, plus the extra NAME=VALUE entries.
    // Waits (at most ten seconds) for the address (http://HOST:PORT/) on standard output.
    ServeProcess(const ServeProgram& program, const std::vector<std::string>& arguments,
                 const std::filesystem::path& tmp, const std::vector<std::string>& environment = {});
    // Kills the program when it still runs, and removes its output folder.
    ~ServeProcess();
    ServeProcess(const ServeProcess&) = delete;
    ServeProcess& operator=(const ServeProcess&) = delete;

    int Port() const { return port_; }
    // The address's host, 127.0.0.1 unless serve was bound to another.
    const std::string& Host() const { return host_; }
    // The program's process, while it runs.
    int Pid() const { return pid_; }
    // Why there is no port: empty once the address came.
    const std::string& Error() const { return error_; }
    std::string Address() const;
    HttpReply Get(const std::string& target = "/") const;
    // Asks for target until the reply is wanted, for at most within; the last reply.
    HttpReply WaitFor(const std::function<bool(const HttpReply&)>& wanted,
                      std::chrono::milliseconds within = std::chrono::milliseconds(1000),
                      const std::string& target = "/") const;
    // Sends the signal and waits (at most ten seconds) for the end; the exit status, 128 + the signal
    // for a program the signal killed, -1 when it did not end.
    int Stop(int signal);
    std::string Out() const;
    std::string Err() const;

private:
    std::filesystem::path io_;
    int pid_ = -1;
    int port_ = 0;
    std::string host_;
    std::string error_;
};

} // namespace corvane::test

// corvane-host: a stand-in page designer that loads CorvaneMenu.uvtx and drives one menu object.
#include "host/cli/commands.h"
#include "host/common/hosterror.h"
#include "host/common/options.h"
#include "host/common/searchpaths.h"
#include "host/menu/module.h"
#include "host/menu/session.h"

#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#ifndef CORVANE_VERSION
#define CORVANE_VERSION "unknown"
#endif

namespace {

// The program's version, then the interface version the module's objects implement.
void PrintVersion(const corvane::host::Options& options)
{
    using namespace corvane::host;
    std::cout << "corvane-host " << CORVANE_VERSION << "\n" << std::flush;
    const ExtensionModule module(FindModule(options.module));
    std::cout << "module: host interface version " << module.CreateObject()->GetVersion() << "\n";
}

// Room taken at the start and given back when memory runs out, so that what runs while the failure is
// reported finds some: destructors that allocate, as the JSON library's do, would otherwise end the
// program. The request that ran out still fails. Untouched, the room costs no memory, only addresses.
constexpr std::size_t kMemoryReserve = std::size_t{128} << 20;
char* memoryReserve = nullptr;

void OnOutOfMemory()
{
    delete[] memoryReserve;
    memoryReserve = nullptr;
    throw std::bad_alloc();
}

} // namespace

int main(int argc, char** argv)
{
    using namespace corvane::host;
    memoryReserve = new (std::nothrow) char[kMemoryReserve];
    std::set_new_handler(OnOutOfMemory);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    try {
        const Options options = ParseCommandLine(arguments);
        if (options.help) {
            std::cout << UsageText();
            return 0;
        }
        if (options.version) {
            PrintVersion(options);
        } else {
            if (options.command.empty()) {
                std::cerr << UsageText();
                return kExitUsage;
            }
            const Command& command = ValidateCommandLine(options);
            if (command.runAlone != nullptr) {
                command.runAlone(options);
            } else {
                Session session(options);
                command.run(session, options.arguments);
            }
        }
        std::cout.flush();
        if (!std::cout) {
            throw HostError("cannot write to standard output");
        }
        return 0;
    } catch (const ReportedProblems& problems) {
        // Findings or problems that never reached standard output are a failure, not findings.
        std::cout.flush();
        if (std::cout) {
            return problems.Status();
        }
        std::cerr << "corvane-host: cannot write to standard output\n";
    } catch (const HostError& error) {
        std::cerr << "corvane-host: " << error.what() << "\n";
    } catch (const std::bad_alloc&) {
        std::cerr << "corvane-host: not enough memory for this input\n";
    } catch (const std::exception& error) {
        // The archive's own error and anything else the module lets through end up here.
        std::cerr << "corvane-host: error: " << error.what() << "\n";
    }
    return FailureStatus(arguments);
}

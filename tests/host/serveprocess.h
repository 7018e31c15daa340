#pragma once

#include "tests/support/serveprocess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// corvane-host serve of the test build running beside a test.
namespace corvane::host::testing {

using test::GetRequest;
using test::HttpReply;
using test::HttpRequest;
using test::RawConnection;

// The shared serve process with the test build's program and module; a start that fails fails the test.
class ServeProcess : public test::ServeProcess
{
public:
    ServeProcess(const std::vector<std::string>& arguments, const std::filesystem::path& tmp,
                 const std::vector<std::string>& environment = {})
        : test::ServeProcess({CORVANE_HOST_PROGRAM, CORVANE_MODULE_FILE,
                              std::filesystem::path(CORVANE_BINARY_DIR) / "test-tmp"},
                             arguments, tmp, environment)
    {
        if (!Error().empty()) {
            ADD_FAILURE() << Error();
        }
    }
};

} // namespace corvane::host::testing

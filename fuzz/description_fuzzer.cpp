// The host's reading of a menu description from arbitrary text: it is refused with a message of one
// short line, or it reads as the JSON library reads it and applies to a menu, or is refused there; an
// applied menu writes project bytes and a dump that both read back into the same menu.
#include "fuzzcheck.h"
#include "host/common/hosterror.h"
#include "host/menu/jsondescription.h"
#include "host/menu/projectstate.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using corvane::host::HostError;
using Json = nlohmann::ordered_json;

// Longest message a refusal may give: a path cut short, a name cut short and the list of known names.
constexpr std::size_t kLongestMessage = 1024;

void CheckMessage(const HostError& error)
{
    const std::string message = error.what();
    FUZZ_CHECK(!message.empty() && message.size() <= kLongestMessage);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace corvane::host;
    const std::string text(reinterpret_cast<const char*>(data), size);
    JsonDescription description;
    try {
        description = ParseJsonDescription(text);
    } catch (const HostError& error) {
        CheckMessage(error);
        return 0;
    }
    FUZZ_CHECK(description.Value().is_object());
    FUZZ_CHECK(description.Value().dump() == Json::parse(text).dump());

    ProjectState state;
    try {
        ApplyProjectJson(description.Value(), state);
    } catch (const HostError& error) {
        CheckMessage(error);
        return 0;
    }
    FUZZ_CHECK(ReadProjectState(WriteProjectState(state)) == state);
    ProjectState dumped;
    ApplyProjectJson(ParseJsonDescription(ProjectStateToJson(state).dump()).Value(), dumped);
    FUZZ_CHECK(dumped == state);
    return 0;
}

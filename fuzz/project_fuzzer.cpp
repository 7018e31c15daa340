// A whole object's state read from arbitrary project bytes. A read either succeeds or throws the
// archive's exception; what was read writes back and reads again into an equal object.
#include "extension/vantrelextension.h"
#include "fuzzcheck.h"
#include "sdk/persistedvalues.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

namespace {

using corvane::extension::CVantrelExtension;
using corvane::sdk::Archive;
using corvane::sdk::ArchiveException;
using Bytes = std::vector<std::uint8_t>;

Bytes Write(CVantrelExtension& object)
{
    Bytes bytes;
    Archive archive(bytes, Archive::Mode::Store);
    object.Serialize(archive);
    return bytes;
}

// Every value the table lists, compared member by member.
bool SamePersistedState(CVantrelExtension& a, CVantrelExtension& b)
{
    std::int32_t schemaA = corvane::sdk::persisted::kSchemaNumber;
    std::int32_t schemaB = schemaA;
    std::vector<const void*> valuesOfA;
    corvane::sdk::persisted::VisitValues(
        schemaA, a, [&](std::string_view, auto, auto& value) { valuesOfA.push_back(&value); });
    std::size_t next = 0;
    bool same = true;
    corvane::sdk::persisted::VisitValues(schemaB, b, [&](std::string_view, auto, auto& value) {
        same =
            same && *static_cast<const std::remove_reference_t<decltype(value)>*>(valuesOfA[next]) == value;
        ++next;
    });
    return same;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Bytes input(data, data + size);
    CVantrelExtension object;
    bool read = false;
    try {
        Archive archive(input, Archive::Mode::Load);
        object.Serialize(archive);
        read = true;
    } catch (const ArchiveException&) {
        // Damaged data; the object keeps what was read and must still write and destroy cleanly.
    }

    Bytes written = Write(object);
    if (!read)
        return 0;

    CVantrelExtension again;
    Archive archive(written, Archive::Mode::Load);
    again.Serialize(archive); // must not throw: these are bytes the object wrote itself
    FUZZ_CHECK(archive.Remaining() == 0);
    FUZZ_CHECK(SamePersistedState(object, again));
    // The map's internal order may differ after reinsertion; with at most one entry it cannot.
    if (object.breakpointData.size() <= 1)
        FUZZ_CHECK(Write(again) == written);
    return 0;
}

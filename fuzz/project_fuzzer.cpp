// A whole object's state read from arbitrary project bytes. A read either succeeds or throws the
// archive's exception; what was read writes back and reads again into an equal object.
#include "extension/vantrelextension.h"
#include "fuzzcheck.h"
#include "sdk/persistedvalues.h"

#include <cstddef>
#include <cstdint>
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

// Every value the table lists (the schema number is written as the constant).
bool SamePersistedState(const CVantrelExtension& a, const CVantrelExtension& b)
{
    using Stored = corvane::sdk::persisted::Values<corvane::model::MenuItemList>;
    return static_cast<const Stored&>(a) == static_cast<const Stored&>(b);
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

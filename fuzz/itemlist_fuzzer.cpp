// An item list alone, as the project (coloured items) and the clipboard (colourless records) store
// it. The first byte picks the kind; the rest is the stream.
#include "fuzzcheck.h"
#include "model/menuitem.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using corvane::sdk::Archive;
using corvane::sdk::ArchiveException;
using Bytes = std::vector<std::uint8_t>;

template <typename List> void ReadWriteRead(Bytes& input)
{
    List list;
    try {
        Archive archive(input, Archive::Mode::Load);
        list.Serialize(archive);
    } catch (const ArchiveException&) {
        return; // damaged or truncated: refused, and the partly read list destroys cleanly
    }

    Bytes written;
    {
        Archive archive(written, Archive::Mode::Store);
        list.Serialize(archive);
    }
    List again;
    Archive archive(written, Archive::Mode::Load);
    again.Serialize(archive);
    FUZZ_CHECK(archive.Remaining() == 0);
    FUZZ_CHECK(again == list);

    // A copy is deep and equal, and assigning a list from inside its own tree keeps it intact.
    List copy = list;
    FUZZ_CHECK(copy == list);
    if (!copy.IsEmpty()) {
        auto child = copy[0].children;
        copy = copy[0].children;
        FUZZ_CHECK(copy == child);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    Bytes input(data + 1, data + size);
    if (data[0] & 1)
        ReadWriteRead<corvane::model::MenuBarItemList>(input);
    else
        ReadWriteRead<corvane::model::MenuItemList>(input);
    return 0;
}

#include "sdk/archive.h"

#include "sdk/textcodec.h"

#include <bit>
#include <cstring>
#include <limits>
#include <string_view>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace corvane::sdk {

namespace {

// The marker that opens a string in the Unicode form: the byte FF and the 16-bit value FFFE.
constexpr std::uint16_t kUnicodeMarker = 0xFFFE;

// Reserved room from this size on is faulted in at once; below it the call would cost more than the
// few faults it saves.
[[maybe_unused]] constexpr std::uintptr_t kPopulateFrom = 64 * 1024;

[[noreturn]] void ThrowBadData(const std::string& what)
{
    throw ArchiveException(ArchiveException::Cause::BadData, what);
}

} // namespace

Archive::Archive(std::vector<std::uint8_t>& buffer, Mode mode) : mode_(mode), buffer_(&buffer) {}

// --- Writing ---
// Values are put together in the archive's little-endian byte order and appended in one piece: the
// project of a large menu is millions of bytes, and a growth check per byte would cost more than the
// copying itself.

namespace {

// Stores value's low bytes at out, lowest first; returns the end.
template <typename Unsigned> std::uint8_t* PutLittleEndian(std::uint8_t* out, Unsigned value)
{
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i)
        *out++ = static_cast<std::uint8_t>(value >> (8 * i));
    return out;
}

template <typename Unsigned> Unsigned GetLittleEndian(const std::uint8_t* in)
{
    Unsigned value = 0;
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i)
        value = static_cast<Unsigned>(value | static_cast<Unsigned>(in[i]) << (8 * i));
    return value;
}

// The code units of text as little-endian bytes at out.
void PutUnits(std::uint8_t* out, std::u16string_view text)
{
    if constexpr (std::endian::native == std::endian::little) {
        if (!text.empty())
            std::memcpy(out, text.data(), text.size() * sizeof(char16_t));
    } else {
        for (char16_t unit : text)
            out = PutLittleEndian(out, static_cast<std::uint16_t>(unit));
    }
}

// The count code units stored at in. Kept out of line: inlined where the length is known to be below
// 255, the compiler copies with "rep movs", whose start-up costs more than the C library's copy of
// such a short string.
[[gnu::noinline]] String GetUnits(const std::uint8_t* in, std::size_t count)
{
    String text(count, u'\0');
    if constexpr (std::endian::native == std::endian::little) {
        if (count != 0)
            std::memcpy(text.data(), in, count * sizeof(char16_t));
    } else {
        for (std::size_t i = 0; i < count; ++i)
            text[i] = static_cast<char16_t>(GetLittleEndian<std::uint16_t>(in + 2 * i));
    }
    return text;
}

} // namespace

void Archive::Reserve(std::size_t bytes)
{
    if (mode_ != Mode::Store)
        return;
    const std::size_t size = buffer_->size();
    if (bytes > buffer_->max_size() - size)
        ThrowBadData("archive too large to store");
    buffer_->reserve(size + bytes);
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    // Faulting the fresh pages in with one call costs about half of what a fault per page costs as the
    // writing reaches them. Only advice: where the kernel does not know it, the pages come as before.
    const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<std::uintptr_t>(buffer_->data() + size);
    const auto last = reinterpret_cast<std::uintptr_t>(buffer_->data() + buffer_->capacity());
    const std::uintptr_t from = (first + pageSize - 1) & ~(pageSize - 1);
    const std::uintptr_t to = last & ~(pageSize - 1);
    if (to <= from || to - from < kPopulateFrom)
        return;
    // Room the C library hands out again is mostly in memory already, and the kernel's walk over pages
    // that need nothing can cost a tenth of storing the project. The last page tells: a growing heap
    // reaches it last.
    unsigned char resident = 0;
    if (mincore(reinterpret_cast<void*>(to - pageSize), pageSize, &resident) == 0 && (resident & 1) != 0)
        return;
    madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#endif
}

std::uint8_t* Archive::Extend(std::size_t bytes)
{
    const std::size_t at = buffer_->size();
    buffer_->resize(at + bytes);
    return buffer_->data() + at;
}

void Archive::CheckLength(const String& text)
{
    if (text.size() > std::numeric_limits<std::uint32_t>::max())
        ThrowBadData("string too long for the archive");
}

std::uint8_t* Archive::PutString(std::uint8_t* out, const String& text)
{
    CheckLength(text);
    // FF FEFF, then the length in one, three or seven bytes.
    const std::size_t length = text.size();
    if (length < 0xFF) {
        out = PutLittleEndian(out, static_cast<std::uint32_t>(0x00FFFEFF | length << 24));
    } else if (length < 0xFFFE) {
        out = PutLittleEndian(out, std::uint32_t{0xFFFFFEFF});
        out = PutLittleEndian(out, static_cast<std::uint16_t>(length));
    } else {
        out = PutLittleEndian(out, std::uint32_t{0xFFFFFEFF});
        out = PutLittleEndian(out, std::uint16_t{0xFFFF});
        out = PutLittleEndian(out, static_cast<std::uint32_t>(length));
    }
    PutUnits(out, text);
    return out + length * sizeof(char16_t);
}

std::uint8_t* Archive::PutUInt32(std::uint8_t* out, std::uint32_t value)
{
    return PutLittleEndian(out, value);
}

std::uint8_t* Archive::PutCount(std::uint8_t* out, std::size_t count)
{
    if (count > std::numeric_limits<std::uint32_t>::max())
        ThrowBadData("count too large for the archive");
    if (count < 0xFFFF)
        return PutLittleEndian(out, static_cast<std::uint16_t>(count));
    out = PutLittleEndian(out, std::uint16_t{0xFFFF});
    return PutLittleEndian(out, static_cast<std::uint32_t>(count));
}

void Archive::Append(const std::uint8_t* bytes, std::size_t count)
{
    buffer_->insert(buffer_->end(), bytes, bytes + count);
}

void Archive::WriteUInt32(std::uint32_t value)
{
    std::uint8_t bytes[4];
    PutLittleEndian(bytes, value);
    Append(bytes, sizeof bytes);
}

void Archive::WriteInt32(std::int32_t value)
{
    WriteUInt32(static_cast<std::uint32_t>(value));
}

void Archive::WriteString(const String& text)
{
    CheckLength(text);
    PutString(Extend(StoredSize(text)), text);
}

void Archive::WriteCount(std::size_t count)
{
    PutCount(Extend(StoredCountSize(count)), count);
}

void Archive::WriteStringMap(const StringMap& map)
{
    WriteCount(map.size());
    for (const auto& [key, value] : map) {
        WriteString(key);
        WriteString(value);
    }
}

// --- Reading ---

void Archive::ThrowEndOfFile()
{
    throw ArchiveException(ArchiveException::Cause::EndOfFile, "unexpected end of archive");
}

void Archive::CheckCount(std::size_t count, std::size_t minBytes) const
{
    // Division instead of multiplication: a damaged count must not overflow the comparison.
    // Most lists are empty (items without sub-items); they skip the division.
    if (count != 0 && minBytes != 0 && count > Remaining() / minBytes)
        ThrowBadData("archive claims more elements than its remaining bytes can hold");
}

std::uint8_t Archive::ReadByte()
{
    Need(1);
    return (*buffer_)[position_++];
}

String Archive::ReadString()
{
    // Nearly every stored string is a short one in the Unicode form: FF FEFF and a length byte.
    const std::size_t left = Remaining();
    const std::uint8_t* at = buffer_->data() + position_;
    if (left >= 4 && at[0] == 0xFF && at[1] == 0xFE && at[2] == 0xFF && at[3] < 0xFF &&
        2 * std::size_t{at[3]} <= left - 4) {
        const std::size_t count = at[3];
        position_ += 4 + 2 * count;
        return GetUnits(at + 4, count);
    }
    // Both forms share the length prefixes; the Unicode form puts FF FEFF in front of them.
    bool wide = false;
    std::uint64_t length = ReadByte();
    if (length == 0xFF) {
        std::uint16_t word = ReadUInt16();
        if (word == kUnicodeMarker) {
            wide = true;
            length = ReadByte();
            if (length == 0xFF) {
                word = ReadUInt16();
                if (word == kUnicodeMarker)
                    ThrowBadData("damaged string length in archive");
            }
        }
        if (length == 0xFF)
            length = word < 0xFFFE ? word : ReadUInt32();
    }

    const std::uint64_t bytes = wide ? 2 * length : length;
    if (bytes > Remaining())
        ThrowBadData("archive string is longer than the remaining bytes");

    const std::size_t count = static_cast<std::size_t>(length);
    const std::uint8_t* first = buffer_->data() + position_;
    position_ += static_cast<std::size_t>(bytes);
    if (!wide)
        return FromWindows1252(std::string_view(reinterpret_cast<const char*>(first), count));
    return GetUnits(first, count);
}

std::size_t Archive::ReadCount()
{
    const std::uint16_t count = ReadUInt16();
    if (count != 0xFFFF)
        return count;
    return ReadUInt32();
}

void Archive::ReadStringMap(StringMap& map)
{
    // An entry is at least two empty strings in the 8-bit form, one byte each.
    const std::size_t count = ReadCount();
    CheckCount(count, 2);
    for (std::size_t i = 0; i < count; ++i) {
        String key = ReadString();
        String value = ReadString();
        map.insert_or_assign(std::move(key), std::move(value));
    }
}

} // namespace corvane::sdk

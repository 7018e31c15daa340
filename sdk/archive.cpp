#include "sdk/archive.h"

#include "sdk/textcodec.h"

#include <fstream>
#include <iterator>
#include <limits>
#include <string_view>
#include <system_error>
#include <utility>

namespace corvane::sdk {

namespace {

// The marker that opens a string in the Unicode form: the byte FF and the 16-bit value FFFE.
constexpr std::uint16_t kUnicodeMarker = 0xFFFE;

[[noreturn]] void ThrowBadData(const std::string& what)
{
    throw ArchiveException(ArchiveException::Cause::BadData, what);
}

[[noreturn]] void ThrowFileError(const std::filesystem::path& file, const std::string& what)
{
    throw ArchiveException(ArchiveException::Cause::FileError, what + ": " + file.string());
}

bool ReadWholeFile(const std::filesystem::path& file, std::vector<std::uint8_t>& bytes)
{
    // A folder opens like a file here and then reads as empty.
    std::error_code error;
    if (std::filesystem::is_directory(file, error))
        return false;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteWholeFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return !out.fail();
}

} // namespace

Archive::Archive(std::vector<std::uint8_t>& buffer, Mode mode) : mode_(mode), buffer_(&buffer) {}

Archive::Archive(const std::filesystem::path& file, Mode mode) : mode_(mode), buffer_(&owned_), file_(file)
{
    if (mode_ == Mode::Load && !ReadWholeFile(file_, owned_))
        ThrowFileError(file_, "cannot read archive file");
}

Archive::~Archive()
{
    // A destructor must not throw; a caller who needs to see a failed write calls Close first.
    if (!closed_ && mode_ == Mode::Store && !file_.empty())
        WriteWholeFile(file_, owned_);
}

void Archive::Close()
{
    if (closed_)
        return;
    closed_ = true;
    if (mode_ == Mode::Store && !file_.empty() && !WriteWholeFile(file_, owned_))
        ThrowFileError(file_, "cannot write archive file");
}

// --- Writing ---

void Archive::WriteByte(std::uint8_t value)
{
    buffer_->push_back(value);
}

void Archive::WriteUInt16(std::uint16_t value)
{
    WriteByte(static_cast<std::uint8_t>(value & 0xFF));
    WriteByte(static_cast<std::uint8_t>(value >> 8));
}

void Archive::WriteUInt32(std::uint32_t value)
{
    WriteUInt16(static_cast<std::uint16_t>(value & 0xFFFF));
    WriteUInt16(static_cast<std::uint16_t>(value >> 16));
}

void Archive::WriteInt32(std::int32_t value)
{
    WriteUInt32(static_cast<std::uint32_t>(value));
}

void Archive::WriteString(const String& text)
{
    const std::size_t length = text.size();
    if (length > std::numeric_limits<std::uint32_t>::max())
        ThrowBadData("string too long for the archive");

    WriteByte(0xFF);
    WriteUInt16(kUnicodeMarker);
    if (length < 0xFF) {
        WriteByte(static_cast<std::uint8_t>(length));
    } else if (length < 0xFFFE) {
        WriteByte(0xFF);
        WriteUInt16(static_cast<std::uint16_t>(length));
    } else {
        WriteByte(0xFF);
        WriteUInt16(0xFFFF);
        WriteUInt32(static_cast<std::uint32_t>(length));
    }
    for (char16_t unit : text)
        WriteUInt16(static_cast<std::uint16_t>(unit));
}

void Archive::WriteCount(std::size_t count)
{
    if (count > std::numeric_limits<std::uint32_t>::max())
        ThrowBadData("count too large for the archive");
    if (count < 0xFFFF) {
        WriteUInt16(static_cast<std::uint16_t>(count));
    } else {
        WriteUInt16(0xFFFF);
        WriteUInt32(static_cast<std::uint32_t>(count));
    }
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

void Archive::Need(std::size_t bytes) const
{
    if (bytes > Remaining())
        throw ArchiveException(ArchiveException::Cause::EndOfFile, "unexpected end of archive");
}

std::size_t Archive::Remaining() const
{
    if (mode_ != Mode::Load)
        return 0;
    return buffer_->size() - position_;
}

void Archive::CheckCount(std::size_t count, std::size_t minBytes) const
{
    // Division instead of multiplication: a damaged count must not overflow the comparison.
    if (minBytes != 0 && count > Remaining() / minBytes)
        ThrowBadData("archive claims more elements than its remaining bytes can hold");
}

std::uint8_t Archive::ReadByte()
{
    Need(1);
    return (*buffer_)[position_++];
}

std::uint16_t Archive::ReadUInt16()
{
    Need(2);
    const std::uint16_t low = (*buffer_)[position_];
    const std::uint16_t high = (*buffer_)[position_ + 1];
    position_ += 2;
    return static_cast<std::uint16_t>(low | (high << 8));
}

std::uint32_t Archive::ReadUInt32()
{
    Need(4);
    const std::uint32_t low = ReadUInt16();
    const std::uint32_t high = ReadUInt16();
    return low | (high << 16);
}

std::int32_t Archive::ReadInt32()
{
    return static_cast<std::int32_t>(ReadUInt32());
}

String Archive::ReadString()
{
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
    if (!wide) {
        const auto* first = reinterpret_cast<const char*>(buffer_->data() + position_);
        position_ += count;
        return FromWindows1252(std::string_view(first, count));
    }
    String text(count, u'\0');
    for (char16_t& unit : text)
        unit = static_cast<char16_t>(ReadUInt16());
    return text;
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

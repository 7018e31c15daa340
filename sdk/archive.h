#pragma once

#include "sdk/types.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace corvane::sdk {

// The archive's own error: raised when reading runs out of data or meets data that cannot be
// what it claims to be. The object never catches it.
class ArchiveException : public std::runtime_error
{
public:
    enum class Cause
    {
        EndOfFile, // fewer bytes left than the value needs
        BadData,   // a length, count or nesting that the remaining bytes cannot hold
    };

    ArchiveException(Cause cause, const std::string& what) : std::runtime_error(what), cause_(cause) {}
    Cause GetCause() const { return cause_; }

private:
    Cause cause_;
};

// The host's archive with the byte encodings of the project file (all little-endian):
// integers as 4 bytes, strings in the Unicode form (FF FE FF and a one-, three- or seven-byte length),
// counts as 16 bits or FFFF and 32 bits, maps as a count and key/value pairs.
// Reading also accepts the 8-bit string form, widened from Windows-1252.
class Archive
{
public:
    enum class Mode
    {
        Store,
        Load,
    };

    // Over memory: storing appends to the buffer, loading reads it from the start.
    // The buffer must outlive the archive.
    Archive(std::vector<std::uint8_t>& buffer, Mode mode);

    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    bool IsStoring() const { return mode_ == Mode::Store; }
    bool IsLoading() const { return mode_ == Mode::Load; }

    // Makes room for bytes more to be stored, so that storing them grows the buffer no further and
    // finds its pages already mapped. Does nothing when loading.
    void Reserve(std::size_t bytes);
    // The bytes WriteString stores for text, and WriteCount for count.
    static std::size_t StoredSize(const String& text)
    {
        const std::size_t length = text.size();
        return (length < 0xFF ? 4 : length < 0xFFFE ? 6 : 10) + length * sizeof(char16_t);
    }
    static std::size_t StoredCountSize(std::size_t count) { return count < 0xFFFF ? 2 : 6; }

    // Room for bytes more at the end of what is stored, to be filled exactly with the Put functions: a
    // stored item is a dozen short values, and growing the buffer once for all of them costs less than
    // their bytes would cost one growth each.
    std::uint8_t* Extend(std::size_t bytes);
    // Store at out what WriteString, WriteUInt32 and WriteCount store, and return the end. PutString and
    // PutCount throw BadData, before storing anything, for a text or count too long for the archive.
    static std::uint8_t* PutString(std::uint8_t* out, const String& text);
    static std::uint8_t* PutUInt32(std::uint8_t* out, std::uint32_t value);
    static std::uint8_t* PutCount(std::uint8_t* out, std::size_t count);

    void WriteUInt32(std::uint32_t value);
    void WriteInt32(std::int32_t value);
    void WriteString(const String& text);
    void WriteCount(std::size_t count);
    void WriteStringMap(const StringMap& map);

    std::uint8_t ReadByte();
    // Inline: a large project holds hundreds of thousands of these, and the call cost more than the read.
    std::uint16_t ReadUInt16() { return ReadLittleEndian<std::uint16_t>(); }
    std::uint32_t ReadUInt32() { return ReadLittleEndian<std::uint32_t>(); }
    std::int32_t ReadInt32() { return static_cast<std::int32_t>(ReadUInt32()); }
    String ReadString();
    // Reads a count; the caller checks it against Remaining() for its element size.
    std::size_t ReadCount();
    // Inserts the stored pairs into map in turn; a key read twice keeps the later value.
    void ReadStringMap(StringMap& map);

    // Bytes not yet read (loading only).
    std::size_t Remaining() const { return mode_ == Mode::Load ? buffer_->size() - position_ : 0; }

    // Throws BadData unless count elements of at least minBytes each fit into what is left.
    void CheckCount(std::size_t count, std::size_t minBytes) const;

private:
    void Need(std::size_t bytes) const
    {
        if (bytes > Remaining())
            ThrowEndOfFile();
    }
    [[noreturn]] static void ThrowEndOfFile();
    // Throws BadData for a text whose length the archive cannot store.
    static void CheckLength(const String& text);
    template <typename Unsigned> Unsigned ReadLittleEndian()
    {
        Need(sizeof(Unsigned));
        const std::uint8_t* in = buffer_->data() + position_;
        position_ += sizeof(Unsigned);
        Unsigned value = 0;
        for (std::size_t i = 0; i < sizeof(Unsigned); ++i)
            value = static_cast<Unsigned>(value | static_cast<Unsigned>(in[i]) << (8 * i));
        return value;
    }
    void Append(const std::uint8_t* bytes, std::size_t count);

    Mode mode_;
    std::vector<std::uint8_t>* buffer_;
    std::size_t position_ = 0;
};

} // namespace corvane::sdk

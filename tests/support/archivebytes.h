#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvane::test {

using Bytes = std::vector<std::uint8_t>;

// Spells out archive bytes by hand, so that tests do not depend on the writer they check.
// Strings use the Unicode form with the one-byte length; counts the 16-bit form.
class ArchiveBytes
{
public:
    ArchiveBytes& Raw(const Bytes& raw)
    {
        bytes_.insert(bytes_.end(), raw.begin(), raw.end());
        return *this;
    }
    ArchiveBytes& U32(std::uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            bytes_.push_back(static_cast<std::uint8_t>(value >> shift));
        return *this;
    }
    ArchiveBytes& Int(std::int32_t value) { return U32(static_cast<std::uint32_t>(value)); }
    ArchiveBytes& Count(std::uint16_t count)
    {
        return Raw({static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(count >> 8)});
    }
    ArchiveBytes& Str(const std::u16string& text)
    {
        Raw({0xFF, 0xFE, 0xFF, static_cast<std::uint8_t>(text.size())});
        for (char16_t unit : text)
            Raw({static_cast<std::uint8_t>(unit), static_cast<std::uint8_t>(unit >> 8)});
        return *this;
    }
    ArchiveBytes& EmptyTexts() { return Str(u"").Str(u"").Str(u"").Str(u"").Str(u""); }

    std::size_t Size() const { return bytes_.size(); }
    const Bytes& Done() const { return bytes_; }

private:
    Bytes bytes_;
};

} // namespace corvane::test

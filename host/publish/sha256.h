#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// SHA-256 (FIPS 180-4), for telling whether a file in a site is still the one publishing wrote there.
namespace corvane::host {

class Sha256
{
public:
    Sha256();
    void Update(const void* data, std::size_t size);
    void Update(std::string_view bytes) { Update(bytes.data(), bytes.size()); }
    // The digest as 64 lower-case hexadecimal digits; the object is spent afterwards.
    std::string HexDigest();

private:
    void Block(const std::uint8_t* block);

    std::array<std::uint32_t, 8> state_;
    std::array<std::uint8_t, 64> buffer_{};
    std::size_t buffered_ = 0;
    std::uint64_t length_ = 0; // in bytes
};

// The digest of bytes.
std::string Sha256Hex(std::string_view bytes);
// The digest of the whole file open at fd, read from its start whatever its offset; empty when it cannot
// be read.
std::string Sha256HexOfFile(int fd);

} // namespace corvane::host

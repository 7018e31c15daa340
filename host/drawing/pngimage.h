#pragma once

#include <cstdint>
#include <vector>

namespace corvane::host {

// The PNG file bytes of an RGB picture (rows from top to bottom, three bytes per pixel);
// throws HostError when it cannot be encoded.
std::vector<std::uint8_t> EncodePng(std::int32_t width, std::int32_t height, const std::uint8_t* rgb);

} // namespace corvane::host

#pragma once

#include <cstdint>
#include <vector>

namespace corvane::sdk {

// A 24-bit bitmap handed from the module to the host; the host owns and deletes it.
// Pixels are rows from top to bottom, three bytes each in the order red, green, blue.
class Bitmap
{
public:
    Bitmap(int width, int height) : width_(width), height_(height), pixels_(std::size_t(width) * height * 3)
    {}
    virtual ~Bitmap() = default;

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::uint8_t* Pixels() { return pixels_.data(); }
    const std::uint8_t* Pixels() const { return pixels_.data(); }

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

} // namespace corvane::sdk

/*
 * Turns a top-down RGB raster into PNG bytes in memory through libpng's simplified API, which goes
 * over the same picture twice, first for the size and then for the data.
 */
#include "host/drawing/pngimage.h"

#include "host/common/hosterror.h"

#include <png.h>
#include <string>

namespace corvane::host {

std::vector<std::uint8_t> EncodePng(std::int32_t width, std::int32_t height, const std::uint8_t* rgb)
{
    if (width <= 0 || height <= 0) {
        throw HostError("cannot encode an empty picture");
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    const png_int_32 stride = png_int_32(width) * 3;
    // Without a buffer libpng only reports the byte count it needs in size, and the second call
    // fills a vector of that length.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb, stride, nullptr)) {
        throw HostError(std::string("cannot encode the picture: ") + image.message);
    }
    std::vector<std::uint8_t> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb, stride, nullptr)) {
        throw HostError(std::string("cannot encode the picture: ") + image.message);
    }
    bytes.resize(size);
    return bytes;
}

} // namespace corvane::host

// Glyph outlines from arbitrary font bytes: the file is loaded the way an icon is traced, and the
// outline written as path data. Nothing may crash, and every figure the writer is given is well formed.
#include "fuzzcheck.h"
#include "iconfont/freetypeoutline.h"
#include "iconfont/svgpathwriter.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

std::filesystem::path FontFile()
{
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("corvane-fuzz-font-" + std::to_string(::getpid()) + ".ttf");
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace corvane::iconfont;
    if (size < 3)
        return 0;
    // The first two bytes pick the glyph, the rest is the font file.
    const auto character = static_cast<char16_t>(data[0] | (data[1] << 8));
    {
        std::ofstream out(FontFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 2), static_cast<std::streamsize>(size - 2));
    }
    for (std::int32_t emSize : {160, 90}) {
        GlyphOutline outline = LoadGlyphOutline(FontFile(), character, emSize);
        for (std::size_t i = 0; i < outline.size(); ++i) {
            const std::uint8_t kind = outline[i].type & 0x0F;
            FUZZ_CHECK(kind == PointType::Start || kind == PointType::Line || kind == PointType::Bezier);
            FUZZ_CHECK(i > 0 || kind == PointType::Start);
        }
        GlyphPathData(outline, emSize);
    }
    return 0;
}

/*
 * Locates and reads benchmark inputs, converts their text and trims the heap between iterations.
 * LoadProject builds on ReadBytes and turns an unreadable file or an archive exception into false,
 * so a benchmark can skip itself. The only state kept between calls is the fresh-pages flag.
 */
#include "bench/benchsupport.h"

#include "sdk/archive.h"

#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace corvane::bench {

namespace fs = std::filesystem;

fs::path InputFile(const std::string& name)
{
    return fs::path(CORVANE_BENCH_INPUTS) / name;
}

std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::u16string Widen(const std::string& bytes)
{
    std::u16string text(bytes.size(), u'\0');
    // Going through unsigned char keeps byte 0xE9 as U+00E9; a signed char would be sign-extended
    // to 0xFFE9.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        text[i] = static_cast<unsigned char>(bytes[i]);
    return text;
}

std::string ToUtf8(const std::u16string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // Joins a surrogate pair and steps past its second half: D83D DE00 gives 0x10000 + (0x3D
        // << 10) + 0x200 = 0x1F600, written as four bytes.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

void ReleaseFreedPages(benchmark::State& state)
{
    // Evaluated on the first call only, so later changes to the variable have no effect.
    static const bool fresh = [] {
        const char* value = std::getenv("CORVANE_BENCH_FRESH_PAGES");
        return value != nullptr && std::strcmp(value, "1") == 0;
    }();
    if (!fresh)
        return;
    state.PauseTiming();
    malloc_trim(0);
    state.ResumeTiming();
}

bool LoadProject(extension::CVantrelExtension& object, const fs::path& file)
{
    const std::string bytes = ReadBytes(file);
    if (bytes.empty())
        return false;
    std::vector<std::uint8_t> buffer(bytes.begin(), bytes.end());
    try {
        sdk::Archive archive(buffer, sdk::Archive::Mode::Load);
        object.Serialize(archive);
        // Bytes left over after Serialize also count as damage. On false, object may already be
        // partly overwritten.
        return archive.Remaining() == 0;
    } catch (const sdk::ArchiveException&) {
        return false;
    }
}

} // namespace corvane::bench

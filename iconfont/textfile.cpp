#include "iconfont/textfile.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace corvane::iconfont {

namespace {

// Windows-1252 bytes 0x80 to 0x9F; the five unassigned ones keep their own code points.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

bool ReadWindows1252File(const std::filesystem::path& path, std::u16string& text)
{
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        return false;
    }
    std::string bytes;
    char block[65536];
    for (;;) {
        const std::size_t count = std::fread(block, 1, sizeof block, file.get());
        bytes.append(block, count);
        if (count < sizeof block) {
            break;
        }
    }
    // A directory opens on this platform and fails only when read.
    if (std::ferror(file.get())) {
        return false;
    }
    const std::string_view kept(bytes.data(), std::strlen(bytes.c_str()));
    std::u16string wide(kept.size(), u'\0');
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const auto byte = static_cast<unsigned char>(kept[i]);
        wide[i] = byte >= 0x80 && byte <= 0x9F ? kWindows1252High[byte - 0x80] : char16_t{byte};
    }
    text = std::move(wide);
    return true;
}

} // namespace corvane::iconfont

/*
 * Reads a file in blocks into one byte string and converts it only after the whole read has
 * succeeded.
 */
#include "iconfont/textfile.h"

#include "sdk/textcodec.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace corvane::iconfont {

namespace {

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

bool ReadWindows1252File(const std::filesystem::path& path, std::u16string& text)
{
    // Closes the file on every return; unique_ptr does not call its deleter for a null pointer.
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        return false;
    }
    std::string bytes;
    char block[65536];
    for (;;) {
        const std::size_t count = std::fread(block, 1, sizeof block, file.get());
        bytes.append(block, count);
        // A short block means end of file or an error, which ferror tells apart below.
        if (count < sizeof block) {
            break;
        }
    }
    // A directory opens on this platform and fails only when read.
    if (std::ferror(file.get())) {
        return false;
    }
    text = sdk::FromWindows1252(std::string_view(bytes.data(), std::strlen(bytes.c_str())));
    return true;
}

} // namespace corvane::iconfont

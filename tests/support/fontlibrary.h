#pragma once

#include "sdk/textcodec.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

// Icon font libraries for the tests and the benchmarks: the real fonts the set-up lays out, and font
// library folders of one's own made from them. No test framework here: what cannot be made throws.
// CORVANE_FONT_LIBRARY and CORVANE_FONT_AWESOME name the real folders.
namespace corvane::test {

// A folder named by the build, without the separator it ends with.
inline std::filesystem::path BuildFolder(std::string text)
{
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

// The library the set-up lays out, holding the real Material Icons 3.0 files in "Material Design Icons".
inline std::filesystem::path RealFontLibrary()
{
    return BuildFolder(CORVANE_FONT_LIBRARY);
}
inline std::filesystem::path RealMaterialFolder()
{
    return RealFontLibrary() / "Material Design Icons";
}
// Font Awesome 4.7 from the Debian package.
inline std::filesystem::path RealFontAwesomeFolder()
{
    return BuildFolder(CORVANE_FONT_AWESOME);
}
inline std::filesystem::path MaterialIconsTtf()
{
    return RealMaterialFolder() / "MaterialIcons-Regular.ttf";
}
inline std::filesystem::path MaterialIconsIjmap()
{
    return RealMaterialFolder() / "MaterialIcons-Regular.ijmap";
}
inline std::filesystem::path FontAwesomeTtf()
{
    return RealFontAwesomeFolder() / "fontawesome-webfont.ttf";
}
inline std::filesystem::path FontAwesomeSvgFont()
{
    return RealFontAwesomeFolder() / "fontawesome-webfont.svg";
}

// A folder as the host hands folders to the module: with a trailing separator.
inline std::u16string FolderText(const std::filesystem::path& folder)
{
    return sdk::FromUtf8(folder.string() + "/");
}

// A font library folder of one's own, made fresh below the system's temporary folder and removed with
// everything in it.
class FontLibrary
{
public:
    FontLibrary()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "corvane-fonts-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
        path_ = pattern;
    }
    ~FontLibrary()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The folder as the host hands it to the module.
    std::u16string Text() const { return FolderText(path_); }

    // Writes bytes to the relative path, creating its folders.
    void Write(const std::string& relative, std::string_view bytes) const
    {
        const auto file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    void MakeFolder(const std::string& relative) const
    {
        std::filesystem::create_directories(path_ / relative);
    }
    // Copies a real file, or a whole folder, to the relative path, creating its folders.
    void Copy(const std::string& relative, const std::filesystem::path& source) const
    {
        const auto target = path_ / relative;
        std::filesystem::create_directories(target.parent_path());
        std::filesystem::copy(source, target, std::filesystem::copy_options::recursive);
    }
    // Links the relative path to a real file elsewhere, so that tests read installed fonts in a layout of
    // their own.
    void Link(const std::string& relative, const std::filesystem::path& target) const
    {
        const auto link = path_ / relative;
        std::filesystem::create_directories(link.parent_path());
        std::filesystem::create_symlink(target, link);
    }

    // Returns once nothing in the library has changed for `settled`: the icon font readers read a file or
    // folder that changed more recently again on every call, since the file system's time stamps could
    // not show a further change, while an installed library is older than that. For a benchmark that
    // measures the calls as they are with a library that stays as it is.
    void WaitUntilSettled(std::chrono::nanoseconds settled = std::chrono::seconds(2)) const
    {
        for (;;) {
            const std::int64_t age = Now() - Newest();
            if (age > settled.count())
                return;
            std::this_thread::sleep_for(std::chrono::nanoseconds(settled.count() - age + 1'000'000));
        }
    }

private:
    static std::int64_t Nanoseconds(const timespec& time)
    {
        return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
    }
    // The file systems' clock, which their time stamps come from.
    static std::int64_t Now()
    {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        return Nanoseconds(now);
    }
    // The last change of the folder or of anything in it: its contents or its entry.
    std::int64_t Newest() const
    {
        std::int64_t newest = 0;
        const auto take = [&newest](const std::filesystem::path& path) {
            struct stat info
            {
            };
            if (::lstat(path.c_str(), &info) == 0)
                newest = std::max({newest, Nanoseconds(info.st_mtim), Nanoseconds(info.st_ctim)});
        };
        take(path_);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path_))
            take(entry.path());
        return newest;
    }

    std::filesystem::path path_;
};

} // namespace corvane::test

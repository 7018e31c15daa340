#pragma once

#include "sdk/textcodec.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

namespace corvane::iconfont::testing {

// A folder as the host passes folders: with a trailing separator.
inline std::u16string FolderText(const std::filesystem::path& folder)
{
    return sdk::FromUtf8(folder.string() + "/");
}

// A fresh folder below the system's temporary folder, removed with everything in it.
class TempFolder
{
public:
    TempFolder()
    {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() / ("corvane-iconfont-" + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::u16string Text() const { return FolderText(path_); }
    const std::filesystem::path& Path() const { return path_; }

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
    // Links the relative path to a real file elsewhere, so tests read installed fonts in a layout of their
    // own.
    void Link(const std::string& relative, const std::filesystem::path& target) const
    {
        const auto link = path_ / relative;
        std::filesystem::create_directories(link.parent_path());
        std::filesystem::create_symlink(target, link);
    }

private:
    std::filesystem::path path_;
};

// The library the set-up lays out, holding the real Material Icons 3.0 files in "Material Design Icons".
inline std::filesystem::path RealFontLibrary()
{
    return CORVANE_FONT_LIBRARY;
}
inline std::filesystem::path RealMaterialFolder()
{
    return RealFontLibrary() / "Material Design Icons";
}
inline std::filesystem::path RealFontAwesomeFolder()
{
    return CORVANE_FONT_AWESOME;
}

} // namespace corvane::iconfont::testing

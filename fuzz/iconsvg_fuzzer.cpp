// Inline SVG icons traced from arbitrary font bytes. The first byte picks the icon font (Font Awesome,
// Material Icons, or a library font found through its map file) and the icon, the second the font
// size; the rest is the font file. Whatever the file holds, the markup keeps its five lines.
#include "extension/vantrelextension.h"
#include "fuzzcheck.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <unistd.h>

namespace {

struct Fonts
{
    Fonts()
    {
        folder =
            std::filesystem::temp_directory_path() / ("corvane-fuzz-iconsvg-" + std::to_string(::getpid()));
        MakeFolders();
        object.fontAwesomeFolder = (folder / "fa").u16string() + u"/";
        object.fontLibraryFolder = (folder / "library").u16string() + u"/";
    }
    ~Fonts() { std::filesystem::remove_all(folder); }

    void MakeFolders()
    {
        std::filesystem::create_directories(folder / "fa");
        std::filesystem::create_directories(folder / "library" / "Material Icons");
        std::filesystem::create_directories(folder / "library" / "Fuzz");
        std::ofstream(folder / "library" / "Fuzz" / "map.json")
            << R"({"icons":{"f000":{"name":"glass"},"e88a":{"name":"home"},"41":{"name":"A"}}})";
    }

    std::filesystem::path folder;
    corvane::extension::CVantrelExtension object;
};

constexpr const char16_t* kFontNames[] = {u"Font Awesome", u"Material Icons", u"Fuzz"};
constexpr const char* kFontFiles[] = {"fa/fontawesome-webfont.ttf",
                                      "library/Material Icons/MaterialIcons-Regular.ttf",
                                      "library/Fuzz/font.ttf"};
constexpr const char16_t* kIcons[] = {u"glass", u"home", u"A", u"envelope", u"no such icon", u""};
constexpr std::int32_t kFontSizes[] = {12, 7, 0, 1, 72, 1000, -5, std::numeric_limits<std::int32_t>::max()};

std::size_t CountLines(const std::u16string& text)
{
    std::size_t lines = 0;
    for (std::size_t at = text.find(u"\r\n"); at != std::u16string::npos; at = text.find(u"\r\n", at + 2))
        ++lines;
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Fonts fonts;
    if (size < 2)
        return 0;
    const std::size_t font = (data[0] & 3) % 3;
    // The map file and folders again, so that a cleaner of the temporary folder cannot fake a finding.
    if (!std::filesystem::exists(fonts.folder / "library" / "Fuzz" / "map.json"))
        fonts.MakeFolders();
    {
        std::ofstream out(fonts.folder / kFontFiles[font], std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 2), static_cast<std::streamsize>(size - 2));
    }
    fonts.object.iconFontName = kFontNames[font];
    fonts.object.fontSize = kFontSizes[data[1] % 8];
    const std::u16string svg = fonts.object.GetIconSVG(kIcons[(data[0] >> 2) % 6], u"$ID$-icon");
    FUZZ_CHECK(svg.rfind(u"<svg class=\"$ID$-icon\" viewBox=\"0 0 ", 0) == 0);
    FUZZ_CHECK(svg.size() >= 10 && svg.compare(svg.size() - 8, 8, u"</svg>\r\n") == 0);
    FUZZ_CHECK(CountLines(svg) == 5);
    std::filesystem::remove(fonts.folder / kFontFiles[font]);
    return 0;
}

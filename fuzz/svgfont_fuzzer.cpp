// The SVG-font readers over arbitrary file bytes: the same bytes stand as the Font Awesome SVG font
// and as the Material Icons one, and a glyph is looked up by a name the first byte picks.
#include "extension/vantrelextension.h"
#include "fuzzcheck.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

struct Fonts
{
    Fonts()
    {
        folder =
            std::filesystem::temp_directory_path() / ("corvane-fuzz-svgfont-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "fa");
        std::filesystem::create_directories(folder / "library" / "Material Icons");
        object.fontAwesomeFolder = (folder / "fa").u16string() + u"/";
        object.fontLibraryFolder = (folder / "library").u16string() + u"/";
    }
    ~Fonts() { std::filesystem::remove_all(folder); }

    // Makes the folders again, so that a cleaner of the temporary folder cannot fake a finding.
    void Write(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size)
    {
        std::filesystem::create_directories((folder / file).parent_path());
        std::ofstream out(folder / file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    std::filesystem::path folder;
    corvane::extension::CVantrelExtension object;
};

// Names from the front of both tables, where the seeds' glyphs are.
constexpr const char16_t* kFontAwesomeNames[] = {u"glass", u"music", u"search", u"envelope-o",
                                                 u"heart", u"star",  u"user",   u"film"};
constexpr const char16_t* kMaterialNames[] = {u"3d rotation",   u"ac unit",     u"access alarm",
                                              u"access alarms", u"access time", u"accessibility",
                                              u"accessible",    u"home"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Fonts fonts;
    if (size == 0)
        return 0;
    fonts.Write("fa/fontawesome-webfont.svg", data + 1, size - 1);
    fonts.Write("library/Material Icons/MaterialIcons-Regular.svg", data + 1, size - 1);

    std::int32_t unitsPerEm = -7;
    std::int32_t advanceWidth = -7;
    const std::u16string awesome =
        fonts.object.GetFontAwesomeSVG(kFontAwesomeNames[data[0] % 8], unitsPerEm, advanceWidth);
    FUZZ_CHECK(awesome.size() < size);
    // A name outside the table reads nothing and leaves both values as they were.
    unitsPerEm = advanceWidth = -7;
    FUZZ_CHECK(fonts.object.GetFontAwesomeSVG(u"Glass", unitsPerEm, advanceWidth).empty());
    FUZZ_CHECK(unitsPerEm == -7 && advanceWidth == -7);

    const std::u16string material =
        fonts.object.GetMaterialIconSVG(kMaterialNames[(data[0] >> 3) % 8], unitsPerEm, advanceWidth);
    FUZZ_CHECK(material.size() < size);
    return 0;
}

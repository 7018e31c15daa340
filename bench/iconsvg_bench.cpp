// GetIconSVG against the least FreeType must do for the same glyph: open the file, load the glyph
// unhinted at the icon's em size, decompose its outline and close the face again.
#include "bench/benchsupport.h"
#include "extension/vantrelextension.h"
#include "tests/support/fontlibrary.h"

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using corvane::extension::CVantrelExtension;

struct Glyph
{
    const char16_t* font;
    const char16_t* icon;
    char16_t character;
};

const Glyph kGlyphs[] = {
    {u"Font Awesome", u"envelope", 0xf0e0},
    {u"Material Icons", u"settings", 0xe8b8},
};

// The library folder holds the Material Icons font under its own name for the built-in table; it goes
// when the program ends. The calls are measured as with an installed library, whose files have not
// changed for longer than the readers' two seconds.
class Library : public corvane::test::FontLibrary
{
public:
    Library()
    {
        // A missing font leaves the folder empty; the benchmarks then report it.
        std::error_code error;
        if (fs::is_regular_file(corvane::test::MaterialIconsTtf(), error))
            Copy("Material Icons/MaterialIcons-Regular.ttf", corvane::test::MaterialIconsTtf());
        WaitUntilSettled();
    }
};

const fs::path& LibraryFolder()
{
    static const Library library;
    return library.Path();
}

fs::path FontFile(const Glyph& glyph)
{
    return glyph.font == std::u16string(u"Font Awesome") ? corvane::test::FontAwesomeTtf()
                                                         : corvane::test::MaterialIconsTtf();
}

int CountPoint(const FT_Vector*, void* count)
{
    ++*static_cast<long*>(count);
    return 0;
}
int CountConic(const FT_Vector*, const FT_Vector*, void* count)
{
    ++*static_cast<long*>(count);
    return 0;
}
int CountCubic(const FT_Vector*, const FT_Vector*, const FT_Vector*, void* count)
{
    ++*static_cast<long*>(count);
    return 0;
}

// False, with the benchmark skipped, when the glyph's font file is not there to measure with.
bool FontFilePresent(benchmark::State& state, const Glyph& glyph)
{
    std::error_code error;
    if (fs::is_regular_file(FontFile(glyph), error))
        return true;
    state.SkipWithError(("font file missing: " + FontFile(glyph).string()).c_str());
    return false;
}

void BM_FreeTypeOpenLoadDecomposeClose(benchmark::State& state)
{
    const Glyph& glyph = kGlyphs[state.range(0)];
    if (!FontFilePresent(state, glyph))
        return;
    const std::string file = FontFile(glyph).string();
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    const FT_Outline_Funcs funcs = {CountPoint, CountPoint, CountConic, CountCubic, 0, 0};
    long segments = 0;
    for (auto _ : state) {
        corvane::bench::ReleaseFreedPages(state);
        FT_Face face = nullptr;
        if (FT_New_Face(library, file.c_str(), 0, &face) != 0) {
            state.SkipWithError(("FreeType cannot open " + file).c_str());
            break;
        }
        FT_Set_Pixel_Sizes(face, 0, 160);
        FT_Load_Glyph(face, FT_Get_Char_Index(face, glyph.character), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
        FT_Outline_Decompose(&face->glyph->outline, &funcs, &segments);
        FT_Done_Face(face);
    }
    benchmark::DoNotOptimize(segments);
    FT_Done_FreeType(library);
}

void BM_GetIconSVG(benchmark::State& state)
{
    const Glyph& glyph = kGlyphs[state.range(0)];
    if (!FontFilePresent(state, glyph))
        return;
    CVantrelExtension object;
    object.fontSize = 12;
    object.iconFontName = glyph.font;
    object.fontAwesomeFolder = corvane::test::FolderText(corvane::test::RealFontAwesomeFolder());
    object.fontLibraryFolder = corvane::test::FolderText(LibraryFolder());
    std::size_t length = 0;
    for (auto _ : state) {
        corvane::bench::ReleaseFreedPages(state);
        length += object.GetIconSVG(glyph.icon, u"$ID$-icon").size();
    }
    if (length < 400 * static_cast<std::size_t>(state.iterations()))
        state.SkipWithError("no outline traced");
}

// The markup of a menu of 20 items, every one with a Font Awesome icon drawn inline.
void BM_GetHtmlWith20InlineIcons(benchmark::State& state)
{
    static const char16_t* const kIcons[] = {u"envelope", u"home", u"user", u"gear", u"camera"};
    CVantrelExtension object;
    object.inlineSvgIcons = 1;
    object.fontAwesomeFolder = corvane::test::FolderText(corvane::test::RealFontAwesomeFolder());
    const corvane::model::CMenuItem item = object.items[0];
    object.items.RemoveAll();
    for (int i = 0; i < 20; ++i) {
        corvane::model::CMenuItem copy = item;
        copy.icon = kIcons[i % 5];
        object.items.Append(copy);
    }
    std::size_t length = 0;
    for (auto _ : state) {
        corvane::bench::ReleaseFreedPages(state);
        length += object.GetHtml(u"").size();
    }
    if (length < 20 * 400 * static_cast<std::size_t>(state.iterations()))
        state.SkipWithError("no outline traced");
}

// Argument 0: Font Awesome "envelope"; 1: Material Icons "settings".
BENCHMARK(BM_FreeTypeOpenLoadDecomposeClose)->Arg(0)->Arg(1);
BENCHMARK(BM_GetIconSVG)->Arg(0)->Arg(1);
BENCHMARK(BM_GetHtmlWith20InlineIcons)->Unit(benchmark::kMillisecond);

} // namespace

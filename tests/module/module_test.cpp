// Loads the built module the way the host does and checks what its entry points hand out.
#include "sdk/entrypoints.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <elf.h>

namespace corvane {
namespace {

std::string ModulePath()
{
    return std::string(CORVANE_BINARY_DIR) + "/CorvaneMenu.uvtx";
}

// Loads the module once for the whole suite. The tests share the handle and reach the module
// through entry points looked up by name.
class ModuleTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // RTLD_NOW resolves the module's function references at load time, so a missing one fails
        // here and not in the middle of a test. RTLD_LOCAL keeps its symbols out of the global
        // scope, which is why lookups go through the handle.
        handle = dlopen(ModulePath().c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
    }

    // The cast is unchecked: the caller must name the function type that belongs to the entry
    // point. An unknown name gives null.
    template <typename Function> static Function Lookup(const char* name)
    {
        return reinterpret_cast<Function>(dlsym(handle, name));
    }

    static inline void* handle = nullptr;
};

// The defined global symbols of the module's dynamic symbol table, read from the file.
std::set<std::string> DefinedDynamicSymbols(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::set<std::string> names;
    // A file that cannot be opened reads as zero bytes and ends here with an empty set, which then
    // fails the comparison in the test.
    if (bytes.size() < sizeof(Elf64_Ehdr)) {
        return names;
    }
    const auto* header = reinterpret_cast<const Elf64_Ehdr*>(bytes.data());
    // Offsets in the section headers count from the start of the file, so they are added to the
    // file's bytes and not to a loaded address.
    const auto* sections = reinterpret_cast<const Elf64_Shdr*>(bytes.data() + header->e_shoff);
    for (int i = 0; i < header->e_shnum; ++i) {
        if (sections[i].sh_type != SHT_DYNSYM) {
            continue;
        }
        // For a symbol table, sh_link is the index of the section holding its names; st_name is an
        // offset into that section.
        const char* strings = bytes.data() + sections[sections[i].sh_link].sh_offset;
        const auto* symbols = reinterpret_cast<const Elf64_Sym*>(bytes.data() + sections[i].sh_offset);
        for (std::size_t s = 0; s < sections[i].sh_size / sizeof(Elf64_Sym); ++s) {
            // Undefined entries are the module's imports and local ones cannot be linked against.
            // Weak definitions do count, since they are visible from outside.
            if (symbols[s].st_shndx != SHN_UNDEF && ELF64_ST_BIND(symbols[s].st_info) != STB_LOCAL) {
                names.insert(strings + symbols[s].st_name);
            }
        }
    }
    return names;
}

TEST_F(ModuleTest, ExportsTheFiveEntryPointsAndNothingElse)
{
    const std::set<std::string> expected = {sdk::kCreateExtensionObject, sdk::kDeleteExtensionObject,
                                            sdk::kGetToolbarText, sdk::kGetDescription,
                                            sdk::kGetToolbarBitmap};
    // dlsym also searches the libraries the module depends on, so finding a name does not prove
    // that the module defines it. The comparison with the file's own symbol table does, and it
    // also catches extra exports.
    for (const std::string& name : expected) {
        EXPECT_NE(dlsym(handle, name.c_str()), nullptr) << name;
    }
    EXPECT_EQ(DefinedDynamicSymbols(ModulePath()), expected);
}

TEST_F(ModuleTest, TextsAreCopiedWithinTheCapacity)
{
    struct Case
    {
        const char* entry;
        std::uint32_t capacity;
        std::u16string text;
        std::uint32_t result;
    };
    // The capacity includes the terminating zero, and the result is the smaller of text length and
    // capacity. For the 12 characters of "Corvane Menu", capacity 13 holds everything; capacity 12
    // also returns 12 but leaves room for only 11 characters. Capacity 5 gives four characters and
    // returns 5.
    const Case cases[] = {
        {sdk::kGetToolbarText, 100, u"Corvane Menu", 12},
        {sdk::kGetToolbarText, 13, u"Corvane Menu", 12},
        {sdk::kGetToolbarText, 12, u"Corvane Men", 12},
        {sdk::kGetToolbarText, 5, u"Corv", 5},
        {sdk::kGetToolbarText, 1, u"", 1},
        {sdk::kGetDescription, 100, u"Implements a corvane menu.", 26},
        {sdk::kGetDescription, 26, u"Implements a corvane menu", 26},
        {sdk::kGetDescription, 27, u"Implements a corvane menu.", 26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " capacity " + std::to_string(c.capacity));
        const auto get = Lookup<GetToolbarTextFn>(c.entry);
        ASSERT_NE(get, nullptr);
        // Larger than the greatest capacity of 100, so the element just past the capacity can
        // always be inspected. The fill also proves that the terminating zero came from the call.
        std::array<char16_t, 128> buffer;
        buffer.fill(u'#');
        EXPECT_EQ(get(buffer.data(), c.capacity), c.result);
        EXPECT_EQ(std::u16string(buffer.data()), c.text);
        // Nothing is written past the capacity.
        EXPECT_EQ(buffer[c.capacity], u'#');
    }
}

TEST_F(ModuleTest, ZeroCapacityWritesNothing)
{
    for (const char* entry : {sdk::kGetToolbarText, sdk::kGetDescription}) {
        // With no room even for the terminating zero, the one character must stay untouched.
        char16_t sentinel = u'#';
        EXPECT_EQ(Lookup<GetToolbarTextFn>(entry)(&sentinel, 0), 0u) << entry;
        EXPECT_EQ(sentinel, u'#') << entry;
    }
}

TEST_F(ModuleTest, CreatesAndDeletesObjects)
{
    const auto create = Lookup<CreateExtensionObjectFn>(sdk::kCreateExtensionObject);
    const auto destroy = Lookup<DeleteExtensionObjectFn>(sdk::kDeleteExtensionObject);
    ASSERT_NE(create, nullptr);
    ASSERT_NE(destroy, nullptr);

    sdk::ExtensionInterface* first = create();
    sdk::ExtensionInterface* second = create();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->GetVersion(), 11);
    std::int32_t width = 0, height = 0;
    first->GetMinimumSize(width, height);
    EXPECT_EQ(width, 16);
    EXPECT_EQ(height, 16);
    EXPECT_EQ(first->GetFontLibrary(), u"Font Awesome");

    // Gives the first object state of its own, so one object is destroyed after use and the other
    // almost as created.
    first->SetID(9);
    first->SetPublishFolders({u"png|images"});

    // Objects go back through the module's own entry point, so they are freed by the side that
    // allocated them. Null must be accepted too.
    destroy(first);
    destroy(second);
    destroy(nullptr);
}

TEST_F(ModuleTest, ToolbarBitmapIsTheBlueCornerTriangleWithLightBars)
{
    const auto load = Lookup<GetToolbarBitmapFn>(sdk::kGetToolbarBitmap);
    ASSERT_NE(load, nullptr);
    sdk::Bitmap* bitmap = load();
    ASSERT_NE(bitmap, nullptr);
    ASSERT_EQ(bitmap->Width(), 16);
    ASSERT_EQ(bitmap->Height(), 16);

    const auto pixel = [&](int x, int y) {
        // Three bytes per pixel in the order red, green, blue, with rows packed from the top
        // without padding. Pixel (4, 2) starts at byte (2 * 16 + 4) * 3 = 108.
        const std::uint8_t* p = bitmap->Pixels() + (y * 16 + x) * 3;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // Blue must exceed red by more than 80, so a light grey such as 210, 210, 210 does not count
    // as blue.
    const auto isBlue = [](std::array<int, 3> rgb) { return rgb[2] > 150 && rgb[2] > rgb[0] + 80; };
    const auto isLight = [](std::array<int, 3> rgb) { return rgb[0] > 200 && rgb[1] > 200 && rgb[2] > 200; };

    EXPECT_TRUE(isBlue(pixel(0, 0)));    // the right angle in the corner
    EXPECT_TRUE(isBlue(pixel(15, 0)));   // along the top edge
    EXPECT_TRUE(isBlue(pixel(0, 15)));   // along the left edge
    EXPECT_FALSE(isBlue(pixel(15, 15))); // outside the hypotenuse
    // Column 4 crosses the triangle from row 0 to row 11; the bars are the light runs along it.
    int lightRows = 0;
    // Counts only the row where a light run begins, so a bar two rows high counts once. The test
    // for row 0 comes first because there is no row above it to read.
    for (int y = 0; y <= 11; ++y) {
        bool barStarts = isLight(pixel(4, y)) && (y == 0 || !isLight(pixel(4, y - 1)));
        lightRows += barStarts ? 1 : 0;
    }
    EXPECT_EQ(lightRows, 3);

    // A new bitmap each time, owned by the caller.
    sdk::Bitmap* again = load();
    ASSERT_NE(again, nullptr);
    // The first bitmap is still alive here, so its address cannot have been reused for the second.
    EXPECT_NE(again, bitmap);
    delete bitmap;
    delete again;
}

} // namespace
} // namespace corvane

/*
 * Checks how a font name is turned into a font file and into a family name. The tests build a
 * temporary font library of folders, files and links, point an IconFontObject at it through its
 * public folder fields and then ask by name. The real Font Awesome and Material fonts are linked
 * in where a family name has to be read from a font; elsewhere empty files do, since the file
 * search goes by name and kind alone.
 */
#include "iconfont/iconfontobject.h"
#include "sdk/textcodec.h"
#include "support/fontlibrary.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace corvane::tests {
namespace {

using iconfont::testing::IconFontObject;
using sdk::String;
using sdk::StringList;

using test::FontLibrary;
using test::RealFontAwesomeFolder;
using test::RealMaterialFolder;

TEST(IconFontLibraryTest, FontFileIsTheFirstTrueTypeFileByNameSkippingFolders)
{
    FontLibrary library;
    library.MakeFolder("Drip/a.ttf");
    library.Write("Drip/c.ttf", "");
    library.Write("Drip/b.TTF", "");
    library.Write("Drip/0.ttf.bak", "");
    library.Write("Notes/readme.txt", "");
    library.MakeFolder("Only Folders/x.ttf");
    // Links count as what they point to.
    library.Link("Linked/a.ttf", library.Path() / "Drip" / "a.ttf");
    library.Link("Linked/b.ttf", library.Path() / "Drip" / "c.ttf");
    IconFontObject object;
    object.fontLibraryFolder = library.Text();

    // The folder a.ttf is passed over and 0.ttf.bak has another extension, so b.TTF comes before
    // c.ttf. The extension matches in either case, and the result keeps the spelling on disk.
    EXPECT_EQ(object.GetIconFontFileName(u"Drip"), library.Text() + u"Drip/b.TTF");
    EXPECT_EQ(object.GetIconFontFileName(u"Notes"), u"");
    EXPECT_EQ(object.GetIconFontFileName(u"Only Folders"), u"");
    // The link a.ttf leads to a folder and is skipped like one; b.ttf is returned under the link's
    // own path, not its target's.
    EXPECT_EQ(object.GetIconFontFileName(u"Linked"), library.Text() + u"Linked/b.ttf");
    EXPECT_EQ(object.GetIconFontFileName(u"Missing"), u"");
    EXPECT_EQ(object.GetIconFontFileName(u""), u"");
}

TEST(IconFontLibraryTest, EmptyLibraryFolderSearchesTheCurrentDirectory)
{
    FontLibrary folder;
    folder.Write("Drip/drip.ttf", "");
    const auto previous = std::filesystem::current_path();
    // The current directory belongs to the whole process, so it is put back right after the call,
    // before the check and before the temporary folder goes out of scope.
    std::filesystem::current_path(folder.Path());
    IconFontObject object;
    object.fontLibraryFolder.clear();
    const String found = object.GetIconFontFileName(u"Drip");
    std::filesystem::current_path(previous);
    EXPECT_EQ(found, u"Drip/drip.ttf");
}

TEST(IconFontLibraryTest, FontAwesomeFileNameIsAppendedToItsFolder)
{
    IconFontObject object;
    object.fontAwesomeFolder = u"";
    // The folder text is used as it is, so it must bring its own separator; an empty one leaves
    // the bare file name.
    EXPECT_EQ(object.GetFontAwesomeFileName(), u"fontawesome-webfont.ttf");
    object.fontAwesomeFolder = u"/fonts/";
    EXPECT_EQ(object.GetFontAwesomeFileName(), u"/fonts/fontawesome-webfont.ttf");
}

TEST(IconFontLibraryTest, FamilyNameComesFromTheTableThenFromTheFontFile)
{
    FontLibrary library;
    library.Link("Material Design Icons/MaterialIcons-Regular.ttf",
                 RealMaterialFolder() / "MaterialIcons-Regular.ttf");
    library.Link("Awesome Copy/fontawesome-webfont.ttf", RealFontAwesomeFolder() / "fontawesome-webfont.ttf");
    library.Write("Broken/broken.ttf", "not a font");
    // A table name wins over the file in the folder.
    library.Link("Open Iconic/fontawesome-webfont.ttf", RealFontAwesomeFolder() / "fontawesome-webfont.ttf");
    IconFontObject object;
    object.fontLibraryFolder = library.Text();

    struct Case
    {
        const char16_t* name;
        const char16_t* family;
    };
    // Table names match by exact case: "Open Iconic" gives the table's family although its folder
    // holds Font Awesome, while "open iconic" finds neither entry nor folder and comes back
    // unchanged. A font that cannot be read, as in Broken, also gives the name itself.
    const Case cases[] = {
        {u"Font Awesome", u"FontAwesome"},
        {u"Material Icons", u"Material Icons"},
        {u"Glyphicons Halflings", u"GLYPHICONS Halflings"},
        {u"Open Iconic", u"Icons iconic"},
        {u"open iconic", u"open iconic"},
        {u"FontAwesome", u"FontAwesome"},
        {u"Material Design Icons", u"Material Icons"},
        {u"Awesome Copy", u"FontAwesome"},
        {u"Broken", u"Broken"},
        {u"Missing", u"Missing"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(object.GetFamilyName(c.name), c.family) << sdk::ToUtf8(c.name);
}

} // namespace
} // namespace corvane::tests

/*
 * Publishes menus with real files and checks what lands on disk. A typical test sets
 * publishFolders, adds items whose links point into source/, calls CopyFiles through Publish and
 * compares the tree and contents of site/ with what is expected. CopyFiles returns 1 in every call
 * here, even when a file is missing or not copied, so the result on disk is what counts.
 */
#include "extension/vantrelextension.h"
#include "sdk/textcodec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <unistd.h>

namespace corvane::extension {
namespace {

namespace fs = std::filesystem;

// A fresh folder holding the linked files ("source/") and an empty place to publish to ("site/").
class Publishing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root_ = fs::temp_directory_path() / ("corvane-publishing-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "source");
        Write(root_ / "source" / "Report 2.pdf", "report");
        Write(root_ / "source" / "logo.png", "logo");
        // A new menu comes with default items; they are removed so that menu_.items[0] is the
        // first one a test adds.
        menu_.items.RemoveAll();
    }
    void TearDown() override { fs::remove_all(root_); }

    // The parent folder must exist already, as opening a stream creates none.
    static void Write(const fs::path& path, const std::string& content)
    {
        std::ofstream(path, std::ios::binary) << content;
    }
    // A file that cannot be opened reads as an empty string, so a check for its content needs
    // content that is not empty.
    static std::string Read(const fs::path& path)
    {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    // Every path below folder, relative to it.
    static std::set<std::string> Tree(const fs::path& folder)
    {
        std::set<std::string> paths;
        if (fs::exists(folder)) {
            // The iterator lists a linked folder but does not enter it, so files behind such a
            // link are not in the result.
            for (const auto& entry : fs::recursive_directory_iterator(folder)) {
                paths.insert(entry.path().lexically_relative(folder).string());
            }
        }
        return paths;
    }

    fs::path Site() const { return root_ / "site"; }
    sdk::String SiteFolder() const { return sdk::FromUtf8(Site().string() + "/"); }
    sdk::String FileLink(const char* name) const
    {
        return u"file://" + sdk::FromUtf8((root_ / "source" / name).string());
    }
    void AddItem(const sdk::String& url, CMenuItem* parent = nullptr)
    {
        CMenuItem item;
        item.url = url;
        (parent != nullptr ? parent->children : menu_.items).Append(item);
    }
    std::int32_t Publish() { return menu_.CopyFiles(SiteFolder(), u"unused"); }

    fs::path root_;
    CVantrelExtension menu_;
};

TEST_F(Publishing, SubItemFileGoesIntoItsPublishFolderAndOverwrites)
{
    menu_.publishFolders = {u"pdf|Files"};
    AddItem(u"./index.html");
    AddItem(FileLink("Report 2.pdf"), &menu_.items[0]);
    fs::create_directories(Site() / "files");
    // Longer than the new content, so old text left at the end of the file would show.
    Write(Site() / "files" / "Report 2.pdf", "an older and longer report");

    EXPECT_EQ(Publish(), 1);
    EXPECT_EQ(Read(Site() / "files" / "Report 2.pdf"), "report");
    EXPECT_EQ(Tree(Site()), (std::set<std::string>{"files", "files/Report 2.pdf"}));
    // The published address has to name the place the copy went to: Files in the table becomes
    // files in both.
    EXPECT_EQ(menu_.GetRealURL(menu_.items[0].children[0].url), u"./files/Report 2.pdf");
}

TEST_F(Publishing, WithoutATableEntryTheFileGoesIntoThePublishFolder)
{
    AddItem(FileLink("logo.png"));
    EXPECT_EQ(Publish(), 1);
    EXPECT_EQ(Tree(Site()), (std::set<std::string>{"logo.png"}));
    EXPECT_EQ(Read(Site() / "logo.png"), "logo");
}

TEST_F(Publishing, OtherLinksCopyNothingAndFailuresAreSkipped)
{
    menu_.publishFolders = {u"png|images"};
    for (const char16_t* url :
         {u"./page.html", u"https://example.com/a.png", u"mailto:a@example.com", u"smartlink://next", u""}) {
        AddItem(url);
    }
    EXPECT_EQ(Publish(), 1);
    // None of these is a file link, so not even the site folder is created.
    EXPECT_FALSE(fs::exists(Site()));

    // Two links that cannot be copied stand before a good one, to show that the run goes on after
    // them.
    AddItem(FileLink("missing.png"));
    AddItem(u"file://" + sdk::FromUtf8((root_ / "source").string())); // a folder, not a file
    AddItem(FileLink("logo.png"));
    EXPECT_EQ(Publish(), 1);
    EXPECT_EQ(Tree(Site()), (std::set<std::string>{"images", "images/logo.png"}));

    CVantrelExtension empty;
    empty.items.RemoveAll();
    EXPECT_EQ(empty.CopyFiles(SiteFolder(), u""), 1);
}

TEST_F(Publishing, PrepareImagesFolderCreatesAndNamesTheSubFolder)
{
    menu_.publishFolders = {u"png|Images"};
    // The linked path only supplies the extension and need not exist. The name comes back with a
    // backslash at the end, although the publish folder is written with slashes.
    EXPECT_EQ(menu_.PrepareImagesFolder(SiteFolder(), u"C:\\x\\logo.png"), u"images\\");
    EXPECT_TRUE(fs::is_directory(Site() / "images"));
    // Without an extension there is no sub-folder to name, yet the publish folder itself is still
    // created.
    EXPECT_EQ(menu_.PrepareImagesFolder(SiteFolder() + u"inner/", u"C:\\x\\README"), u"");
    EXPECT_TRUE(fs::is_directory(Site() / "inner"));
}

TEST_F(Publishing, NeverWritesOutsideThePublishFolder)
{
    const fs::path outside = root_ / "outside";
    fs::create_directories(outside);
    Write(outside / "logo.png", "precious");
    // A table entry that climbs, and linked names that are no file names.
    menu_.publishFolders = {u"pdf|../outside"};
    AddItem(FileLink("Report 2.pdf"));
    // What follows the last separator is empty, .. or . here, and none of these can name a file to
    // create.
    for (const char* link : {"file://C:\\Docs\\", "file://C:\\Docs\\..", "file://C:\\Docs\\.", "file://"}) {
        AddItem(sdk::FromUtf8(link));
    }
    AddItem(u"file://" + sdk::FromUtf8((root_ / "source").string()) + u"/..");
    EXPECT_EQ(Publish(), 1);
    EXPECT_EQ(Tree(outside), (std::set<std::string>{"logo.png"}));
    // site is there but empty: Report 2.pdf is left out altogether and not put in some other
    // place.
    EXPECT_EQ(Tree(root_), (std::set<std::string>{"outside", "outside/logo.png", "site", "source",
                                                  "source/Report 2.pdf", "source/logo.png"}));
}

TEST_F(Publishing, PlantedLinksAreReplacedNotFollowed)
{
    const fs::path outside = root_ / "outside";
    fs::create_directories(outside);
    Write(outside / "logo.png", "precious");
    fs::create_directories(Site());
    // The table sends logo.png to images, which leads to outside, where a file of the same name
    // already is; the second link points at that file directly.
    fs::create_directory_symlink(outside, Site() / "images");
    fs::create_symlink(outside / "logo.png", Site() / "logo.png");

    menu_.publishFolders = {u"png|images"};
    AddItem(FileLink("logo.png"));
    EXPECT_EQ(Publish(), 1);
    EXPECT_EQ(Read(outside / "logo.png"), "precious");
    EXPECT_EQ(Tree(outside), (std::set<std::string>{"logo.png"}));

    // Without the sub-folder the file lands beside the planted file link, which is replaced.
    menu_.publishFolders.clear();
    EXPECT_EQ(Publish(), 1);
    EXPECT_FALSE(fs::is_symlink(Site() / "logo.png"));
    EXPECT_EQ(Read(Site() / "logo.png"), "logo");
    EXPECT_EQ(Read(outside / "logo.png"), "precious");
    // There is no images/logo.png in the list, so the first run did not leave the file in that
    // folder either.
    EXPECT_EQ(Tree(Site()), (std::set<std::string>{"images", "logo.png"})) << "no temporary file is left";
}

TEST_F(Publishing, PercentEscapesAndLocalHostNameTheLinkedFile)
{
    Write(root_ / "source" / "Price list.pdf", "prices");
    // The name on disk itself contains %25. Decoding would give 100%.pdf, which does not exist, so
    // this link has to be taken as written.
    Write(root_ / "source" / "100%25.pdf", "named with an escape");
    fs::create_directories(root_ / "source" / "two words");
    // Has the same name as the file one folder up but other content, so the content tells which of
    // the two was copied.
    Write(root_ / "source" / "two words" / "Price list.pdf", "in a folder");
    menu_.publishFolders = {u"pdf|files"};
    const sdk::String source = sdk::FromUtf8((root_ / "source").string());
    struct Case
    {
        const char* name;
        sdk::String url;
        const char* published; // below the site
        const char* content;
    };
    const Case cases[] = {
        {"escaped, only the decoded name exists", u"file://" + source + u"/Price%20list.pdf",
         "Price list.pdf", "prices"},
        {"escaped folder and name", u"file://" + source + u"/two%20words/Price%20list.pdf", "Price list.pdf",
         "in a folder"},
        {"the literal name exists", u"file://" + source + u"/100%25.pdf", "100%25.pdf",
         "named with an escape"},
        {"localhost", u"file://localhost" + source + u"/Report 2.pdf", "Report 2.pdf", "report"},
        {"LOCALHOST and an escape", u"file://LOCALHOST" + source + u"/Price%20list.pdf", "Price list.pdf",
         "prices"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share site and menu_, so files and items of the row before have to go first.
        fs::remove_all(Site());
        menu_.items.RemoveAll();
        AddItem(c.url);
        EXPECT_EQ(Publish(), 1);
        EXPECT_EQ(Tree(Site()), (std::set<std::string>{"files", std::string("files/") + c.published}));
        EXPECT_EQ(Read(Site() / "files" / c.published), c.content);
    }

    // An escape at the very end of the link is decoded too.
    Write(root_ / "source" / "Report 2", "no extension");
    fs::remove_all(Site());
    menu_.items.RemoveAll();
    // An escape takes exactly two digits, so the last 2 belongs to the name: Report%202 is Report
    // 2. Without an extension it lands in site/ itself.
    AddItem(u"file://" + source + u"/Report%202");
    EXPECT_EQ(Publish(), 1);
    EXPECT_EQ(Tree(Site()), (std::set<std::string>{"Report 2"}));

    // An escape that decodes to a separator or to nothing names no file of its own.
    fs::remove_all(Site());
    menu_.items.RemoveAll();
    fs::create_directories(root_ / "source" / "a");
    Write(root_ / "source" / "a" / "b.pdf", "not this one");
    // Decoded as a path this would be a/b.pdf, which exists, but an escaped slash must not lead
    // into another folder.
    AddItem(u"file://" + source + u"/a%2Fb.pdf");
    AddItem(u"file://" + source + u"/Price list.pdf%00");
    EXPECT_EQ(Publish(), 1);
    // The files folder is made for the pdf extension although no copy follows, so it is there but
    // empty.
    EXPECT_EQ(Tree(Site()), (std::set<std::string>{"files"}));
}

} // namespace
} // namespace corvane::extension

/*
 * Checks that a publish which fails midway leaves the site as it was, by changing the site while
 * the publish runs. Fixture publishes an older state of the site first, so the publish under test
 * has files to replace and files to add. PublishMeddled then publishes through Meddled, a wrapper
 * around the module's object that runs a test's callback when the publish asks for the linked
 * files to be copied. The tests compare the error text and the files found afterwards.
 */
#include "host/common/hosterror.h"
#include "host/menu/session.h"
#include "host/publish/publisher.h"
#include "hostprocess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

namespace corvane::host::testing {
namespace {

namespace fs = std::filesystem;
using namespace sdk;

// The module's object, with something done to the site while the object copies its linked files: after
// the publish has checked the site and staged the host's own files, before anything is in place.
class Meddled : public ExtensionInterface
{
public:
    // The wrapped object is held by reference and must outlive this one; the callback is moved in.
    Meddled(ExtensionInterface& inner, std::function<void()> meanwhile)
        : inner_(inner), meanwhile_(std::move(meanwhile))
    {}
    std::int32_t GetVersion() override { return inner_.GetVersion(); }
    void Draw(DrawingSurface& surface, const Rect& rect) override { inner_.Draw(surface, rect); }
    void Properties(WindowHandle parent) override { inner_.Properties(parent); }
    String GetHtml(const String& text) override { return inner_.GetHtml(text); }
    String GetHeaderHtml() override { return inner_.GetHeaderHtml(); }
    // The one method that does more than pass the call on. The callback runs before the copying
    // and again at every further call, so it has to suit the number of times a publish calls this.
    std::int32_t CopyFiles(const String& folder, const String& text) override
    {
        meanwhile_();
        return inner_.CopyFiles(folder, text);
    }
    void Move(const Rect& rect) override { inner_.Move(rect); }
    void Serialize(Archive& archive) override { inner_.Serialize(archive); }
    std::int32_t UseDIV() override { return inner_.UseDIV(); }
    void GetMinimumSize(std::int32_t& width, std::int32_t& height) override
    {
        inner_.GetMinimumSize(width, height);
    }
    String GetBkColor() override { return inner_.GetBkColor(); }
    String GetBkImage() override { return inner_.GetBkImage(); }
    String GetUniqueName() override { return inner_.GetUniqueName(); }
    void SetUniqueName(const String& name) override { inner_.SetUniqueName(name); }
    void SetSiteStructure(const String& xml) override { inner_.SetSiteStructure(xml); }
    void SetID(std::int32_t id) override { inner_.SetID(id); }
    std::int32_t IncludePngFix() override { return inner_.IncludePngFix(); }
    std::int32_t GetURLCount() override { return inner_.GetURLCount(); }
    String GetURL(std::int32_t index) override { return inner_.GetURL(index); }
    void SetURL(std::int32_t index, const String& url) override { inner_.SetURL(index, url); }
    String GetStartofPageHTML() override { return inner_.GetStartofPageHTML(); }
    std::int32_t GetAssetCount() override { return inner_.GetAssetCount(); }
    String GetAssetFileName(std::int32_t index) override { return inner_.GetAssetFileName(index); }
    void SetAssetFileName(std::int32_t index, const String& name) override
    {
        inner_.SetAssetFileName(index, name);
    }
    String GetDocumentReadyScript() override { return inner_.GetDocumentReadyScript(); }
    void IncludeResource(StringList& resources) override { inner_.IncludeResource(resources); }
    String GetTheme() override { return inner_.GetTheme(); }
    void SetPublishFolders(const StringList& folders) override { inner_.SetPublishFolders(folders); }
    void SetStyleSheet(const String& styleSheet) override { inner_.SetStyleSheet(styleSheet); }
    void SetRootFolder(const String& folder) override { inner_.SetRootFolder(folder); }
    void SetSharedFolder(const String& folder) override { inner_.SetSharedFolder(folder); }
    String GetBeginOfBodyHTML() override { return inner_.GetBeginOfBodyHTML(); }
    String GetEndOfBodyHTML() override { return inner_.GetEndOfBodyHTML(); }
    String GetCSS() override { return inner_.GetCSS(); }
    void IncludeFonts(StringList& fonts) override { inner_.IncludeFonts(fonts); }
    std::int32_t GetDisplayMode() override { return inner_.GetDisplayMode(); }
    void LoadBreakpointData(std::int32_t breakpoint, std::int32_t unused) override
    {
        inner_.LoadBreakpointData(breakpoint, unused);
    }
    String GetBreakPointCSS(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) override
    {
        return inner_.GetBreakPointCSS(a, b, c, d);
    }
    void SetFontLibraryFolder(const String& libraryFolder, const String& fontAwesomeFolder) override
    {
        inner_.SetFontLibraryFolder(libraryFolder, fontAwesomeFolder);
    }
    String GetFontLibrary() override { return inner_.GetFontLibrary(); }

private:
    ExtensionInterface& inner_;
    std::function<void()> meanwhile_;
};

// Maps each path below the folder to its text, with fixed words for links and folders. Folders
// count as entries, so an empty map means that not even a folder was made.
std::map<std::string, std::string> Contents(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        // Links are asked for first, because is_regular_file follows a link and would take one to
        // a file for the file itself.
        files[name] = entry.is_symlink()        ? "(link)"
                      : entry.is_regular_file() ? ReadText(entry.path())
                                                : std::string("(folder)");
    }
    return files;
}

// Publishes the menu of the description into site in this process, the meddling done meanwhile.
// Returns the error publishing ends with, or an empty text.
std::string PublishMeddled(const fs::path& description, const fs::path& site, std::function<void()> meanwhile,
                           const fs::path& fontAwesome = CORVANE_FONT_AWESOME)
{
    Options options;
    options.module = CORVANE_MODULE_FILE;
    options.projectJson = description;
    // Sorts linked files by their ending: Report.pdf goes to files/ and notes.txt to notes/ in the
    // site.
    options.publishFolders = std::vector<std::string>{"pdf|files", "txt|notes"};
    options.fontLibrary = CORVANE_FONT_LIBRARY;
    options.fontAwesome = fontAwesome;
    const Session session(options);
    // Has to be made after the session, whose object it refers to. The publish gets this wrapper,
    // while folders and settings still come from the session.
    Meddled object(session.Object(), std::move(meanwhile));
    try {
        PublishPage(object, site, {session.FontLibraryFolder(), session.FontAwesomeFolder()},
                    SettingsFor(session));
    } catch (const HostError& error) {
        return error.what();
    }
    return {};
}

struct Fixture
{
    // Must stay the first member: site and menu are built from it, and members are initialised in
    // the order they are declared.
    TempFolder folder;
    fs::path site = folder / "site";
    fs::path menu = folder / "menu.json";

    // A site published before, with a report and a Font Awesome style sheet of its own time.
    Fixture()
    {
        const fs::path oldFontAwesome = folder / "font-awesome-then";
        fs::create_directories(oldFontAwesome / "fonts");
        fs::create_directories(oldFontAwesome / "css");
        WriteText(oldFontAwesome / "css/font-awesome.min.css", "old style sheet");
        // The font is the real one and only the style sheet differs, so a later publish with the
        // default folder has a style sheet to replace.
        fs::copy_file(fs::path(CORVANE_FONT_AWESOME) / "fontawesome-webfont.ttf",
                      oldFontAwesome / "fonts/fontawesome-webfont.ttf");
        WriteText(folder / "Report.pdf", "old report");
        WriteText(folder / "notes.txt", "notes");
        WriteText(menu, R"({"items": [{"text": "Report", "url": "file://)" +
                            (folder / "Report.pdf").string() + R"("}, {"text": "Notes", "url": "file://)" +
                            (folder / "notes.txt").string() + R"("}]})");
        // Links the report alone, while menu.json links the notes as well. The publish under test
        // therefore replaces files/Report.pdf and has to make the notes folder anew.
        WriteText(folder / "old.json", R"({"items": [{"text": "Report", "url": "file://)" +
                                           (folder / "Report.pdf").string() + R"("}]})");
        // Nothing is meddled with here. A failure is recorded but does not stop the test that
        // builds the fixture.
        EXPECT_EQ(PublishMeddled(
                      folder / "old.json", site, [] {}, oldFontAwesome / "fonts"),
                  "");
        // Changed only after the first publish, so the site holds "old report" and the next
        // publish brings "new report". Without this the tests could not tell a restored file from
        // a replaced one.
        WriteText(folder / "Report.pdf", "new report");
    }
};

// A site folder swapped for a link while publishing: the link's target gets nothing, not even a folder,
// and the folder published into before stays as it was.
TEST(StagedSite, ADestinationSwappedForALinkGetsNothing)
{
    Fixture f;
    const std::map<std::string, std::string> before = Contents(f.site);
    const fs::path elsewhere = f.folder / "elsewhere";
    fs::create_directories(elsewhere);
    const std::string error = PublishMeddled(f.menu, f.site, [&] {
        // The folder keeps its contents under the new name, and the site's path now leads through
        // the link to elsewhere. Files written by that path would land there.
        fs::rename(f.site, f.folder / "moved");
        fs::create_directory_symlink(elsewhere, f.site);
    });
    EXPECT_EQ(error, f.site.string() + ": cannot publish: the folder was moved or replaced while publishing");
    EXPECT_EQ(Contents(elsewhere), (std::map<std::string, std::string>{}));
    // The old folder has to be looked up under its new name. The maps hold every path, so a
    // temporary file left behind fails this as much as a changed file does.
    EXPECT_TRUE(Contents(f.folder / "moved") == before) << "the folder published into before changed";
}

// A staged file that cannot take its place fails the publish, and what was moved in before it is taken
// back: the old files return, new ones and the folders made for them go, no temporary file stays.
TEST(StagedSite, AFileThatCannotTakeItsPlaceLeavesTheSiteAsItWas)
{
    Fixture f;
    // Read before the publish under test, to compare with the record found after it.
    const std::string record = ReadText(f.site / ".corvane-published");
    const std::string error = PublishMeddled(f.menu, f.site, [&] {
        fs::remove(f.site / "index.html");
        // A file cannot be renamed over a folder, so the staged index.html fails at the moment it
        // is moved in, after the earlier checks have passed. The file inside shows later that the
        // folder was not cleared away to make room.
        fs::create_directories(f.site / "index.html");
        WriteText(f.site / "index.html/keep.txt", "kept");
    });
    EXPECT_EQ(error, (f.site / "index.html").string() + ": cannot publish: " +
                         (f.site / "index.html").string() + " is a folder, not a file");
    std::map<std::string, std::string> after = Contents(f.site);
    EXPECT_EQ(after["font-awesome/css/font-awesome.min.css"], "old style sheet");
    EXPECT_EQ(after["files/Report.pdf"], "old report");
    // Uses count because operator[] would add the missing name to the map. The lookups above rely
    // on the opposite: a file that is gone reads as an empty text and fails the comparison.
    EXPECT_EQ(after.count("notes"), 0u);
    EXPECT_EQ(after[".corvane-published"], record) << "the record of the publish before";
    // The record's own name contains ".corvane", the mark the loop looks for in leftover files at
    // any depth, so it has to be taken out first.
    after.erase(".corvane-published");
    for (const auto& [name, content] : after) {
        EXPECT_EQ(name.find(".corvane"), std::string::npos) << name;
    }
    EXPECT_EQ(after["index.html/keep.txt"], "kept");
}

} // namespace
} // namespace corvane::host::testing

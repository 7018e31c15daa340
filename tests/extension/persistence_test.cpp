/*
 * Checks the stored form of a project byte by byte. Write and Read run the same Serialize in both
 * directions, while AppendItem and two of the tests spell out the expected bytes by hand, so a
 * mistake made alike in storing and loading still shows. kFields lists the persisted values in
 * stored order and serves both the round trip and the truncation test. A value added to Serialize
 * needs its place in MakeSavedProject, in kFields and in the spelled bytes.
 */
#include "extension/vantrelextension.h"
#include "support/archivebytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace corvane::extension {
namespace {

using sdk::Archive;
using sdk::ArchiveException;
using test::ArchiveBytes;
using test::Bytes;

Bytes Write(CVantrelExtension& object)
{
    Bytes bytes;
    Archive archive(bytes, Archive::Mode::Store);
    object.Serialize(archive);
    return bytes;
}

// The bytes are taken by value because the archive works on a variable, which also lets a test
// pass the result of Write directly. Nothing may remain at the end, or loading would have stopped
// before the end of the project.
void Read(Bytes bytes, CVantrelExtension& object)
{
    Archive archive(bytes, Archive::Mode::Load);
    object.Serialize(archive);
    EXPECT_EQ(archive.Remaining(), 0u);
}

// Writes an item's own values first, then the two-byte count of its children and each child in the
// same form, so a parent is stored before its children. The order of the five strings has to match
// the one Serialize uses.
void AppendItem(ArchiveBytes& bytes, const CMenuItem& item)
{
    bytes.Str(item.text).Str(item.url).Str(item.target).Str(item.icon).Str(item.textCopy).U32(item.color);
    bytes.Count(static_cast<std::uint16_t>(item.children.GetCount()));
    for (const CMenuItem& child : item.children)
        AppendItem(bytes, child);
}

CMenuItem Item(const std::u16string& text, sdk::Color color)
{
    CMenuItem item;
    item.text = text;
    item.url = u"https://example.com/" + text;
    item.target = u"_self";
    item.icon = u"icon " + text;
    item.textCopy = text;
    item.color = color;
    return item;
}

// A project in which every persisted value differs from a new object's.
void MakeSavedProject(CVantrelExtension& object)
{
    // Includes what simple values would miss: two levels of children, characters outside ASCII and
    // a negative hoverTransition. A value left at its default could not show that loading had set
    // it.
    object.objectId = 7;
    CMenuItem grandchild = Item(u"Deep", 0x010203);
    CMenuItem child = Item(u"Child", 0x040506);
    child.children.Append(grandchild);
    CMenuItem top = Item(u"Top", 0x070809);
    top.children.Append(Item(u"Sibling", 0x0A0B0C));
    top.children.Append(child);
    object.items.RemoveAll();
    object.items.Append(top);
    object.items.Append(Item(u"Second \u00E9\u20AC", 0x383838));
    object.fontName = u"Verdana";
    object.fontSize = 14;
    object.fontStyle = 3;
    object.textAlign = 2;
    object.position = 3;
    object.widthBasis = u"6.5";
    object.textColor = 0x112233;
    object.textHoverColor = 0x445566;
    object.backgroundColor = 0x778899;
    object.duration = 350;
    object.easing = 14;
    object.hoverTransition = -1;
    object.zIndex = u"10";
    object.breakpointData = {{u"768", u"hidden"}};
    object.iconFontName = u"Material Icons";
    object.inlineSvgIcons = 1;
}

// The persisted values in stored order, after the schema number.
struct Field
{
    const char* name;
    std::function<bool(const CVantrelExtension&, const CVantrelExtension&)> equal;
};
// Turns a member name into a Field: #member gives the text and the lambda compares that same
// member in both objects, so name and comparison cannot drift apart.
#define CORVANE_FIELD(member)                                                                                \
    {                                                                                                        \
#member, [](const auto& a, const auto& b) { return a.member == b.member; }                           \
    }
// The order matters: the truncation test takes kFields[i] to lie between ends[i] and ends[i + 1].
const std::vector<Field> kFields = {
    CORVANE_FIELD(objectId),       CORVANE_FIELD(items),           CORVANE_FIELD(fontName),
    CORVANE_FIELD(fontSize),       CORVANE_FIELD(fontStyle),       CORVANE_FIELD(textAlign),
    CORVANE_FIELD(position),       CORVANE_FIELD(widthBasis),      CORVANE_FIELD(textColor),
    CORVANE_FIELD(textHoverColor), CORVANE_FIELD(backgroundColor), CORVANE_FIELD(duration),
    CORVANE_FIELD(easing),         CORVANE_FIELD(hoverTransition), CORVANE_FIELD(zIndex),
    CORVANE_FIELD(breakpointData), CORVANE_FIELD(iconFontName),    CORVANE_FIELD(inlineSvgIcons),
};
#undef CORVANE_FIELD

TEST(PersistenceTest, NewObjectWritesTheListedBytes)
{
    // Holds what differs among the default items; url, target and textCopy are empty and there are
    // no children.
    struct DefaultItem
    {
        std::u16string text;
        std::u16string icon;
        std::uint32_t color;
    };
    const DefaultItem items[] = {
        {u"Email", u"envelope", 0xC0C0C0},      {u"Facebook", u"facebook", 0x949494},
        {u"Instagram", u"instagram", 0x808080}, {u"Twitter", u"twitter", 0x606060},
        {u"YouTube", u"youtube", 0x383838},
    };
    ArchiveBytes expected;
    expected.Int(100).Int(0).Count(5);
    for (const DefaultItem& item : items)
        expected.Str(item.text).Str(u"").Str(u"").Str(item.icon).Str(u"").U32(item.color).Count(0);
    expected.Str(u"Arial").Int(12).Int(0).Int(1).Int(0).Str(u"4.8");
    expected.U32(0xFFFFFF).U32(0xC8C8C8).U32(0x000000).Int(200).Int(5).Int(200);
    expected.Str(u"999").Count(0).Str(u"Font Awesome").Int(0);

    CVantrelExtension object;
    const Bytes bytes = Write(object);
    // Of the 24 bytes compared further down, 4 are the schema number, 4 the identifier and 2 the
    // count. Then come FF FE FF, the length 5 and ten bytes for Email, two for each character with
    // the low byte first.
    EXPECT_EQ(bytes, expected.Done());
    // The opening bytes as listed: 100, the identifier 0, five items, then "Email".
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 24),
              (Bytes{0x64, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x00, 0xFF, 0xFE,
                     0xFF, 0x05, 'E',  0x00, 'm',  0x00, 'a',  0x00, 'i',  0x00, 'l',  0x00}));
    EXPECT_EQ(Write(object), bytes); // writing changes nothing
}

TEST(PersistenceTest, ChangedProjectRoundTripsIntoANewObject)
{
    CVantrelExtension saved;
    MakeSavedProject(saved);
    saved.breakpointData[u"0"] = u"shown";

    CVantrelExtension loaded;
    // The key 768 is also in the saved project and 1024 is not, which tells replacing an entry
    // from emptying the map.
    loaded.breakpointData = {{u"768", u"old"}, {u"1024", u"kept"}};
    loaded.fontLibraryFolder = u"/srv/fonts/";
    loaded.fontAwesomeFolder = u"/usr/share/fonts-font-awesome/fonts/";
    loaded.publishFolders = {u"png|images"};
    loaded.bounds = {1, 2, 3, 4};
    loaded.currentBreakpoint = 2;
    Read(Write(saved), loaded);

    // breakpointData is compared separately below, because the loaded map still holds 1024 and so
    // differs from the saved one.
    for (const Field& field : kFields) {
        if (std::string(field.name) != "breakpointData") {
            EXPECT_TRUE(field.equal(loaded, saved)) << field.name;
        }
    }
    ASSERT_EQ(loaded.items[0].children[1].children.GetCount(), 1u);
    EXPECT_EQ(loaded.items[0].children[1].children[0].text, u"Deep");
    // Stored entries are added; one already present stays unless a stored key replaces it.
    EXPECT_EQ(loaded.breakpointData, (StringMap{{u"0", u"shown"}, {u"768", u"hidden"}, {u"1024", u"kept"}}));
    // Values from the host are not part of a project.
    EXPECT_EQ(loaded.fontLibraryFolder, u"/srv/fonts/");
    EXPECT_EQ(loaded.fontAwesomeFolder, u"/usr/share/fonts-font-awesome/fonts/");
    EXPECT_EQ(loaded.publishFolders, (StringList{u"png|images"}));
    EXPECT_EQ(loaded.bounds, (sdk::Rect{1, 2, 3, 4}));
    EXPECT_EQ(loaded.currentBreakpoint, 2);
}

TEST(PersistenceTest, SchemaNumberIsNotInterpreted)
{
    CVantrelExtension saved;
    MakeSavedProject(saved);
    const Bytes bytes = Write(saved);
    for (std::int32_t schema : {100, 0, 101, -1}) {
        SCOPED_TRACE(schema);
        Bytes changed = bytes;
        // Writes the number low byte first: 101 becomes 65 00 00 00 and -1 becomes four FF bytes.
        // The cast to unsigned comes before the shift, so the sign plays no part in it.
        for (int i = 0; i < 4; ++i)
            changed[i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(schema) >> (8 * i));
        CVantrelExtension loaded;
        Read(changed, loaded);
        EXPECT_EQ(loaded.items, saved.items);
        EXPECT_EQ(loaded.inlineSvgIcons, 1);
    }
}

// Cuts the saved project at every length short of the whole. A value that ends at or before the
// cut must be loaded, and one not yet begun must be as in a new object; the item list also has
// states in between.
TEST(PersistenceTest, TruncatedProjectThrowsAndKeepsWhatWasRead)
{
    CVantrelExtension saved;
    MakeSavedProject(saved);

    // The saved bytes spelled out, with the end of every value and of every top-level item.
    ArchiveBytes spelled;
    std::vector<std::size_t> ends; // ends[0] is the schema number, ends[i] the end of kFields[i - 1]
    std::vector<std::size_t> itemEnds;
    // Notes the current size as the end of the value just spelled, so it has to be called once
    // after each one, the schema number included.
    auto mark = [&] { ends.push_back(spelled.Size()); };
    spelled.Int(100);
    mark();
    spelled.Int(saved.objectId);
    mark();
    spelled.Count(static_cast<std::uint16_t>(saved.items.GetCount()));
    for (const CMenuItem& item : saved.items) {
        AppendItem(spelled, item);
        itemEnds.push_back(spelled.Size());
    }
    mark();
    spelled.Str(saved.fontName);
    mark();
    for (std::int32_t value : {saved.fontSize, saved.fontStyle, saved.textAlign, saved.position}) {
        spelled.Int(value);
        mark();
    }
    spelled.Str(saved.widthBasis);
    mark();
    for (std::uint32_t value : {saved.textColor, saved.textHoverColor, saved.backgroundColor}) {
        spelled.U32(value);
        mark();
    }
    for (std::int32_t value : {saved.duration, saved.easing, saved.hoverTransition}) {
        spelled.Int(value);
        mark();
    }
    spelled.Str(saved.zIndex);
    mark();
    spelled.Count(1).Str(u"768").Str(u"hidden");
    mark();
    spelled.Str(saved.iconFontName);
    mark();
    spelled.Int(saved.inlineSvgIcons);
    mark();
    const Bytes bytes = Write(saved);
    // The offsets apply to the real bytes only if both sequences agree, and the loop reads ends[i
    // + 1] up to the last field, so the test must stop here if either check fails.
    ASSERT_EQ(bytes, spelled.Done());
    ASSERT_EQ(ends.size(), kFields.size() + 1);

    for (std::size_t length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        CVantrelExtension loaded;
        CVantrelExtension untouched;
        untouched.items.RemoveAll(); // reading empties the list before anything else
        Bytes prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        Archive archive(prefix, Archive::Mode::Load);
        EXPECT_THROW(loaded.Serialize(archive), ArchiveException);

        for (std::size_t i = 0; i < kFields.size(); ++i) {
            const Field& field = kFields[i];
            const std::size_t start = ends[i];
            const std::size_t end = ends[i + 1];
            if (end <= length) {
                EXPECT_TRUE(field.equal(loaded, saved)) << field.name << " should be read";
            } else if (start + 2 <= length && &field == &kFields[1]) {
                // Inside the item list: the count is in (unless the bytes left cannot hold that many
                // items, eleven bytes at least each), and so is every item read completely.
                const bool countFits = length - (start + 2) >= 11 * saved.items.GetCount();
                // The list starts at offset 8, after two four-byte numbers, and its count takes
                // bytes 8 and 9. From length 10 the count can be read, but two items need at least
                // 22 bytes more, so the list is empty up to length 31 and has two entries from 32.
                ASSERT_EQ(loaded.items.GetCount(), countFits ? saved.items.GetCount() : 0u);
                for (std::size_t k = 0; k < itemEnds.size() && itemEnds[k] <= length; ++k)
                    EXPECT_EQ(loaded.items[k], saved.items[k]) << "item " << k;
            } else if (start >= length || std::string(field.name) != "breakpointData") {
                // A value cut in the middle also ends up here and must still have its default. For
                // breakpointData this holds only when the cut comes before its first byte.
                EXPECT_TRUE(field.equal(loaded, untouched)) << field.name << " should be untouched";
            }
        }
    }
}

} // namespace
} // namespace corvane::extension

/*
 * Pins down the archive's binary format byte by byte and checks that the reader takes it back.
 * Written collects what a callback stores, and the tests compare those bytes with literal ones
 * before loading them through a second archive. Strings come in a Unicode form that is written and
 * read, and in an 8-bit form that is only read here. The last tests feed short or impossible data
 * and check which cause the exception reports.
 */
#include "sdk/archive.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace corvane::sdk {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Cause = ArchiveException::Cause;

// Runs the callback on a storing archive over an empty vector, so the result holds just what the
// callback wrote.
Bytes Written(const std::function<void(Archive&)>& write)
{
    Bytes bytes;
    Archive archive(bytes, Archive::Mode::Store);
    write(archive);
    return bytes;
}

// Takes the head by value and extends that copy, so the caller's bytes stay as they were.
Bytes Concat(Bytes head, const Bytes& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// --- Integers and counts: exact bytes and the way back ---

TEST(ArchiveTest, IntegersAreLittleEndian)
{
    // The two values show the byte order and the sign: 0xC0C0C0 ends in a zero byte, and -2 is FE
    // FF FF FF.
    const Bytes bytes = Written([](Archive& a) {
        a.WriteUInt32(0xC0C0C0);
        a.WriteInt32(-2);
    });
    EXPECT_EQ(bytes, (Bytes{0xC0, 0xC0, 0xC0, 0x00, 0xFE, 0xFF, 0xFF, 0xFF}));

    // A byte and a 16-bit value, as the string and count forms hold them, ahead of the two.
    Bytes copy = Concat({0xAB, 0x34, 0x12}, bytes);
    // The values have to be read in the order they were stored, since nothing in the bytes tells
    // one type from another.
    Archive in(copy, Archive::Mode::Load);
    EXPECT_TRUE(in.IsLoading());
    EXPECT_EQ(in.ReadByte(), 0xAB);
    EXPECT_EQ(in.ReadUInt16(), 0x1234);
    EXPECT_EQ(in.ReadUInt32(), 0xC0C0C0u);
    EXPECT_EQ(in.ReadInt32(), -2);
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST(ArchiveTest, CountForms)
{
    struct Case
    {
        std::size_t count;
        Bytes bytes;
    };
    // A count up to 0xFFFE takes two bytes. 0xFFFF is the sign that a 32-bit count follows, so the
    // count 0xFFFF itself already needs the long form. 70000 is 0x11170, stored as 70 11 01 00
    // after that sign.
    const Case cases[] = {
        {0, {0x00, 0x00}},
        {5, {0x05, 0x00}},
        {0xFFFE, {0xFE, 0xFF}},
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        Bytes bytes = Written([&](Archive& a) { a.WriteCount(c.count); });
        EXPECT_EQ(bytes, c.bytes);
        // The size predicted for a count must match what is written, or space reserved from it
        // would be wrong.
        EXPECT_EQ(Archive::StoredCountSize(c.count), c.bytes.size());
        Archive in(bytes, Archive::Mode::Load);
        EXPECT_EQ(in.ReadCount(), c.count);
    }
}

// --- Strings ---

TEST(ArchiveTest, UnicodeStringLengthForms)
{
    struct Case
    {
        const char* name;
        std::size_t length;
        Bytes header;
    };
    // FF FE FF marks a Unicode string and the length follows in one byte. FF in that place leads
    // to a 16-bit length, and FF FF there leads to a 32-bit one. The 16-bit form ends at 0xFFFD
    // and not at 0xFFFE as for counts, because FF followed by 0xFFFE is the Unicode marker itself.
    const Case cases[] = {
        {"empty", 0, {0xFF, 0xFE, 0xFF, 0x00}},
        {"longest one-byte length", 254, {0xFF, 0xFE, 0xFF, 0xFE}},
        {"shortest 16-bit length", 255, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00}},
        {"300 code units", 300, {0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01}},
        {"longest 16-bit length", 0xFFFD, {0xFF, 0xFE, 0xFF, 0xFF, 0xFD, 0xFF}},
        {"shortest 32-bit length", 0xFFFE, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        String text(c.length, u'x');
        for (std::size_t i = 0; i < text.size(); i += 7)
            text[i] = static_cast<char16_t>(0x0100 + i); // both bytes of a unit matter
        Bytes bytes = Written([&](Archive& a) { a.WriteString(text); });
        // Each code unit takes two bytes, so 300 units behind a 6-byte header make 606 bytes.
        ASSERT_EQ(bytes.size(), c.header.size() + 2 * c.length);
        EXPECT_EQ(Archive::StoredSize(text), bytes.size());
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + c.header.size()), c.header);

        Archive in(bytes, Archive::Mode::Load);
        EXPECT_EQ(in.ReadString(), text);
        EXPECT_EQ(in.Remaining(), 0u);
    }
}

TEST(ArchiveTest, ReservedRoomTakesTheBytesWithoutMovingThem)
{
    // One byte is there already, to show that a storing archive appends and leaves earlier content
    // alone.
    Bytes bytes{0x01};
    Archive archive(bytes, Archive::Mode::Store);
    const String text(100000, u'\u0102');
    // Makes room for the string and the 4-byte integer after it, which is all that is written
    // below.
    archive.Reserve(Archive::StoredSize(text) + 4);
    // Taken after the reservation, which may move the buffer itself. The same address after the
    // writes shows that they did not move it again.
    const std::uint8_t* room = bytes.data();
    archive.WriteString(text);
    archive.WriteUInt32(7);
    EXPECT_EQ(bytes.data(), room);
    ASSERT_EQ(bytes.size(), 1 + Archive::StoredSize(text) + 4);
    EXPECT_EQ(bytes[0], 0x01);
    // The first byte and the 10-byte string header fill positions 0 to 10, so the first unit,
    // 0x0102, starts at 11 with its low byte.
    EXPECT_EQ(bytes[11], 0x02);
    EXPECT_EQ(bytes[12], 0x01);

    // Loading reserves nothing and reads on as before.
    Archive in(bytes, Archive::Mode::Load);
    // A loading archive must not grow the vector, as the added bytes would look like data still to
    // be read.
    in.Reserve(1000);
    EXPECT_EQ(bytes.size(), 1 + Archive::StoredSize(text) + 4);
    EXPECT_EQ(in.ReadByte(), 0x01);
    EXPECT_EQ(in.ReadString(), text);
}

TEST(ArchiveTest, CodeUnitsFollowTheLengthUnchanged)
{
    // Three characters but four code units, because the last one lies outside the 16-bit range and
    // is stored as the pair D83D DE00. The length byte counts units, hence 04.
    const String text = u"E\u20AC\U0001F600";
    Bytes bytes = Written([&](Archive& a) { a.WriteString(text); });
    EXPECT_EQ(bytes, (Bytes{0xFF, 0xFE, 0xFF, 0x04, 'E', 0x00, 0xAC, 0x20, 0x3D, 0xD8, 0x00, 0xDE}));
}

TEST(ArchiveTest, ReadsEightBitStringsAsUtf16)
{
    struct Case
    {
        const char* name;
        Bytes bytes;
        String expected;
    };
    Bytes long16 = {0xFF, 0x2C, 0x01};
    // Fills up to 303 bytes: the FF and the 16-bit length 0x012C = 300, then that many letters.
    long16.resize(3 + 300, 'a');
    // The bytes are widened as Windows-1252, so 80 becomes U+20AC and not U+0080. 81 has no
    // character in that code page and keeps its value as U+0081.
    const Case cases[] = {
        {"empty", {0x00}, u""},
        {"ascii", {0x05, 'E', 'm', 'a', 'i', 'l'}, u"Email"},
        {"latin-1 range", {0x02, 0xE9, 0xFF}, u"\u00E9\u00FF"},
        {"1252 range", {0x04, 0x80, 0x8A, 0x9F, 0x81}, u"\u20AC\u0160\u0178\u0081"},
        {"16-bit length", long16, String(300, u'a')},
        {"32-bit length", {0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00, 'o', 'k'}, u"ok"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A value after the string shows that reading stopped at the string's end.
        Bytes bytes = Concat(c.bytes, {0x2A, 0x00, 0x00, 0x00});
        Archive in(bytes, Archive::Mode::Load);
        EXPECT_EQ(in.ReadString(), c.expected);
        EXPECT_EQ(in.ReadInt32(), 42);
    }
}

// --- Maps ---

TEST(ArchiveTest, MapRoundTripMergesIntoExistingEntries)
{
    const StringMap stored = {{u"0", u"alpha"}, {u"768", u"beta"}};
    Bytes bytes = Written([&](Archive& a) { a.WriteStringMap(stored); });
    // Two bytes of count, four strings with a 4-byte header each and 13 code units of two bytes: 2
    // + 16 + 26 = 44.
    ASSERT_EQ(bytes.size(), 2u + 4 * 4 + 2 * (1 + 5 + 3 + 4));

    StringMap map = {{u"0", u"old"}, {u"1024", u"kept"}};
    Archive in(bytes, Archive::Mode::Load);
    in.ReadStringMap(map);
    // Reading overwrites the key both maps have, adds the new one and keeps the entry that only
    // the target had. A caller who wants just the stored entries has to start with an empty map.
    EXPECT_EQ(map, (StringMap{{u"0", u"alpha"}, {u"768", u"beta"}, {u"1024", u"kept"}}));
}

TEST(ArchiveTest, MapKeyReadTwiceKeepsTheLaterValue)
{
    // The count says two pairs and both use the key k, so the map ends up with fewer entries than
    // the count. The strings use the 8-bit form, each with a single length byte.
    Bytes bytes = {0x02, 0x00, 0x01, 'k', 0x01, '1', 0x01, 'k', 0x01, '2'};
    StringMap map;
    Archive in(bytes, Archive::Mode::Load);
    in.ReadStringMap(map);
    EXPECT_EQ(map, (StringMap{{u"k", u"2"}}));
}

// --- Damaged and short data ---

TEST(ArchiveTest, RefusesDataThatCannotBeWhatItClaims)
{
    struct Case
    {
        const char* name;
        Bytes bytes;
        std::function<void(Archive&)> read;
        Cause cause;
    };
    auto readString = [](Archive& a) { a.ReadString(); };
    auto readMap = [](Archive& a) {
        StringMap map;
        a.ReadStringMap(map);
    };
    // BadData means that a count or length was read in full but asks for more than is left: two
    // units need four bytes where only three follow. EndOfFile means that the data stopped inside
    // a number or before one. In "map value cut off" the two bytes after the count could hold a
    // pair of empty strings, so the count passes and the value's missing length byte is what
    // fails.
    const Case cases[] = {
        {"8-bit header claiming 4 G characters",
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         readString,
         Cause::BadData},
        {"Unicode header claiming 4 G code units",
         {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         readString,
         Cause::BadData},
        {"Unicode length one unit beyond the data",
         {0xFF, 0xFE, 0xFF, 0x02, 'a', 0x00, 'b'},
         readString,
         Cause::BadData},
        {"16-bit Unicode length beyond the data",
         {0xFF, 0xFE, 0xFF, 0xFF, 0x00, 0x01, 'a', 0x00},
         readString,
         Cause::BadData},
        {"marker repeated where a length belongs",
         {0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00},
         readString,
         Cause::BadData},
        {"8-bit length beyond the data", {0x03, 'a', 'b'}, readString, Cause::BadData},
        {"map count beyond the data",
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00},
         readMap,
         Cause::BadData},
        {"map value cut off", {0x01, 0x00, 0x01, 'k'}, readMap, Cause::EndOfFile},
        {"string length cut off", {0xFF, 0xFE}, readString, Cause::EndOfFile},
        {"integer cut off", {0x01, 0x02, 0x03}, [](Archive& a) { a.ReadInt32(); }, Cause::EndOfFile},
        {"32-bit count cut off", {0xFF, 0xFF, 0x01}, [](Archive& a) { a.ReadCount(); }, Cause::EndOfFile},
        {"empty archive", {}, [](Archive& a) { a.ReadByte(); }, Cause::EndOfFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The archive works on a vector it can modify, so each constant case is copied first.
        Bytes bytes = c.bytes;
        Archive in(bytes, Archive::Mode::Load);
        // BadData rather than EndOfFile shows the length was judged before any character was
        // read, so nothing was allocated for it.
        try {
            c.read(in);
            ADD_FAILURE() << "no exception";
        } catch (const ArchiveException& e) {
            EXPECT_EQ(e.GetCause(), c.cause);
        }
    }
}

TEST(ArchiveTest, CheckCountComparesWithoutOverflow)
{
    // Only the number of bytes left matters here; their content is not read. Two items of 11 bytes
    // fit the 22 exactly, while three would need 33.
    Bytes bytes(22);
    Archive in(bytes, Archive::Mode::Load);
    EXPECT_NO_THROW(in.CheckCount(2, 11));
    // A count of zero needs no data, so it passes whatever the item size is.
    EXPECT_NO_THROW(in.CheckCount(0, 11));
    EXPECT_THROW(in.CheckCount(3, 11), ArchiveException);
    EXPECT_THROW(in.CheckCount(SIZE_MAX / 4, 8), ArchiveException); // count * size wraps to a small value
}

} // namespace
} // namespace corvane::sdk

/*
 * Checks how menu item trees are stored, read back, copied, resized and refused when their data is
 * damaged. Small trees come from MakeItem and ThreeLevelTree and pass through Write and Read, and
 * the outcome is compared with bytes spelled out by hand, with the source tree or with what the
 * generic codec produces. Chains nested to the limit or beyond it are built directly as bytes by
 * DeepChain and handled on a thread with a small stack. The tests share no state, so they can run
 * in any order.
 */
#include "model/menuitem.h"
#include "support/archivebytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <pthread.h>
#include <string>
#include <vector>

namespace corvane::model {
namespace {

using sdk::Archive;
using sdk::ArchiveException;
using sdk::String;
using test::ArchiveBytes;
using test::Bytes;

// The value is a non-const reference because one Serialize serves both storing and loading. The
// bytes are returned while the archive still exists, so this relies on each write reaching the
// vector at once.
template <typename T> Bytes Write(T& value)
{
    Bytes bytes;
    Archive archive(bytes, Archive::Mode::Store);
    value.Serialize(archive);
    return bytes;
}

// Takes the bytes by value so that a temporary from Write or from the builder can be passed. The
// check for leftover bytes catches a reader that stops early even when the value looks right.
template <typename T> void Read(Bytes bytes, T& value)
{
    Archive archive(bytes, Archive::Mode::Load);
    value.Serialize(archive);
    EXPECT_EQ(archive.Remaining(), 0u);
}

// Gives each field a different text derived from the tag, so that two swapped fields show up in a
// comparison. The colour depends only on the tag's length: "1.2.1" has five characters and gives
// 0x102035.
template <typename Item> Item MakeItem(const std::u16string& tag)
{
    Item item;
    item.text = u"text " + tag;
    item.url = u"https://example.com/" + tag;
    item.target = u"_blank";
    item.icon = u"icon-" + tag;
    item.textCopy = u"copy " + tag;
    // Menu bar items have no colour, so the assignment is compiled only for item types that have
    // the member.
    if constexpr (requires { item.color; })
        item.color = 0x102030 + static_cast<sdk::Color>(tag.size());
    return item;
}

// Two top-level items; the first has two children, one of which has a child of its own.
template <typename List> List ThreeLevelTree()
{
    using Item = std::decay_t<decltype(std::declval<List&>()[0])>;
    // The tree is built from the bottom up, so each sub-tree is complete before it is appended to
    // its parent. Item 1.2.1 ends up at list[0].children[1].children[0], the path the tests look
    // up later.
    Item grandchild = MakeItem<Item>(u"1.2.1");
    Item child = MakeItem<Item>(u"1.2");
    child.children.Append(grandchild);
    Item first = MakeItem<Item>(u"1");
    first.children.Append(MakeItem<Item>(u"1.1"));
    first.children.Append(child);
    List list;
    list.Append(first);
    list.Append(MakeItem<Item>(u"2"));
    return list;
}

// A single chain of items, each the only child of the one above: the top-level count, then per
// level five empty texts, the colour and the child count.
Bytes DeepChain(int depth)
{
    // For depth 2 this gives count 1, an item with child count 1, then an item with child count 0.
    // The bytes are made in a loop, so even a chain of 100000 levels needs no deep stack to build.
    ArchiveBytes builder;
    builder.Count(1);
    for (int level = 1; level <= depth; ++level)
        builder.EmptyTexts().U32(0x0000FF).Count(level < depth ? 1 : 0);
    return builder.Done();
}

// Follows the first child of each level in a loop and not by recursion, so measuring the deepest
// chain adds nothing to the stack the tests want to keep small. An empty list has depth 0.
int Depth(const MenuItemList& list)
{
    int depth = 0;
    for (const MenuItemList* level = &list; !level->IsEmpty(); level = &(*level)[0].children)
        ++depth;
    return depth;
}

// Runs work on a thread with a small stack, as a host with a 1 MB main stack would.
void RunOnSmallStack(const std::function<void()>& work)
{
#if defined(__SANITIZE_ADDRESS__)
    constexpr std::size_t kStack = 8u << 20; // sanitizer frames are several times larger
#else
    constexpr std::size_t kStack = 1u << 20;
#endif
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, kStack);
    pthread_t thread;
    // A thread's start function is a plain function pointer, so this lambda captures nothing and
    // receives the work through its argument. An exception cannot pass from the new thread to the
    // caller, so work has to catch those it expects.
    auto body = [](void* argument) -> void* {
        (*static_cast<const std::function<void()>*>(argument))();
        return nullptr;
    };
    // Passing the address of work is enough because the join below keeps the caller waiting until
    // the thread is done. If no thread can be started, the assertion leaves this function and work
    // never runs, so callers start their result flags at values that fail or show nothing.
    ASSERT_EQ(pthread_create(&thread, &attributes, body, const_cast<std::function<void()>*>(&work)), 0);
    // After the join, everything work wrote to the caller's captured variables can be read without
    // further locking.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

// --- Layout ---

TEST(MenuItemTest, DefaultItemsSerializeToEmptyTextsAndRed)
{
    CMenuItem item;
    // The default colour 0x0000FF is stored low byte first, as FF 00 00 00. The bar item below has
    // no such four bytes between its texts and its child count.
    EXPECT_EQ(Write(item), ArchiveBytes().EmptyTexts().Raw({0xFF, 0x00, 0x00, 0x00}).Count(0).Done());
    CMenuBarItem barItem;
    EXPECT_EQ(Write(barItem), ArchiveBytes().EmptyTexts().Count(0).Done());
}

TEST(MenuItemTest, ChildrenFollowTheirParentsFields)
{
    CMenuItem item;
    item.text = u"A";
    item.color = 0x383838;
    CMenuItem child;
    child.icon = u"bars";
    item.children.Append(child);
    // The five texts come in the order text, url, target, icon, textCopy, then the colour and the
    // child count, and only then the child as a whole record. That puts "A" first in the parent
    // and "bars" fourth in the child.
    const Bytes expected = ArchiveBytes()
                               .Str(u"A")
                               .Str(u"")
                               .Str(u"")
                               .Str(u"")
                               .Str(u"")
                               .U32(0x383838)
                               .Count(1)
                               .Str(u"")
                               .Str(u"")
                               .Str(u"")
                               .Str(u"bars")
                               .Str(u"")
                               .U32(0x0000FF)
                               .Count(0)
                               .Done();
    EXPECT_EQ(Write(item), expected);

    CMenuBarItem barItem;
    barItem.url = u"u";
    barItem.children.Append(CMenuBarItem{});
    EXPECT_EQ(
        Write(barItem),
        ArchiveBytes().Str(u"").Str(u"u").Str(u"").Str(u"").Str(u"").Count(1).EmptyTexts().Count(0).Done());
}

// An item's own fields are stored in one piece; each text still takes its own length form.
TEST(MenuItemTest, TextsOfEveryLengthFormInOneItem)
{
    // The lengths are picked so that 254 still fits the one-byte form, 300 needs the 16-bit form
    // and 0xFFFE the 32-bit form.
    CMenuItem item;
    item.text = String(254, u'\u00E9');
    item.url = String(300, u'a');
    item.target = String(0xFFFE, u'\u2013');
    item.icon = u"x";
    item.color = 0x00123456;
    ArchiveBytes expected;
    // Appends the code units low byte first. It is written out here so that the expected bytes do
    // not come from the code under test.
    const auto units = [&expected](const String& text) {
        for (char16_t unit : text)
            expected.Raw({static_cast<std::uint8_t>(unit), static_cast<std::uint8_t>(unit >> 8)});
    };
    expected.Raw({0xFF, 0xFE, 0xFF, 0xFE});
    units(item.text);
    expected.Raw({0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01});
    units(item.url);
    // 0xFFFD is the largest length the 16-bit form takes, so 0xFFFE is written after the two
    // escapes FF and FF FF as the four bytes FE FF 00 00.
    expected.Raw({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00});
    units(item.target);
    expected.Str(u"x").Str(u"").U32(0x00123456).Count(0);

    EXPECT_EQ(item.StoredSize(), expected.Size());
    EXPECT_EQ(Write(item), expected.Done());
    CMenuItem back;
    Read(Write(item), back);
    EXPECT_EQ(back, item);
}

// --- Round trips ---

template <typename List> class ItemListRoundTrip : public ::testing::Test
{
};
using ListTypes = ::testing::Types<MenuItemList, MenuBarItemList>;
// Runs each test below once for menu items and once for menu bar items, whose records differ by
// the colour.
TYPED_TEST_SUITE(ItemListRoundTrip, ListTypes);

TYPED_TEST(ItemListRoundTrip, ThreeLevelTreeReplacesWhatTheListHeld)
{
    TypeParam source = ThreeLevelTree<TypeParam>();
    // The target holds more items, with sub-trees of their own, that reading must replace or drop.
    TypeParam target = ThreeLevelTree<TypeParam>();
    // The target now has three items against two in the source, and its second item has children
    // where the source's second has none. Reading therefore has to drop a whole item as well as a
    // sub-tree inside an item that stays.
    target[1] = target[0];
    target[0].children[1].text = u"stale";
    target.Append(target[0]);

    // StoredSize is calculated without writing, so it has to agree with the number of bytes that
    // Write really produces.
    EXPECT_EQ(source.StoredSize(), Write(source).size());
    Read(Write(source), target);
    EXPECT_EQ(target, source);
    EXPECT_EQ(target[0].children[1].children[0].text, u"text 1.2.1");
}

TYPED_TEST(ItemListRoundTrip, StoredCountZeroEmptiesTheList)
{
    TypeParam list = ThreeLevelTree<TypeParam>();
    // A count below 0xFFFF takes two bytes, so these two zero bytes are a complete list without
    // items.
    Read(Bytes{0x00, 0x00}, list);
    EXPECT_TRUE(list.IsEmpty());
}

// A record with nothing but the table's item fields, stored by the codec's own walk of them.
struct PlainItem
{
    using ItemChildren = std::vector<PlainItem>;
    CORVANE_ITEM_FIELD_MEMBERS
};

PlainItem Plain(const CMenuItem& item)
{
    // The fields are filled by position, so this line depends on the member order that the macro
    // gives PlainItem. The children start empty and are added by recursion, which is fine for the
    // three levels used here.
    PlainItem plain{item.text, item.url, item.target, item.icon, item.textCopy, item.color, {}};
    for (const CMenuItem& child : item.children)
        plain.children.push_back(Plain(child));
    return plain;
}

// The list's own form, which stores an item with one growth of the buffer, is the codec's layout to the
// byte: the host reads and writes projects by the codec alone.
TEST(MenuItemTest, OwnFormIsTheCodecsLayout)
{
    using Codec = sdk::persisted::Codec<sdk::persisted::Encoding::ItemList>;
    MenuItemList list = ThreeLevelTree<MenuItemList>();
    // 300 units need the 16-bit length form and 0x10000 units the 32-bit one, so both writers are
    // compared on the long forms as well as on the short texts of the tree.
    list[1].text = String(300, u'x');
    list[1].url = String(0x10000, u'y');
    std::vector<PlainItem> plain;
    for (const CMenuItem& item : list)
        plain.push_back(Plain(item));

    Bytes generic;
    Archive archive(generic, Archive::Mode::Store);
    Codec::Write(archive, plain);
    // Equal bytes cover both directions: what the list stores the codec can read, and the other
    // way round.
    EXPECT_EQ(Write(list), generic);
    EXPECT_EQ(Codec::StoredSize(plain), generic.size());

    std::vector<PlainItem> back;
    Archive reading(generic, Archive::Mode::Load);
    Codec::Read(reading, back);
    EXPECT_EQ(reading.Remaining(), 0u);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].children[1].children[0].text, u"text 1.2.1");
    EXPECT_EQ(back[1].url.size(), 0x10000u);
}

// The codec refuses what the list refuses: one level more than kMaxItemDepth.
TEST(MenuItemTest, CodecRefusesTheSameNesting)
{
    using Codec = sdk::persisted::Codec<sdk::persisted::Encoding::ItemList>;
    // The limit itself must pass and one level more must fail, which pins the boundary from both
    // sides.
    for (const auto& [depth, refused] : {std::pair(kMaxItemDepth, false), {kMaxItemDepth + 1, true}}) {
        SCOPED_TRACE(depth);
        bool threw = false;
        RunOnSmallStack([&] {
            Bytes bytes = DeepChain(depth);
            // Declared inside the work, so the nested vectors are also destroyed on the small
            // stack, whether the read succeeded or was cut short.
            std::vector<PlainItem> items;
            Archive archive(bytes, Archive::Mode::Load);
            try {
                Codec::Read(archive, items);
            } catch (const ArchiveException& e) {
                // Only BadData counts as a refusal. An archive exception with another cause leaves
                // the flag false and fails the deeper case.
                threw = e.GetCause() == ArchiveException::Cause::BadData;
            }
        });
        EXPECT_EQ(threw, refused);
    }
}

// --- Copies and resizing ---

TEST(MenuItemTest, AssignmentIsADeepCopy)
{
    CMenuItem source = MakeItem<CMenuItem>(u"src");
    source.children.Append(MakeItem<CMenuItem>(u"a"));
    source.children.Append(MakeItem<CMenuItem>(u"b"));
    source.children[1].children.Append(MakeItem<CMenuItem>(u"b.1"));
    const CMenuItem original = source;

    CMenuItem target;
    // Five children against the source's two make the assignment get rid of three, not just
    // overwrite what is there.
    target.children.Resize(5);
    target = source;
    ASSERT_EQ(target.children.GetCount(), 2u);
    EXPECT_EQ(target, source);

    // The edits touch a grandchild, the child list and the item's own colour. If any level were
    // shared between the two trees, the source would no longer equal its snapshot.
    target.children[1].children[0].text = u"edited";
    target.children.Append(CMenuItem{});
    target.color = 0;
    EXPECT_EQ(source, original);
}

TEST(MenuItemTest, AssignmentFromItselfOrItsOwnSubTree)
{
    CMenuItem item = MakeItem<CMenuItem>(u"top");
    item.children.Append(MakeItem<CMenuItem>(u"child"));
    item.children[0].children.Append(MakeItem<CMenuItem>(u"grandchild"));
    const CMenuItem original = item;

    CMenuItem& self = item; // spelled through a reference to keep -Wself-assign quiet
    item = self;
    EXPECT_EQ(item, original);

    // The source lives inside the item being assigned to. Dropping the old children before the new
    // value has been taken from them would destroy the source halfway, so the result is compared
    // with a snapshot made earlier.
    item = item.children[0];
    EXPECT_EQ(item, original.children[0]);

    MenuItemList list;
    list.Append(original);
    // The same hazard for a list: the list assigned from belongs to an item that the assignment
    // removes.
    list = list[0].children;
    EXPECT_EQ(list, original.children);
}

TEST(MenuItemTest, ResizeDestroysSurplusAndAddsDefaults)
{
    MenuItemList list;
    for (int i = 0; i < 5; ++i) {
        // The tags run from "0" to "4", so each item can be told apart and a resize that keeps the
        // wrong ones is noticed.
        list.Append(MakeItem<CMenuItem>(std::u16string(1, u'0' + i)));
        list[i].children.Append(MakeItem<CMenuItem>(u"sub"));
    }
    const CMenuItem second = list[1];

    list.Resize(2);
    ASSERT_EQ(list.GetCount(), 2u);
    EXPECT_EQ(list[1], second);

    // Growing again covers the places that items 2 and 3 held before. They must come back as fresh
    // default items, without their old texts or children.
    list.Resize(4);
    ASSERT_EQ(list.GetCount(), 4u);
    EXPECT_EQ(list[1], second);
    for (std::size_t i = 2; i < 4; ++i) {
        EXPECT_EQ(list[i], CMenuItem{});
        EXPECT_EQ(list[i].color, 0x0000FFu);
        EXPECT_TRUE(list[i].children.IsEmpty());
    }
}

// --- Damaged data ---

TEST(MenuItemTest, CountsTheDataCannotHoldAreRefused)
{
    struct Case
    {
        const char* name;
        Bytes bytes;
    };
    // A stored item takes at least 11 bytes. Two items with empty Unicode texts take 2 * 26 = 52
    // bytes, fewer than the 66 that six would need at the least, so the second case can be refused
    // from its count alone.
    const Case cases[] = {
        {"32-bit count of 4 G items",
         ArchiveBytes().Raw({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}).EmptyTexts().Done()},
        {"six items, data for two",
         ArchiveBytes().Count(6).EmptyTexts().U32(0).Count(0).EmptyTexts().U32(0).Count(0).Done()},
        {"child count beyond the data", ArchiveBytes().Count(1).EmptyTexts().U32(0).Count(0xFFFE).Done()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuItemList list;
        Bytes bytes = c.bytes;
        Archive archive(bytes, Archive::Mode::Load);
        try {
            list.Serialize(archive);
            ADD_FAILURE() << "no exception";
        } catch (const ArchiveException& e) {
            EXPECT_EQ(e.GetCause(), ArchiveException::Cause::BadData);
        }
        // In the last case the top-level count is fine and only the child count is wrong, so the
        // one item read before the refusal may remain.
        EXPECT_LE(list.GetCount(), 1u);
    }
}

TEST(MenuItemTest, SmallestStoredItemsAreAccepted)
{
    // Items whose texts are empty 8-bit strings (one byte each) are as short as stored items get;
    // the count check must not refuse them.
    const Bytes item = {0x00, 0x00, 0x00, 0x00, 0x00, 0x38, 0x38, 0x38, 0x00, 0x00, 0x00};
    // Five one-byte texts and a two-byte child count make 7 bytes. The menu item above has four
    // colour bytes more, which makes 11.
    const Bytes barItem = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};

    MenuItemList list;
    // Three items of 11 bytes fill the 33 bytes after the count exactly, so a check that assumed
    // even one byte more per item would refuse them.
    Read(ArchiveBytes().Count(3).Raw(item).Raw(item).Raw(item).Done(), list);
    ASSERT_EQ(list.GetCount(), 3u);
    EXPECT_EQ(list[2].color, 0x383838u);

    MenuBarItemList barList;
    Read(ArchiveBytes().Count(2).Raw(barItem).Raw(barItem).Done(), barList);
    EXPECT_EQ(barList.GetCount(), 2u);
}

TEST(MenuItemTest, DeepestAllowedTreeSurvivesOnASmallStack)
{
    // The results start out as failures, so a thread that never ran cannot pass the test.
    bool equalAfterCopy = false;
    bool bytesUnchanged = false;
    int depth = 0;
    // Reading, copying, comparing, writing and destroying all happen inside the work, because each
    // of them has to get through kMaxItemDepth levels on the small stack.
    RunOnSmallStack([&] {
        Bytes bytes = DeepChain(kMaxItemDepth);
        MenuItemList list;
        Archive archive(bytes, Archive::Mode::Load);
        list.Serialize(archive);
        depth = Depth(list);
        MenuItemList copy = list;
        equalAfterCopy = copy == list;
        bytesUnchanged = Write(copy) == bytes;
    });
    EXPECT_EQ(depth, kMaxItemDepth);
    EXPECT_TRUE(equalAfterCopy);
    EXPECT_TRUE(bytesUnchanged);
}

TEST(MenuItemTest, DeeperNestingIsRefused)
{
    // The first depth tests the limit itself. The second is deep enough that a reader or
    // destructor recursing without a limit would run out of stack.
    for (int depth : {kMaxItemDepth + 1, 100000}) {
        SCOPED_TRACE(depth);
        bool refused = false;
        RunOnSmallStack([&] {
            Bytes bytes = DeepChain(depth);
            MenuItemList list;
            Archive archive(bytes, Archive::Mode::Load);
            try {
                list.Serialize(archive);
            } catch (const ArchiveException& e) {
                refused = e.GetCause() == ArchiveException::Cause::BadData;
            }
        });
        EXPECT_TRUE(refused);
    }
}

} // namespace
} // namespace corvane::model

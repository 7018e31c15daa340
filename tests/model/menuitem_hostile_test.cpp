// Hostile item streams. The suite also runs under `ulimit -s 1024` (tests/CMakeLists.txt), so the
// nesting cases prove that reading, copying, writing and destroying fit into a 1 MB stack.
#include "model/menuitem.h"
#include "support/archivebytes.h"

#include <gtest/gtest.h>

namespace corvane::model {
namespace {

using sdk::Archive;
using sdk::ArchiveException;
using test::ArchiveBytes;
using test::Bytes;

// A chain of items, each the only child of the one above.
template <typename List> Bytes DeepChain(int depth)
{
    ArchiveBytes builder;
    builder.Count(1);
    for (int level = 1; level <= depth; ++level) {
        builder.EmptyTexts();
        if constexpr (std::is_same_v<List, MenuItemList>)
            builder.U32(0x0000FF);
        builder.Count(level < depth ? 1 : 0);
    }
    return builder.Done();
}

template <typename List> class ItemListHostileTest : public ::testing::Test
{
};
using ListTypes = ::testing::Types<MenuItemList, MenuBarItemList>;
TYPED_TEST_SUITE(ItemListHostileTest, ListTypes);

TYPED_TEST(ItemListHostileTest, DeepestAllowedChainReadsCopiesAndWritesBack)
{
    Bytes bytes = DeepChain<TypeParam>(kMaxItemDepth);
    TypeParam list;
    {
        Archive archive(bytes, Archive::Mode::Load);
        list.Serialize(archive);
        EXPECT_EQ(archive.Remaining(), 0u);
    }
    TypeParam copy = list;
    EXPECT_EQ(copy, list);
    Bytes written;
    Archive archive(written, Archive::Mode::Store);
    copy.Serialize(archive);
    EXPECT_EQ(written, bytes);
}

TYPED_TEST(ItemListHostileTest, DeeperChainsAreRefusedAndTheirPartsDestroyed)
{
    for (int depth : {kMaxItemDepth + 1, 100000}) {
        SCOPED_TRACE(depth);
        Bytes bytes = DeepChain<TypeParam>(depth);
        TypeParam list;
        Archive archive(bytes, Archive::Mode::Load);
        try {
            list.Serialize(archive);
            ADD_FAILURE() << "no exception";
        } catch (const ArchiveException& e) {
            EXPECT_EQ(e.GetCause(), ArchiveException::Cause::BadData);
        }
        // The levels read before the refusal stay in the list, which is destroyed at the end of
        // the scope: that must not recurse beyond the stack either.
        EXPECT_EQ(list.GetCount(), 1u);
    }
}

} // namespace
} // namespace corvane::model

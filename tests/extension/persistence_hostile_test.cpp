// Hostile project files read into a whole object. The suite also runs under `ulimit -s 1024`
// (tests/CMakeLists.txt).
#include "extension/vantrelextension.h"
#include "support/archivebytes.h"

#include <gtest/gtest.h>

namespace corvane::extension {
namespace {

using sdk::Archive;
using sdk::ArchiveException;
using test::ArchiveBytes;
using test::Bytes;

// The schema number, an identifier and an item list that is a chain of depth items, each the only
// child of the one above; the rest of the project follows only when the chain may be read.
Bytes ProjectWithChain(int depth)
{
    ArchiveBytes builder;
    builder.Int(100).Int(42).Count(1);
    for (int level = 1; level <= depth; ++level)
        builder.Str(u"level").Str(u"").Str(u"").Str(u"").Str(u"").U32(0x0000FF).Count(level < depth ? 1 : 0);
    builder.Str(u"Arial").Int(12).Int(0).Int(1).Int(0).Str(u"4.8");
    builder.U32(0xFFFFFF).U32(0xC8C8C8).U32(0).Int(200).Int(5).Int(200).Str(u"999").Count(0);
    return builder.Str(u"Font Awesome").Int(0).Done();
}

int Depth(const MenuItemList& list)
{
    int depth = 0;
    for (const MenuItemList* level = &list; !level->IsEmpty(); level = &(*level)[0].children)
        ++depth;
    return depth;
}

TEST(PersistenceHostileTest, ProjectNestedToTheLimitRoundTrips)
{
    Bytes bytes = ProjectWithChain(model::kMaxItemDepth);
    CVantrelExtension object;
    {
        Archive archive(bytes, Archive::Mode::Load);
        object.Serialize(archive);
        EXPECT_EQ(archive.Remaining(), 0u);
    }
    EXPECT_EQ(Depth(object.items), model::kMaxItemDepth);
    Bytes written;
    Archive archive(written, Archive::Mode::Store);
    object.Serialize(archive);
    EXPECT_EQ(written, bytes);
}

TEST(PersistenceHostileTest, DeeperProjectIsRefusedAndKeepsWhatWasRead)
{
    for (int depth : {model::kMaxItemDepth + 1, 100000}) {
        SCOPED_TRACE(depth);
        Bytes bytes = ProjectWithChain(depth);
        CVantrelExtension object;
        Archive archive(bytes, Archive::Mode::Load);
        EXPECT_THROW(object.Serialize(archive), ArchiveException);
        EXPECT_EQ(object.objectId, 42);
        EXPECT_EQ(Depth(object.items), model::kMaxItemDepth);
        EXPECT_EQ(object.items[0].text, u"level");
        EXPECT_EQ(object.fontName, u"Arial"); // a default: reading stopped before it
    }
}

} // namespace
} // namespace corvane::extension

#include "sdk/filedescriptor.h"

#include <gtest/gtest.h>

#include <fcntl.h>

namespace corvane::sdk {
namespace {

bool IsOpen(int fd)
{
    return ::fcntl(fd, F_GETFD) != -1;
}

int OpenNull()
{
    return ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

// A descriptor is closed once, by the holder it ends up in: a move hands it on, and a holder given
// another closes the one it had.
TEST(FileDescriptor, TheLastHolderClosesIt)
{
    const int first = OpenNull();
    const int second = OpenNull();
    ASSERT_TRUE(IsOpen(first) && IsOpen(second));
    {
        FileDescriptor held(first);
        FileDescriptor moved(std::move(held));
        EXPECT_FALSE(held.Valid());
        FileDescriptor other(second);
        other = std::move(moved);
        EXPECT_FALSE(IsOpen(second));
        EXPECT_EQ(other.Get(), first);
        EXPECT_TRUE(IsOpen(first));
    }
    EXPECT_FALSE(IsOpen(first));
}

TEST(FileDescriptor, CloseSaysWhetherItClosedOne)
{
    FileDescriptor held(OpenNull());
    const int fd = held.Get();
    EXPECT_TRUE(held.Close());
    EXPECT_FALSE(held.Valid());
    EXPECT_FALSE(IsOpen(fd));
    EXPECT_FALSE(held.Close()) << "none held";
}

} // namespace
} // namespace corvane::sdk

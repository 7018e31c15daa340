#include "host/publish/sha256.h"
#include "hostprocess.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace corvane::host::testing {
namespace {

// The FIPS 180-4 examples, and lengths around the 56 bytes where the length no longer fits the last
// block (as sha256sum gives them).
TEST(Sha256, KnownDigests)
{
    const struct
    {
        std::string input;
        const char* digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input.size());
        EXPECT_EQ(Sha256Hex(c.input), c.digest);
    }
}

// A million bytes in pieces that never meet a block's end, and the same from a file whose offset is
// anywhere.
TEST(Sha256, PiecesAndFilesGiveTheWholeDigest)
{
    const char* million = "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0";
    Sha256 hash;
    const std::string piece(997, 'a');
    std::size_t left = 1000000;
    for (; left >= piece.size(); left -= piece.size()) {
        hash.Update(piece);
    }
    hash.Update(piece.data(), left);
    EXPECT_EQ(hash.HexDigest(), million);

    TempFolder folder;
    WriteText(folder / "a", std::string(1000000, 'a'));
    const int fd = ::open((folder / "a").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::lseek(fd, 12345, SEEK_SET), 12345);
    EXPECT_EQ(Sha256HexOfFile(fd), million);
    ::close(fd);
}

} // namespace
} // namespace corvane::host::testing

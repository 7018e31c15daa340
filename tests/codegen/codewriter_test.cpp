#include "codegen/codewriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace corvane::codegen {
namespace {

// Fragments of every length up to a few blocks, so that each way of copying a fragment and each overlap
// of its first and last pieces is taken; bytes above 127 widen as themselves.
TEST(CodeWriterTest, FragmentsOfEveryLengthArriveWhole)
{
    const std::string bytes = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ\xE9\x80"
                              "KLMNOP";
    const std::u16string units = u"\u00e9\u2013klmnopqrstuvwxyz0123456789\U0001F600";
    for (std::size_t length = 0; length <= bytes.size(); ++length) {
        SCOPED_TRACE(length);
        const std::string ascii = bytes.substr(bytes.size() - length);
        std::u16string expected = u"<";
        for (const char c : ascii)
            expected += static_cast<char16_t>(static_cast<unsigned char>(c));
        const std::u16string wide = units.substr(0, std::min(length, units.size()));
        expected += wide + u"|" + u"-12" + u"\r\n";

        String out = u"<";
        CodeWriter writer(out);
        writer.Line(std::string_view(ascii), wide, "|", -12);
        writer.EditOutput([&](const String& text) { EXPECT_EQ(text, expected); });
    }
}

TEST(CodeWriterTest, PartsOfEachKindInOrder)
{
    String out;
    {
        CodeWriter writer(out);
        const String setting = u"Gr\u00f6\u00dfe";
        writer.Text("a", setting, std::u16string_view(u"\u03a9"), std::int32_t{7});
        writer.Line(std::numeric_limits<std::int64_t>::min(), " ", std::int64_t{0});
        writer.Line();
        writer.Text("", String(), std::u16string_view());
    }
    EXPECT_EQ(out, u"aGr\u00f6\u00dfe\u03a97-9223372036854775808 0\r\n\r\n");
}

// The writer keeps room after the text while it writes: the text changed in place (shorter or longer) is
// written on from its new end, and the writer's end leaves the text alone, however far it had grown.
TEST(CodeWriterTest, EditedOutputIsWrittenOnAndEndsWithoutRoom)
{
    for (const std::size_t reserved : {std::size_t{0}, std::size_t{100}, std::size_t{100000}}) {
        SCOPED_TRACE(reserved);
        String out = u"ab";
        out.reserve(reserved);
        std::u16string expected = u"ab";
        {
            CodeWriter writer(out);
            for (int line = 0; line < 3000; ++line) {
                writer.Line("x", line);
                expected += u'x';
                for (const char digit : std::to_string(line)) {
                    expected += static_cast<char16_t>(digit);
                }
                expected += u"\r\n";
                if (line == 1000 || line == 2000) {
                    const std::u16string edited = line == 1000 ? u"" : u"longer";
                    writer.EditOutput([&](String& text) { text.replace(0, 1, edited); });
                    expected.replace(0, 1, edited);
                }
            }
            EXPECT_EQ(writer.Length(), expected.size());
        }
        EXPECT_EQ(out, expected);
    }
}

} // namespace
} // namespace corvane::codegen

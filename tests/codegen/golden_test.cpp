// Whole generated documents against files kept byte for byte (CR LF included), so that a stray space,
// a missing line end or a reordered rule shows. Run with CORVANE_UPDATE_GOLDEN=1 to rewrite the files
// after a deliberate change, then read the diff.
#include "codegen_testing.h"
#include "extension/vantrelextension.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace corvane::codegen::testing {
namespace {

using extension::CVantrelExtension;

void ExpectGolden(const sdk::String& generated, const std::string& name)
{
    const std::string path = std::string(CORVANE_TEST_DATA) + "/codegen/" + name;
    const std::string text = Utf8(generated);
    if (std::getenv("CORVANE_UPDATE_GOLDEN") != nullptr) {
        std::ofstream(path, std::ios::binary) << text;
    }
    const std::string expected = ReadBinaryFile(path);
    ASSERT_FALSE(expected.empty()) << path;
    if (text == expected) {
        return;
    }
    // Name the first differing line rather than dumping two whole documents.
    const std::vector<std::string> got = SplitLines(text);
    const std::vector<std::string> want = SplitLines(expected);
    std::size_t line = 0;
    while (line < got.size() && line < want.size() && got[line] == want[line]) {
        ++line;
    }
    ADD_FAILURE() << name << " differs at line " << line + 1
                  << "\n  generated: " << (line < got.size() ? got[line] : "<end>")
                  << "\n  expected:  " << (line < want.size() ? want[line] : "<end>") << "\n  (sizes "
                  << text.size() << " and " << expected.size() << ")";
}

TEST(GoldenDocuments, DefaultObject)
{
    CVantrelExtension menu;
    ExpectGolden(menu.GetCSS(), "default.css");
    ExpectGolden(menu.GetHtml(u""), "default.html");
}

} // namespace
} // namespace corvane::codegen::testing

#include "hostprocess.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace corvane::host::testing {
namespace {

// The menu descriptions a document's examples write to menu.json: "echo '...' > menu.json" on one line,
// or the lines of "cat > menu.json <<'EOF'" up to "EOF", the code's indentation and the manual page's
// "\-" taken off.
std::vector<std::string> ExampleDescriptions(const std::string& document)
{
    std::vector<std::string> descriptions;
    std::istringstream lines(document);
    std::string line;
    const auto plain = [](std::string text) {
        text.erase(0, text.find_first_not_of(' '));
        for (std::size_t at = text.find("\\-"); at != std::string::npos; at = text.find("\\-", at)) {
            text.erase(at, 1);
        }
        return text;
    };
    while (std::getline(lines, line)) {
        line = plain(line);
        const std::string echo = "echo '";
        const std::string into = "' > menu.json";
        if (line.rfind(echo, 0) == 0 && line.size() > echo.size() + into.size() &&
            line.compare(line.size() - into.size(), into.size(), into) == 0) {
            descriptions.push_back(line.substr(echo.size(), line.size() - echo.size() - into.size()));
        } else if (line.rfind("cat > menu.json <<'EOF'", 0) == 0) {
            std::string description;
            while (std::getline(lines, line) && plain(line) != "EOF") {
                description += plain(line) + "\n";
            }
            descriptions.push_back(description);
        }
    }
    return descriptions;
}

// What the documents show a new user publishes as it says, without a warning.
TEST(DocumentExamples, PublishWithoutWarnings)
{
    for (const char* document : {"README.md", "packaging/README.md.in", "docs/corvane-host.1.in"}) {
        SCOPED_TRACE(document);
        const std::vector<std::string> descriptions =
            ExampleDescriptions(ReadText(std::string(CORVANE_SOURCE_DIR) + "/" + document));
        EXPECT_FALSE(descriptions.empty()) << "no example writes menu.json";
        for (const std::string& description : descriptions) {
            SCOPED_TRACE(description);
            TempFolder folder;
            for (const char* command : {"publish", "snippet"}) {
                const RunResult run =
                    RunHost({"--project-json", "-", command, (folder / command).string()}, description);
                EXPECT_EQ(run.exitCode, 0);
                EXPECT_EQ(run.err, "");
            }
        }
    }
}

// An icon the font lacks is named as check names it, and the page is published all the same, with the
// status it would have had.
TEST(DocumentExamples, MissingIconsAreNamedOnPublishing)
{
    TempFolder folder;
    const struct
    {
        const char* name;
        std::string description;
        int status;
        std::string warnings;
    } cases[] = {
        // The default items keep their Font Awesome names in another font.
        {"another font",
         R"({"position": 3, "iconFontName": "Material Icons", "items": [)"
         R"({"text": "Mail", "icon": "envelope", "url": "https://example.org/"},)"
         R"({"text": "Home", "icon": "home", "url": "https://example.org/"}]})",
         0,
         "corvane-host: warning: item 1 \"Mail\": the icon font \"Material Icons\" has no icon \"envelope\", "
         "so "
         "it would show nothing\n"},
        {"a typo, beside a missing file",
         R"({"items": [{"text": "Home", "icon": "hom", "url": "file:///nonexistent/cv.pdf"}]})", 3,
         "corvane-host: warning: item 1 \"Home\": the icon font \"Font Awesome\" has no icon \"hom\", so it "
         "would show nothing; did you mean \"home\"?\n"
         "corvane-host: link 1 (item \"Home\"): /nonexistent/cv.pdf does not exist\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string command : {"publish", "snippet"}) {
            SCOPED_TRACE(command);
            const std::string into = (folder / (std::string(c.name) + command)).string();
            const RunResult run = RunHost({"--project-json", "-", command, into}, c.description);
            EXPECT_EQ(run.exitCode, c.status);
            EXPECT_EQ(run.err, c.warnings);
            EXPECT_NE(run.out.find(into), std::string::npos);
        }
    }
}

} // namespace
} // namespace corvane::host::testing

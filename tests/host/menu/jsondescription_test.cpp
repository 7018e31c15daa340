#include "host/common/hosterror.h"
#include "host/menu/jsondescription.h"

#include <gtest/gtest.h>

namespace corvane::host {
namespace {

TEST(JsonDescription, MemberGivenTwiceIsRefusedByItsPath)
{
    const struct
    {
        const char* json;
        const char* message; // empty: accepted
    } cases[] = {
        {R"({"position": 1, "position": 2})", "position: given twice"},
        {R"({"items": [{"text": "a"}, {"text": "b", "url": "", "text": "c"}]})",
         "items[1].text: given twice"},
        {R"({"items": [{"children": [[], {"url": "", "url": ""}]}]})",
         "items[0].children[1].url: given twice"},
        {R"({"items": [1, "x", {"icon": "a", "icon": "b"}]})", "items[2].icon: given twice"},
        {R"({"breakpointData": {"1": "a", "1": "b"}})", "breakpointData.1: given twice"},
        // The same name in different objects, and a value equal to a name, are no repeat.
        {R"({"text": {"text": 1}, "items": [{"text": "text"}, {"text": "text"}]})", ""},
        // Syntax errors say where, in the host's words.
        {R"({"position": 1,)", "bad JSON at line 1, column 16: the text ends before the description does"},
        {"{\"a\": 1,\n  \"b\": tru}", "bad JSON at line 2, column 11: \"}\" is not what JSON allows there"},
        {"{\"a\": \"x\ty\"}", "bad JSON at line 1, column 9: byte 0x09 is not what JSON allows there"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            ParseJsonDescription(c.json);
            EXPECT_STREQ(c.message, "") << "accepted";
        } catch (const HostError& error) {
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
            EXPECT_STRNE(c.message, "");
        }
    }
}

} // namespace
} // namespace corvane::host

#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <string>

namespace corvane::host {

// A menu description as read. Its value is taken apart without the JSON library's own destructor, which
// takes room as large as the widest array it holds, and so would end the program where memory had run
// out (a destructor cannot report the failure).
class JsonDescription
{
public:
    JsonDescription();
    ~JsonDescription();
    JsonDescription(JsonDescription&& other) noexcept = default;
    JsonDescription& operator=(JsonDescription&& other) noexcept;
    JsonDescription(const JsonDescription&) = delete;
    JsonDescription& operator=(const JsonDescription&) = delete;

    const nlohmann::ordered_json& Value() const { return value_; }

private:
    friend class DescriptionBuilder;
    void TakeApart() noexcept;

    nlohmann::ordered_json value_;
    // The way down to the value being taken apart, as deep as a description can be: taken before the
    // value is read, so that taking it apart allocates nothing.
    std::unique_ptr<nlohmann::ordered_json*[]> path_;
};

// Parses the text of a menu description. A member name given twice in one object is refused, since
// JSON readers disagree on which of the two counts, and so are a zero byte, a top level that is no
// object and nesting deeper than the deepest item tree needs (kMaxProjectItemDepth), each as soon as it
// is read. Throws HostError: "bad JSON at line L, column C: ..." for text that is no JSON, or the
// member's path ("items[2].text") and what is wrong there.
JsonDescription ParseJsonDescription(const std::string& text);

// "line L, column C" of the member or element that the path where names ("items[2].color", a long name cut
// short as messages cut it) in text, a description that ParseJsonDescription took; empty when none is
// named so.
std::string MemberPlace(const std::string& text, const std::string& where);

// text, a description that ParseJsonDescription took, with the string member name of the item at
// position (its 0-based place in its list at each level, the top level first) set to value, and every
// other byte as it was: the member's value replaced, or the member added first in the item. Throws
// HostError when the description does not give that item itself (a menu of the default items).
std::string WithItemString(const std::string& text, std::span<const std::size_t> position,
                           const std::string& name, const std::string& value);

} // namespace corvane::host

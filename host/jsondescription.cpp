/*
 * Parses the JSON text of a description and refuses an object that gives a member twice, naming
 * the member's path. The parser reports each start, end, key and value to a callback, which keeps
 * a stack of the open containers and builds paths from it. Syntax errors and repeated members both
 * reach the caller as HostError.
 */
#include "host/jsondescription.h"

#include "host/hosterror.h"

#include <set>
#include <vector>

namespace corvane::host {

namespace {

using Json = nlohmann::ordered_json;

// One object or array being read, with what its path needs.
struct Container
{
    bool object = false;
    std::string path;
    std::set<std::string> keys;
    // Names the value that follows the key, so a nested container can take its path from it.
    std::string lastKey;
    std::size_t elements = 0;
};

class DuplicateCheck
{
public:
    bool operator()(int, Json::parse_event_t event, Json& parsed)
    {
        switch (event) {
        case Json::parse_event_t::object_start:
        case Json::parse_event_t::array_start:
            open_.push_back({event == Json::parse_event_t::object_start, NextPath(), {}, {}, 0});
            break;
        case Json::parse_event_t::object_end:
        case Json::parse_event_t::array_end:
            open_.pop_back();
            break;
        case Json::parse_event_t::key: {
            Container& object = open_.back();
            object.lastKey = parsed.get<std::string>();
            if (!object.keys.insert(object.lastKey).second) {
                throw HostError(MemberPath(object) + ": given twice");
            }
            break;
        }
        case Json::parse_event_t::value:
            // The path is not needed here, but the call counts the value as an array element: in
            // the array "items" holding 5 and then an object, the object's path becomes items[1].
            NextPath();
            break;
        }
        return true;
    }

private:
    static std::string MemberPath(const Container& object)
    {
        return object.path.empty() ? object.lastKey : object.path + "." + object.lastKey;
    }

    // The path of the value that starts now, counting it as an element of an enclosing array.
    std::string NextPath()
    {
        if (open_.empty()) {
            return {};
        }
        Container& parent = open_.back();
        if (parent.object) {
            return MemberPath(parent);
        }
        return parent.path + "[" + std::to_string(parent.elements++) + "]";
    }

    std::vector<Container> open_;
};

} // namespace

Json ParseJsonDescription(const std::string& text)
{
    try {
        return Json::parse(text, DuplicateCheck());
    } catch (const nlohmann::json::parse_error& error) {
        throw HostError(std::string("bad JSON: ") + error.what());
    }
}

} // namespace corvane::host

/*
 * Converts a menu's state between three forms: the stored bytes, the ProjectState structure and
 * JSON. The bytes carry no field names, so reader and writer agree through call order alone and
 * have to change together. The JSON side works by name, and a description may give just some
 * members; the rest keep the values of the state it is applied to. Items nest, so each direction
 * has a recursive helper for them. Errors in a description carry the path of the member, such as
 * "items[0].children[2].url".
 */
#include "host/projectstate.h"

#include "host/hosterror.h"
#include "sdk/textcodec.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

namespace corvane::host {

using Json = nlohmann::ordered_json;

namespace {

// Smallest stored item: five strings of one length byte each, a colour and a child count.
constexpr std::size_t kMinItemBytes = 5 + 4 + 2;

// Reads a count, then for each item its own fields followed by its children as a list of the same
// form. depth is 0 for the top-level list. A leaf stores a child count of 0, which ends the
// recursion.
void ReadItems(sdk::Archive& archive, std::vector<ProjectItem>& items, int depth)
{
    // Checked before anything is read, so data that claims endless nesting ends in an exception
    // and not in an exhausted stack.
    if (depth > kMaxProjectItemDepth) {
        throw sdk::ArchiveException(sdk::ArchiveException::Cause::BadData, "menu items nested too deeply");
    }
    // The count comes from the data, so CheckCount sees it together with the smallest item size
    // before resize allocates memory for it.
    const std::size_t count = archive.ReadCount();
    archive.CheckCount(count, kMinItemBytes);
    items.resize(count);
    for (ProjectItem& item : items) {
        item.text = archive.ReadString();
        item.url = archive.ReadString();
        item.target = archive.ReadString();
        item.icon = archive.ReadString();
        item.textCopy = archive.ReadString();
        item.color = archive.ReadUInt32();
        ReadItems(archive, item.children, depth + 1);
    }
}

// Has to mirror ReadItems field by field. No names are stored with the fields, so swapping two
// strings here would go unnoticed and put them in the wrong members.
void WriteItems(sdk::Archive& archive, const std::vector<ProjectItem>& items)
{
    archive.WriteCount(items.size());
    for (const ProjectItem& item : items) {
        archive.WriteString(item.text);
        archive.WriteString(item.url);
        archive.WriteString(item.target);
        archive.WriteString(item.icon);
        archive.WriteString(item.textCopy);
        archive.WriteUInt32(item.color);
        WriteItems(archive, item.children);
    }
}

// Red is the low byte of the colour: 0x302010 gives "#102030". The high byte is not shown, which
// is why ColorToJson deals with it first.
std::string ColorText(sdk::Color color)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", color & 0xFF, (color >> 8) & 0xFF,
                  (color >> 16) & 0xFF);
    return text;
}

// "#RRGGBB" has no room for the high byte, so a colour that uses it is written as a number:
// 0xFF0000FF becomes 4278190335. ColorMember reads both forms, so neither loses bits.
Json ColorToJson(sdk::Color color)
{
    if ((color & 0xFF000000u) != 0) {
        return color;
    }
    return ColorText(color);
}

Json ItemsToJson(const std::vector<ProjectItem>& items)
{
    Json list = Json::array();
    for (const ProjectItem& item : items) {
        Json entry = Json::object();
        entry["text"] = sdk::ToUtf8(item.text);
        entry["url"] = sdk::ToUtf8(item.url);
        entry["target"] = sdk::ToUtf8(item.target);
        entry["icon"] = sdk::ToUtf8(item.icon);
        entry["textCopy"] = sdk::ToUtf8(item.textCopy);
        entry["color"] = ColorToJson(item.color);
        entry["children"] = ItemsToJson(item.children);
        list.push_back(std::move(entry));
    }
    return list;
}

[[noreturn]] void Fail(const std::string& where, const std::string& what)
{
    throw HostError(where + ": " + what);
}

sdk::String StringMember(const Json& value, const std::string& where)
{
    if (!value.is_string()) {
        Fail(where, "must be a string");
    }
    return sdk::FromUtf8(value.get_ref<const std::string&>());
}

// Turns a JSON number into 32 bits without wrapping: 2147483647 passes, 2147483648 is refused for
// its size, and 1.5 is refused as no integer. true and false count as 1 and 0 where the caller
// allows them.
std::int32_t IntegerMember(const Json& value, const std::string& where, bool allowBoolean = false)
{
    if (allowBoolean && value.is_boolean()) {
        return value.get<bool>() ? 1 : 0;
    }
    // Tested first because is_number_integer is also true for unsigned numbers, and one above the
    // 64-bit signed range would turn negative in the other branch.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= std::uint64_t(std::numeric_limits<std::int32_t>::max())) {
            return std::int32_t(number);
        }
    } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= std::numeric_limits<std::int32_t>::min() &&
            number <= std::numeric_limits<std::int32_t>::max()) {
            return std::int32_t(number);
        }
    } else {
        Fail(where, allowBoolean ? "must be an integer or true/false" : "must be an integer");
    }
    Fail(where, "must fit into a 32-bit signed integer");
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

sdk::Color ColorMember(const Json& value, const std::string& where)
{
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        int digits[6];
        bool valid = text.size() == 7 && text[0] == '#';
        // valid is tested before each digit is read, so a text of the wrong length is not indexed,
        // and digits is complete whenever valid is still true after the loop.
        for (int i = 0; valid && i < 6; ++i) {
            digits[i] = HexDigit(text[i + 1]);
            valid = digits[i] >= 0;
        }
        if (!valid) {
            Fail(where, "a colour must be \"#RRGGBB\" or an integer, not \"" + text + "\"");
        }
        const sdk::Color red = digits[0] * 16 + digits[1];
        const sdk::Color green = digits[2] * 16 + digits[3];
        const sdk::Color blue = digits[4] * 16 + digits[5];
        // For "#102030" the parts are 16, 32 and 48, which gives 16 + 8192 + 3145728 = 0x302010.
        return red | (green << 8) | (blue << 16);
    }
    // A negative number in parsed JSON is not unsigned, so it ends in Fail just like one above
    // 0xFFFFFFFF.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() <= 0xFFFFFFFFu) {
        return sdk::Color(value.get<std::uint64_t>());
    }
    Fail(where, "a colour must be \"#RRGGBB\" or an integer from 0 to 4294967295 (0x00BBGGRR)");
}

std::vector<ProjectItem> ItemsMember(const Json& value, const std::string& where, int depth);

// Starts from a default ProjectItem, so members the object leaves out keep their defaults. An
// unknown name is an error, so a misspelt member does not vanish silently.
ProjectItem ItemMember(const Json& value, const std::string& where, int depth)
{
    if (!value.is_object()) {
        Fail(where, "an item must be an object");
    }
    ProjectItem item;
    for (const auto& [name, member] : value.items()) {
        const std::string path = where + "." + name;
        if (name == "text") {
            item.text = StringMember(member, path);
        } else if (name == "url") {
            item.url = StringMember(member, path);
        } else if (name == "target") {
            item.target = StringMember(member, path);
        } else if (name == "icon") {
            item.icon = StringMember(member, path);
        } else if (name == "textCopy") {
            item.textCopy = StringMember(member, path);
        } else if (name == "color") {
            item.color = ColorMember(member, path);
        } else if (name == "children") {
            item.children = ItemsMember(member, path, depth + 1);
        } else {
            Fail(path, "unknown item member (known: text, url, target, icon, textCopy, color, children)");
        }
    }
    return item;
}

// depth is that of this list: ItemMember passes depth + 1 for "children", and the items of one
// list share its depth.
std::vector<ProjectItem> ItemsMember(const Json& value, const std::string& where, int depth)
{
    if (depth > kMaxProjectItemDepth) {
        Fail(where, "items nested deeper than " + std::to_string(kMaxProjectItemDepth) + " levels");
    }
    if (!value.is_array()) {
        Fail(where, "must be an array of items");
    }
    std::vector<ProjectItem> items;
    items.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        items.push_back(ItemMember(value[i], where + "[" + std::to_string(i) + "]", depth));
    }
    return items;
}

sdk::StringMap MapMember(const Json& value, const std::string& where)
{
    if (!value.is_object()) {
        Fail(where, "must be an object of strings");
    }
    sdk::StringMap map;
    for (const auto& [key, entry] : value.items()) {
        map[sdk::FromUtf8(key)] = StringMember(entry, where + "." + key);
    }
    return map;
}

} // namespace

std::string LeftOverText(std::size_t bytes)
{
    return std::to_string(bytes) + (bytes == 1 ? " byte follows" : " bytes follow") + " the menu's data";
}

ProjectState ReadProjectState(const std::vector<std::uint8_t>& bytes)
{
    std::vector<std::uint8_t> buffer = bytes;
    sdk::Archive archive(buffer, sdk::Archive::Mode::Load);
    ProjectState state;
    // Read and kept like the other values; the layout below does not depend on it.
    state.schema = archive.ReadInt32();
    state.objectId = archive.ReadInt32();
    ReadItems(archive, state.items, 0);
    state.fontName = archive.ReadString();
    state.fontSize = archive.ReadInt32();
    state.fontStyle = archive.ReadInt32();
    state.textAlign = archive.ReadInt32();
    state.position = archive.ReadInt32();
    state.widthBasis = archive.ReadString();
    state.textColor = archive.ReadUInt32();
    state.textHoverColor = archive.ReadUInt32();
    state.backgroundColor = archive.ReadUInt32();
    state.duration = archive.ReadInt32();
    state.easing = archive.ReadInt32();
    state.hoverTransition = archive.ReadInt32();
    state.zIndex = archive.ReadString();
    archive.ReadStringMap(state.breakpointData);
    state.iconFontName = archive.ReadString();
    state.inlineSvgIcons = archive.ReadInt32();
    // Bytes left over mean that the layout read here does not account for all the data, so the
    // state is given up rather than returned half right.
    if (archive.Remaining() != 0) {
        throw HostError(LeftOverText(archive.Remaining()));
    }
    return state;
}

// Every field stands at the place where ReadProjectState reads it, with the matching type. A field
// added to one belongs at the same place in the other.
std::vector<std::uint8_t> WriteProjectState(const ProjectState& state)
{
    std::vector<std::uint8_t> bytes;
    sdk::Archive archive(bytes, sdk::Archive::Mode::Store);
    archive.WriteInt32(state.schema);
    archive.WriteInt32(state.objectId);
    WriteItems(archive, state.items);
    archive.WriteString(state.fontName);
    archive.WriteInt32(state.fontSize);
    archive.WriteInt32(state.fontStyle);
    archive.WriteInt32(state.textAlign);
    archive.WriteInt32(state.position);
    archive.WriteString(state.widthBasis);
    archive.WriteUInt32(state.textColor);
    archive.WriteUInt32(state.textHoverColor);
    archive.WriteUInt32(state.backgroundColor);
    archive.WriteInt32(state.duration);
    archive.WriteInt32(state.easing);
    archive.WriteInt32(state.hoverTransition);
    archive.WriteString(state.zIndex);
    archive.WriteStringMap(state.breakpointData);
    archive.WriteString(state.iconFontName);
    archive.WriteInt32(state.inlineSvgIcons);
    // Closed by hand, because the archive's destructor runs after the return value has been made
    // from bytes, which would be too late for anything still to be written.
    archive.Close();
    return bytes;
}

Json ProjectStateToJson(const ProjectState& state)
{
    Json breakpoints = Json::object();
    // Sorted by key, since ordered_json keeps the order of insertion; the output then does not
    // depend on the order in which the map is walked.
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& [key, value] : state.breakpointData) {
        entries.emplace_back(sdk::ToUtf8(key), sdk::ToUtf8(value));
    }
    std::sort(entries.begin(), entries.end());
    for (const auto& [key, value] : entries) {
        breakpoints[key] = value;
    }

    // The names match those ApplyProjectJson accepts, so the result can be applied again as a
    // description.
    Json json = Json::object();
    json["schema"] = state.schema;
    json["objectId"] = state.objectId;
    json["items"] = ItemsToJson(state.items);
    json["fontName"] = sdk::ToUtf8(state.fontName);
    json["fontSize"] = state.fontSize;
    json["fontStyle"] = state.fontStyle;
    json["textAlign"] = state.textAlign;
    json["position"] = state.position;
    json["widthBasis"] = sdk::ToUtf8(state.widthBasis);
    json["textColor"] = ColorToJson(state.textColor);
    json["textHoverColor"] = ColorToJson(state.textHoverColor);
    json["backgroundColor"] = ColorToJson(state.backgroundColor);
    json["duration"] = state.duration;
    json["easing"] = state.easing;
    json["hoverTransition"] = state.hoverTransition;
    json["zIndex"] = sdk::ToUtf8(state.zIndex);
    json["breakpointData"] = std::move(breakpoints);
    json["iconFontName"] = sdk::ToUtf8(state.iconFontName);
    json["inlineSvgIcons"] = state.inlineSvgIcons;
    return json;
}

void ApplyProjectJson(const Json& description, ProjectState& state)
{
    if (!description.is_object()) {
        throw HostError("the menu description must be a JSON object");
    }
    // All changes go to a copy that replaces state at the very end. An error in any member
    // therefore leaves state as it was, even when earlier members were fine.
    ProjectState result = state;
    for (const auto& [name, value] : description.items()) {
        if (name == "schema") {
            result.schema = IntegerMember(value, name);
        } else if (name == "objectId") {
            result.objectId = IntegerMember(value, name);
        } else if (name == "items") {
            // Replaces the whole list; items are not merged with those already in state.
            result.items = ItemsMember(value, name, 0);
        } else if (name == "fontName") {
            result.fontName = StringMember(value, name);
        } else if (name == "fontSize") {
            result.fontSize = IntegerMember(value, name);
        } else if (name == "fontStyle") {
            result.fontStyle = IntegerMember(value, name);
        } else if (name == "textAlign") {
            result.textAlign = IntegerMember(value, name);
        } else if (name == "position") {
            result.position = IntegerMember(value, name);
        } else if (name == "widthBasis") {
            result.widthBasis = StringMember(value, name);
        } else if (name == "textColor") {
            result.textColor = ColorMember(value, name);
        } else if (name == "textHoverColor") {
            result.textHoverColor = ColorMember(value, name);
        } else if (name == "backgroundColor") {
            result.backgroundColor = ColorMember(value, name);
        } else if (name == "duration") {
            result.duration = IntegerMember(value, name);
        } else if (name == "easing") {
            result.easing = IntegerMember(value, name);
        } else if (name == "hoverTransition") {
            result.hoverTransition = IntegerMember(value, name);
        } else if (name == "zIndex") {
            result.zIndex = StringMember(value, name);
        } else if (name == "breakpointData") {
            // Keys missing from the description are dropped, as the new map takes the place of the
            // old one.
            result.breakpointData = MapMember(value, name);
        } else if (name == "iconFontName") {
            result.iconFontName = StringMember(value, name);
        } else if (name == "inlineSvgIcons") {
            // The one integer that may also be given as true or false; it is stored as 1 or 0, and
            // ProjectStateToJson writes it as a number.
            result.inlineSvgIcons = IntegerMember(value, name, true);
        } else {
            Fail(name, "unknown member of the menu description");
        }
    }
    state = std::move(result);
}

} // namespace corvane::host

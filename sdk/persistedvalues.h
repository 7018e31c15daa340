#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The one table of what a menu object keeps in the project file: the values in archive order, each
// with its name and its encoding. The object's Serialize, the host's own reading and writing of a
// project (archive bytes and JSON) and the project fuzzer all walk this table, so that a new setting
// is added here (and in the dialogs) only. Header-only: the host uses it without the module's code.
namespace corvane::sdk::persisted {

// How a value is stored in the archive (see sdk/archive.h).
enum class Encoding
{
    // 4 bytes, two's complement.
    Integer,
    // 4 bytes, 0x00BBGGRR.
    Color,
    // The archive's Unicode string form.
    String,
    // A count, then every item (see VisitItemFields).
    ItemList,
    // A count, then key and value strings.
    StringMap,
};

// The encoding as a type, so that a visitor can choose its code at compile time.
template <Encoding E> struct Encoded
{
    static constexpr Encoding encoding = E;
};

inline constexpr Encoded<Encoding::Integer> kInteger{};
inline constexpr Encoded<Encoding::Color> kColor{};
inline constexpr Encoded<Encoding::String> kString{};
inline constexpr Encoded<Encoding::ItemList> kItemList{};
inline constexpr Encoded<Encoding::StringMap> kStringMap{};

// The schema number every writer stores first; readers accept any value and read the same layout.
inline constexpr std::int32_t kSchemaNumber = 100;

// Calls visit(name, encoding, value) for the nineteen stored values in archive order. state is the
// menu object or a record with members of the same names; the schema number is no member of the object
// and is passed on its own. The names are the members' names and the host's JSON names.
template <class Schema, class State, class Visitor>
void VisitValues(Schema& schema, State& state, Visitor&& visit)
{
    visit(std::string_view("schema"), kInteger, schema);
    visit(std::string_view("objectId"), kInteger, state.objectId);
    visit(std::string_view("items"), kItemList, state.items);
    visit(std::string_view("fontName"), kString, state.fontName);
    visit(std::string_view("fontSize"), kInteger, state.fontSize);
    visit(std::string_view("fontStyle"), kInteger, state.fontStyle);
    visit(std::string_view("textAlign"), kInteger, state.textAlign);
    visit(std::string_view("position"), kInteger, state.position);
    visit(std::string_view("widthBasis"), kString, state.widthBasis);
    visit(std::string_view("textColor"), kColor, state.textColor);
    visit(std::string_view("textHoverColor"), kColor, state.textHoverColor);
    visit(std::string_view("backgroundColor"), kColor, state.backgroundColor);
    visit(std::string_view("duration"), kInteger, state.duration);
    visit(std::string_view("easing"), kInteger, state.easing);
    visit(std::string_view("hoverTransition"), kInteger, state.hoverTransition);
    visit(std::string_view("zIndex"), kString, state.zIndex);
    visit(std::string_view("breakpointData"), kStringMap, state.breakpointData);
    visit(std::string_view("iconFontName"), kString, state.iconFontName);
    visit(std::string_view("inlineSvgIcons"), kInteger, state.inlineSvgIcons);
}

// The same for the fields of one stored menu item, at every depth of the tree: five texts, the colour,
// the sub-items.
template <class Item, class Visitor> constexpr void VisitItemFields(Item& item, Visitor&& visit)
{
    visit(std::string_view("text"), kString, item.text);
    visit(std::string_view("url"), kString, item.url);
    visit(std::string_view("target"), kString, item.target);
    visit(std::string_view("icon"), kString, item.icon);
    visit(std::string_view("textCopy"), kString, item.textCopy);
    visit(std::string_view("color"), kColor, item.color);
    visit(std::string_view("children"), kItemList, item.children);
}

// Options added since the layout was fixed, kept as entries of breakpointData (value 17). Their keys are
// no breakpoint numbers, so a module looks none of them up as a breakpoint, and a module that does not
// know them keeps them through load and save.
struct BreakpointOption
{
    // The host's JSON name.
    std::string_view name;
    std::u16string_view key;
    // A flag is on with the value "1" and is 0 or 1 in JSON; any other option holds text.
    bool flag;
};

// The accessible menu: "1" is on, any other value or none off.
inline constexpr std::u16string_view kAccessibleKey = u"corvane.accessible";
// The accessible name of the menu's toggle and landmark; missing or empty means "Menu".
inline constexpr std::u16string_view kToggleLabelKey = u"corvane.toggleLabel";

inline constexpr BreakpointOption kBreakpointOptions[] = {
    {"accessible", kAccessibleKey, true},
    {"toggleLabel", kToggleLabelKey, false},
};

} // namespace corvane::sdk::persisted

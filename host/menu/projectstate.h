#pragma once

#include "host/common/hosterror.h"
#include "sdk/archive.h"
#include "sdk/persistedcodec.h"
#include "sdk/persistedvalues.h"
#include "sdk/types.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// The host's own reading of an object's persisted state: the values in the order the object writes
// them to the archive, so that the host can show and edit a project without the module's code.
namespace corvane::host {

// One menu item as stored: the fields of the table of persisted values.
struct ProjectItem
{
    using ItemChildren = std::vector<ProjectItem>;
    CORVANE_ITEM_FIELD_MEMBERS

    friend bool operator==(const ProjectItem&, const ProjectItem&) = default;
};

// The nineteen stored values of one object: the schema number as read, and the members of the table of
// persisted values.
struct ProjectState : sdk::persisted::Values<std::vector<ProjectItem>>
{
    std::int32_t schema = sdk::persisted::kSchemaNumber;

    friend bool operator==(const ProjectState&, const ProjectState&) = default;
};

// Deepest item nesting accepted, as deep as the object itself reads.
inline constexpr int kMaxProjectItemDepth = sdk::persisted::kMaxItemDepth;

// Reads the state from archive bytes; throws sdk::ArchiveException when they run out or are damaged,
// and HostError when bytes are left over.
ProjectState ReadProjectState(const std::vector<std::uint8_t>& bytes);
// "N bytes follow the menu's data", for reporting bytes left over.
std::string LeftOverText(std::size_t bytes);
// The same for a project file whose last `remaining` bytes were left over, with what they seem to be: the
// data of a second menu, zeros, text, or their first bytes; and the schema the file names where it is
// not the one this host writes, as a newer module may store more values.
std::string LeftOverText(const std::vector<std::uint8_t>& bytes, std::size_t remaining);
// The archive bytes of the state.
std::vector<std::uint8_t> WriteProjectState(const ProjectState& state);

// The state as a JSON object with the members by name, each value in its encoding's JSON form
// (sdk/persistedjson.h). Every option kept in breakpointData (sdk::persisted::kBreakpointOptions) whose
// entry is set is a member of its own, named by its row, and leaves breakpointData.
nlohmann::ordered_json ProjectStateToJson(const ProjectState& state);
// A member of a description that cannot be taken: what() is "where: what", where naming the member
// (items[1].color) as a message shows it.
class MemberError : public HostError
{
public:
    MemberError(const std::string& where, const std::string& what, const std::string& shown)
        : HostError(shown + ": " + what), where_(where), what_(what), shown_(shown)
    {}
    // The member's whole path, what is wrong there, and the path as the message names it.
    const std::string& Where() const { return where_; }
    const std::string& What() const { return what_; }
    const std::string& Shown() const { return shown_; }

private:
    std::string where_;
    std::string what_;
    std::string shown_;
};

// Replaces the members that the JSON object names; a member left out keeps its value in state, and an
// item member left out takes a new item's value. Throws MemberError naming the member on an unknown member,
// a wrong type or a value outside the member's range (docs/menu-description.md). Project files, read by
// ReadProjectState, keep any value.
void ApplyProjectJson(const nlohmann::ordered_json& description, ProjectState& state);

} // namespace corvane::host

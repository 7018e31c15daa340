#include "host/menu/session.h"

#include "host/common/files.h"
#include "host/common/hosterror.h"
#include "host/common/searchpaths.h"
#include "host/menu/jsondescription.h"
#include "host/menu/projectstate.h"
#include "host/menu/wellformedxml.h"
#include "sdk/archive.h"
#include "sdk/textcodec.h"

#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>

#ifndef CORVANE_FONT_AWESOME
#define CORVANE_FONT_AWESOME "/usr/share/fonts-font-awesome/fonts/"
#endif

namespace corvane::host {

namespace fs = std::filesystem;

namespace {

fs::path AbsoluteFolder(const fs::path& folder)
{
    fs::path result = fs::absolute(folder).lexically_normal();
    // "a/b/" normalises to "a/b/" with an empty last component; the object appends names itself.
    if (!result.empty() && result.filename().empty()) {
        result = result.parent_path();
    }
    return result;
}

sdk::String FolderText(const fs::path& folder)
{
    return sdk::FromUtf8(folder.string() + "/");
}

// Whether text that the archive could not read begins as a JSON object does, after any white space and a
// byte order mark.
bool LooksLikeJson(const std::vector<std::uint8_t>& bytes)
{
    std::size_t at = bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF ? 3 : 0;
    while (at < bytes.size() &&
           (bytes[at] == ' ' || bytes[at] == '\t' || bytes[at] == '\n' || bytes[at] == '\r')) {
        ++at;
    }
    return at < bytes.size() && bytes[at] == '{';
}

// Whether text that is no JSON description reads as a project file, bytes after the menu's data or not.
bool LooksLikeProject(const std::string& text)
{
    try {
        ReadProjectState(std::vector<std::uint8_t>(text.begin(), text.end()));
    } catch (const sdk::ArchiveException&) {
        return false;
    } catch (const HostError&) {
        // Only bytes left over.
    }
    return true;
}

} // namespace

Session::Session(const Options& options)
    : options_(options), module_(std::make_unique<ExtensionModule>(FindModule(options.module))),
      object_(module_->CreateObject())
{
    // The stored identifier stays unless --id replaces it, so that saving back keeps the project's bytes.
    std::optional<std::int32_t> storedId;
    if (options_.project) {
        const std::vector<std::uint8_t> bytes = ReadFileBytes(*options_.project);
        try {
            LoadBytes(*object_, bytes, options_.project->string());
        } catch (const HostError&) {
            if (LooksLikeJson(bytes)) {
                throw HostError(options_.project->string() +
                                ": this looks like a JSON description: use --project-json " +
                                options_.project->string());
            }
            throw;
        }
        try {
            state_ = ReadProjectState(bytes);
        } catch (const std::runtime_error& error) {
            throw HostError(options_.project->string() +
                            ": the module reads this project otherwise than the host: " + error.what());
        }
        storedId = state_.objectId;
    } else if (options_.projectJson) {
        storedId = LoadProjectJson(*options_.projectJson);
    } else {
        state_ = ObjectState();
    }
    id_ = options_.id.value_or(storedId.value_or(1));

    if (options_.siteStructure) {
        const std::string text = ReadFileText(*options_.siteStructure);
        // Every command refuses what is no tree of elements, rather than publish a menu from what the
        // module's reader makes of it.
        if (const std::optional<XmlFault> fault = FindXmlFault(text)) {
            throw HostError(options_.siteStructure->string() + ":" + std::to_string(fault->line) + ":" +
                            std::to_string(fault->column) +
                            ": the site structure is not well-formed XML: " + fault->what);
        }
        siteStructure_ = sdk::FromUtf8(text);
    }
    for (const std::string& entry : options_.publishFolders.value_or(DefaultPublishFolders())) {
        publishFolders_.push_back(sdk::FromUtf8(entry));
    }
    fontLibrary_ =
        AbsoluteFolder(options_.fontLibrary ? *options_.fontLibrary
                                            : FindFontLibrary(ProgramFolder(), ProcessXdgEnvironment()));
    fontAwesome_ = AbsoluteFolder(options_.fontAwesome.value_or(fs::path(CORVANE_FONT_AWESOME)));
    Configure(*object_);
}

void Session::Configure(sdk::ExtensionInterface& object) const
{
    object.SetID(id_);
    object.SetSiteStructure(siteStructure_);
    object.SetPublishFolders(publishFolders_);
    object.SetFontLibraryFolder(FolderText(fontLibrary_), FolderText(fontAwesome_));
}

ExtensionModule::Object Session::NewObject(const ProjectState& state) const
{
    ExtensionModule::Object object = module_->CreateObject();
    LoadBytes(*object, WriteProjectState(state), "the changed menu");
    Configure(*object);
    return object;
}

std::vector<std::uint8_t> Session::SaveBytes() const
{
    std::vector<std::uint8_t> bytes;
    sdk::Archive archive(bytes, sdk::Archive::Mode::Store);
    object_->Serialize(archive);
    return bytes;
}

void Session::RefreshState()
{
    state_ = ObjectState();
}

ProjectState Session::ObjectState() const
{
    try {
        return ReadProjectState(SaveBytes());
    } catch (const std::runtime_error& error) {
        // Either the archive's own error or bytes left over: both mean the two sides disagree on the layout.
        throw HostError(std::string("the module stores its state in an unexpected form: ") + error.what());
    }
}

void Session::LoadBytes(sdk::ExtensionInterface& object, std::vector<std::uint8_t> bytes,
                        const std::string& source) const
{
    sdk::Archive archive(bytes, sdk::Archive::Mode::Load);
    try {
        object.Serialize(archive);
    } catch (const sdk::ArchiveException& error) {
        throw HostError(source + ": damaged project file: " + error.what());
    }
    if (archive.Remaining() != 0) {
        throw HostError(source + ": " + LeftOverText(bytes, archive.Remaining()));
    }
}

std::optional<std::int32_t> Session::LoadProjectJson(const fs::path& file)
{
    std::string text;
    if (file == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        text = ReadFileText(file);
    }
    JsonDescription description;
    try {
        description = ParseJsonDescription(text);
    } catch (const HostError& error) {
        if (LooksLikeProject(text)) {
            throw HostError(file.string() + ": this looks like a project file: use --project " +
                            file.string());
        }
        throw HostError(file.string() + ": " + error.what());
    }

    // Members left out keep a new object's values, so start from what this fresh object stores.
    state_ = ObjectState();
    try {
        ApplyProjectJson(description.Value(), state_);
    } catch (const MemberError& error) {
        const std::string place = MemberPlace(text, error.Where());
        throw HostError(file.string() + ": " + error.Shown() + (place.empty() ? "" : " (" + place + ")") +
                        ": " + error.What());
    } catch (const HostError& error) {
        throw HostError(file.string() + ": " + error.what());
    }
    LoadBytes(*object_, WriteProjectState(state_), file.string());
    if (description.Value().contains("objectId")) {
        return state_.objectId;
    }
    return std::nullopt;
}

} // namespace corvane::host

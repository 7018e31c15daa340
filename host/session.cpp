/*
 * Builds a ready-to-use object from the options: the constructor loads the module, creates the
 * object, restores its state and then passes in the surroundings it works with. Both kinds of
 * project input end in LoadBytes, because a JSON description is first turned into the same bytes
 * that Serialize reads. Failures leave the constructor as exceptions, so no half-loaded session
 * remains.
 */
#include "host/session.h"

#include "host/files.h"
#include "host/hosterror.h"
#include "host/jsondescription.h"
#include "host/projectstate.h"
#include "host/searchpaths.h"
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
    // Made absolute first, so the result no longer depends on the current directory.
    fs::path result = fs::absolute(folder).lexically_normal();
    // "a/b/" normalises to "a/b/" with an empty last component; the object appends names itself.
    if (!result.empty() && result.filename().empty()) {
        result = result.parent_path();
    }
    return result;
}

sdk::String FolderText(const fs::path& folder)
{
    // Puts back the separator that AbsoluteFolder removed, because the object appends file names
    // directly to this text.
    return sdk::FromUtf8(folder.string() + "/");
}

} // namespace

// The module is declared before the object in the class, so it is loaded first and, as members are
// destroyed in reverse order, released last.
Session::Session(const Options& options)
    : options_(options), module_(std::make_unique<ExtensionModule>(FindModule(options.module))),
      object_(module_->CreateObject())
{
    // A project file wins when both inputs are given; with neither, the object keeps its initial
    // state.
    if (options_.project) {
        LoadBytes(ReadFileBytes(*options_.project), options_.project->string());
    } else if (options_.projectJson) {
        LoadProjectJson(*options_.projectJson);
    }

    object_->SetID(options_.id);

    sdk::String siteStructure;
    if (options_.siteStructure) {
        siteStructure = sdk::FromUtf8(ReadFileText(*options_.siteStructure));
    }
    // Called without a site structure file too, then with an empty string.
    object_->SetSiteStructure(siteStructure);

    sdk::StringList folders;
    // The defaults stand in only when the option is absent; a list given but empty stays empty.
    for (const std::string& entry : options_.publishFolders.value_or(DefaultPublishFolders())) {
        folders.push_back(sdk::FromUtf8(entry));
    }
    object_->SetPublishFolders(folders);

    fontLibrary_ =
        AbsoluteFolder(options_.fontLibrary ? *options_.fontLibrary
                                            : FindFontLibrary(ProgramFolder(), ProcessXdgEnvironment()));
    fontAwesome_ = AbsoluteFolder(options_.fontAwesome.value_or(fs::path(CORVANE_FONT_AWESOME)));
    object_->SetFontLibraryFolder(FolderText(fontLibrary_), FolderText(fontAwesome_));
}

std::vector<std::uint8_t> Session::SaveBytes() const
{
    // The archive works on this vector, so it is closed before the bytes are returned.
    std::vector<std::uint8_t> bytes;
    sdk::Archive archive(bytes, sdk::Archive::Mode::Store);
    object_->Serialize(archive);
    archive.Close();
    return bytes;
}

void Session::LoadBytes(std::vector<std::uint8_t> bytes, const std::string& source)
{
    sdk::Archive archive(bytes, sdk::Archive::Mode::Load);
    try {
        object_->Serialize(archive);
    } catch (const sdk::ArchiveException& error) {
        throw HostError(source + ": damaged project file: " + error.what());
    }
    // Serialize can succeed and still stop early, so bytes left unread also count as damage. The
    // object has already taken the state by then, which is harmless only because the exception
    // ends construction.
    if (archive.Remaining() != 0) {
        throw HostError(source + ": damaged project file: " + LeftOverText(archive.Remaining()));
    }
}

void Session::LoadProjectJson(const fs::path& file)
{
    std::string text;
    // A file name of "-" reads the description from standard input, and error messages then begin
    // with "-".
    if (file == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        text = ReadFileText(file);
    }
    nlohmann::ordered_json description;
    try {
        description = ParseJsonDescription(text);
    } catch (const HostError& error) {
        throw HostError(file.string() + ": " + error.what());
    }

    // Members left out keep a new object's values, so start from what this fresh object stores.
    ProjectState state;
    try {
        state = ReadProjectState(SaveBytes());
    } catch (const std::runtime_error& error) {
        // Either the archive's own error or bytes left over: both mean the two sides disagree on the layout.
        throw HostError(std::string("the module stores its state in an unexpected form: ") + error.what());
    }
    try {
        ApplyProjectJson(description, state);
    } catch (const HostError& error) {
        throw HostError(file.string() + ": " + error.what());
    }
    // Goes through Serialize like a project file, so the same damage checks apply to the generated
    // bytes.
    LoadBytes(WriteProjectState(state), file.string());
}

} // namespace corvane::host

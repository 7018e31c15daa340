#pragma once

#include "host/common/options.h"
#include "host/menu/module.h"
#include "host/menu/projectstate.h"
#include "sdk/textcodec.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace corvane::host {

// One opened menu, set up the way a page designer opens a project: load the module, create the object,
// read its state (project file or JSON description), then hand over the identity, the site structure,
// the publish folder table and the font folders.
class Session
{
public:
    // Throws HostError when any step fails; the message names the file or value at fault.
    explicit Session(const Options& options);

    const ExtensionModule& Module() const { return *module_; }
    sdk::ExtensionInterface& Object() const { return *object_; }
    const Options& GetOptions() const { return options_; }
    // The identifier handed to SetID: --id, else the one the project file or description stores, else 1.
    std::int32_t Id() const { return id_; }
    // The folders handed to SetFontLibraryFolder, absolute and without the trailing separator.
    const std::filesystem::path& FontLibraryFolder() const { return fontLibrary_; }
    const std::filesystem::path& FontAwesomeFolder() const { return fontAwesome_; }

    // The site structure handed to the object, as UTF-8 XML; empty when none was given.
    std::string SiteStructureText() const { return sdk::ToUtf8(siteStructure_); }

    // The object's state as Serialize writes it.
    std::vector<std::uint8_t> SaveBytes() const;
    // The same state as the host reads it; throws HostError when the two sides disagree on the layout.
    ProjectState ObjectState() const;
    // The state the object was made from: the project file's, or a new object's with the description
    // applied, or after RefreshState what the object stores. An object made from it (NewObject) is the
    // opened one again; the object itself writes its own schema and identifier into what it stores.
    const ProjectState& StoredState() const { return state_; }
    // Takes the state from the object once something has changed it (the properties sheet, SetURL); throws
    // HostError when the two sides disagree on the layout.
    void RefreshState();

    // Another object of the module, made from state and handed the same identity, site structure, publish
    // folders and font folders: for asking the module how a changed menu would come out without touching
    // the opened one.
    ExtensionModule::Object NewObject(const ProjectState& state) const;

private:
    void Configure(sdk::ExtensionInterface& object) const;
    void LoadBytes(sdk::ExtensionInterface& object, std::vector<std::uint8_t> bytes,
                   const std::string& source) const;
    // Returns the identifier the description gives, if it gives one.
    std::optional<std::int32_t> LoadProjectJson(const std::filesystem::path& file);

    Options options_;
    std::int32_t id_ = 1;
    std::unique_ptr<ExtensionModule> module_;
    ExtensionModule::Object object_;
    ProjectState state_;
    std::filesystem::path fontLibrary_;
    std::filesystem::path fontAwesome_;
    sdk::String siteStructure_;
    sdk::StringList publishFolders_;
};

} // namespace corvane::host

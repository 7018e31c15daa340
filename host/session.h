#pragma once

#include "host/module.h"
#include "host/options.h"

#include <cstdint>
#include <filesystem>
#include <memory>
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
    // The folders handed to SetFontLibraryFolder, absolute and without the trailing separator.
    const std::filesystem::path& FontLibraryFolder() const { return fontLibrary_; }
    const std::filesystem::path& FontAwesomeFolder() const { return fontAwesome_; }

    // The object's state as Serialize writes it.
    std::vector<std::uint8_t> SaveBytes() const;

private:
    void LoadBytes(std::vector<std::uint8_t> bytes, const std::string& source);
    void LoadProjectJson(const std::filesystem::path& file);

    Options options_;
    std::unique_ptr<ExtensionModule> module_;
    ExtensionModule::Object object_;
    std::filesystem::path fontLibrary_;
    std::filesystem::path fontAwesome_;
};

} // namespace corvane::host

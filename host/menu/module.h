#pragma once

#include "sdk/bitmap.h"
#include "sdk/entrypoints.h"
#include "sdk/extensioninterface.h"
#include "sdk/types.h"

#include <filesystem>
#include <memory>

namespace corvane::host {

// The plug-in module loaded with dlopen and its five entry points, found by name.
// Objects are reached only through the operation table of sdk/extensioninterface.h.
class ExtensionModule
{
public:
    // Loads the module; throws HostError when it cannot be loaded or lacks an entry point.
    explicit ExtensionModule(const std::filesystem::path& file);
    ~ExtensionModule();
    ExtensionModule(const ExtensionModule&) = delete;
    ExtensionModule& operator=(const ExtensionModule&) = delete;

    // Destroys an object through the module's own DeleteExtensionObject.
    struct ObjectDeleter
    {
        DeleteExtensionObjectFn destroy;
        void operator()(sdk::ExtensionInterface* object) const { destroy(object); }
    };
    using Object = std::unique_ptr<sdk::ExtensionInterface, ObjectDeleter>;

    // A new object; throws HostError when the module reports failure (a null object).
    Object CreateObject() const;
    sdk::String ToolbarText() const;
    sdk::String Description() const;
    // The toolbar picture, now owned by the caller; null when the module has none.
    std::unique_ptr<sdk::Bitmap> ToolbarBitmap() const;

    const std::filesystem::path& File() const { return file_; }

private:
    void* Symbol(const char* name);

    std::filesystem::path file_;
    void* handle_ = nullptr;
    CreateExtensionObjectFn create_ = nullptr;
    DeleteExtensionObjectFn delete_ = nullptr;
    GetToolbarTextFn toolbarText_ = nullptr;
    GetDescriptionFn description_ = nullptr;
    GetToolbarBitmapFn toolbarBitmap_ = nullptr;
};

} // namespace corvane::host

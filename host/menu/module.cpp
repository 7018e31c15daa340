#include "host/menu/module.h"

#include "host/common/hosterror.h"

#include <dlfcn.h>
#include <vector>

namespace corvane::host {

namespace fs = std::filesystem;

namespace {

// Text entry points copy at most capacity - 1 characters and answer min(length, capacity):
// an answer equal to the capacity may mean the text was cut, so ask again with more room.
sdk::String CallTextEntry(std::uint32_t (*entry)(char16_t*, std::uint32_t))
{
    for (std::uint32_t capacity = 64; capacity <= (1u << 20); capacity *= 4) {
        std::vector<char16_t> buffer(capacity, u'\0');
        const std::uint32_t answer = entry(buffer.data(), capacity);
        if (answer < capacity) {
            return sdk::String(buffer.data(), std::min<std::size_t>(
                                                  answer, std::char_traits<char16_t>::length(buffer.data())));
        }
    }
    throw HostError("the module's text entry point answers an impossibly long text");
}

} // namespace

ExtensionModule::ExtensionModule(const fs::path& file) : file_(file)
{
    // A bare name would send dlopen through the library search path instead of the named file.
    const fs::path target = file.has_parent_path() ? file : fs::path(".") / file;
    // The module keeps process-wide state (its Qt resources, its clipboard format) for the life of the
    // process, so it stays mapped after dlclose, as Qt's own plug-ins do; its statics end at exit.
    handle_ = ::dlopen(target.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (handle_ == nullptr) {
        const char* reason = ::dlerror();
        throw HostError("cannot load the module " + file.string() + ": " +
                        (reason ? reason : "unknown error"));
    }
    try {
        create_ = reinterpret_cast<CreateExtensionObjectFn>(Symbol(sdk::kCreateExtensionObject));
        delete_ = reinterpret_cast<DeleteExtensionObjectFn>(Symbol(sdk::kDeleteExtensionObject));
        toolbarText_ = reinterpret_cast<GetToolbarTextFn>(Symbol(sdk::kGetToolbarText));
        description_ = reinterpret_cast<GetDescriptionFn>(Symbol(sdk::kGetDescription));
        toolbarBitmap_ = reinterpret_cast<GetToolbarBitmapFn>(Symbol(sdk::kGetToolbarBitmap));
    } catch (...) {
        ::dlclose(handle_);
        throw;
    }
}

ExtensionModule::~ExtensionModule()
{
    ::dlclose(handle_);
}

void* ExtensionModule::Symbol(const char* name)
{
    ::dlerror();
    void* symbol = ::dlsym(handle_, name);
    if (symbol == nullptr) {
        throw HostError("the module " + file_.string() + " has no entry point " + name);
    }
    return symbol;
}

ExtensionModule::Object ExtensionModule::CreateObject() const
{
    sdk::ExtensionInterface* object = create_();
    if (object == nullptr) {
        throw HostError("the module could not create an extension object");
    }
    return Object(object, ObjectDeleter{delete_});
}

sdk::String ExtensionModule::ToolbarText() const
{
    return CallTextEntry(toolbarText_);
}

sdk::String ExtensionModule::Description() const
{
    return CallTextEntry(description_);
}

std::unique_ptr<sdk::Bitmap> ExtensionModule::ToolbarBitmap() const
{
    return std::unique_ptr<sdk::Bitmap>(toolbarBitmap_());
}

} // namespace corvane::host

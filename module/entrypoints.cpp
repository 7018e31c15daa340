// The module's five entry points. Only these are exported; everything else in the module is hidden.
#include "sdk/entrypoints.h"
#include "extension/vantrelextension.h"
#include "module/moduleresources.h"
#include "ui/properties.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <string_view>

#define CORVANE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr std::u16string_view kToolbarText = u"Corvane Menu";
constexpr std::u16string_view kDescription = u"Implements a corvane menu.";

// Copies at most capacity - 1 characters and always terminates the copy; returns the smaller of
// the full length and the capacity, so a caller sees truncation as a result equal to its capacity.
std::uint32_t CopyText(std::u16string_view text, char16_t* buffer, std::uint32_t capacity)
{
    if (buffer == nullptr || capacity == 0) {
        return 0;
    }
    const std::size_t count = std::min<std::size_t>(text.size(), capacity - 1);
    std::copy_n(text.data(), count, buffer);
    buffer[count] = u'\0';
    return std::min<std::uint32_t>(std::uint32_t(text.size()), capacity);
}

// Registers the resources when the module is loaded and unregisters them when it is unloaded.
struct ModuleRegistration
{
    ModuleRegistration() { corvane::module::RegisterModuleResources(); }
    ~ModuleRegistration() { corvane::module::UnregisterModuleResources(); }
    ModuleRegistration(const ModuleRegistration&) = delete;
    ModuleRegistration& operator=(const ModuleRegistration&) = delete;
};
const ModuleRegistration registration;

} // namespace

CORVANE_EXPORT corvane::sdk::ExtensionInterface* CreateExtensionObject()
{
    try {
        return new (std::nothrow) corvane::extension::CVantrelExtension(&corvane::ui::ShowPropertySheet);
    } catch (const std::bad_alloc&) {
        // The default items are allocated during construction; running out there is the same failure.
        return nullptr;
    }
}

CORVANE_EXPORT void DeleteExtensionObject(corvane::sdk::ExtensionInterface* object)
{
    delete object;
}

CORVANE_EXPORT std::uint32_t GetToolbarText(char16_t* buffer, std::uint32_t capacity)
{
    return CopyText(kToolbarText, buffer, capacity);
}

CORVANE_EXPORT std::uint32_t GetDescription(char16_t* buffer, std::uint32_t capacity)
{
    return CopyText(kDescription, buffer, capacity);
}

CORVANE_EXPORT corvane::sdk::Bitmap* GetToolbarBitmap()
{
    return corvane::module::LoadToolbarBitmap();
}

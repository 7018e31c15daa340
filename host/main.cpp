// corvane-host: a minimal stand-in for the page designer. It loads the module with dlopen, reads its
// toolbar entry and shows the project bytes of a new extension object.
#include "sdk/archive.h"
#include "sdk/entrypoints.h"
#include "sdk/textcodec.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <dlfcn.h>

namespace {

std::string ModulePath()
{
    // An empty variable counts as unset.
    const char* configured = std::getenv("CORVANE_MODULE");
    return configured != nullptr && *configured != '\0' ? configured : CORVANE_DEFAULT_MODULE;
}

// A missing symbol ends the process with status 1, so callers use the result unchecked. dlsym
// knows no types: Function must match what the module exports under that name.
template <typename Function> Function Lookup(void* module, const char* name)
{
    auto function = reinterpret_cast<Function>(dlsym(module, name));
    if (function == nullptr) {
        std::fprintf(stderr, "corvane-host: the module does not export %s\n", name);
        std::exit(1);
    }
    return function;
}

std::string Text(GetToolbarTextFn get)
{
    char16_t buffer[256];
    get(buffer, sizeof buffer / sizeof buffer[0]);
    return corvane::sdk::ToUtf8(buffer);
}

int Show(void* module)
{
    std::printf("toolbar text: %s\n",
                Text(Lookup<GetToolbarTextFn>(module, corvane::sdk::kGetToolbarText)).c_str());
    std::printf("description:  %s\n",
                Text(Lookup<GetDescriptionFn>(module, corvane::sdk::kGetDescription)).c_str());

    // Both functions are looked up before an object is made, so a missing delete function ends the
    // run while there is nothing to release.
    const auto create = Lookup<CreateExtensionObjectFn>(module, corvane::sdk::kCreateExtensionObject);
    const auto destroy = Lookup<DeleteExtensionObjectFn>(module, corvane::sdk::kDeleteExtensionObject);
    corvane::sdk::ExtensionInterface* object = create();
    if (object == nullptr) {
        std::fprintf(stderr, "corvane-host: the module could not create an object\n");
        return 1;
    }
    std::vector<std::uint8_t> bytes;
    {
        // The inner block ends the archive's life before the object is deleted and the bytes are
        // read.
        corvane::sdk::Archive archive(bytes, corvane::sdk::Archive::Mode::Store);
        object->Serialize(archive);
    }
    // The module made the object, so the module's own function releases it.
    destroy(object);

    std::printf("project bytes of a new object (%zu):\n", bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // A line ends after 16 bytes or at the last one: 18 bytes print as a row of 16 and a row
        // of 2.
        std::printf("%02X%c", bytes[i], (i % 16 == 15 || i + 1 == bytes.size()) ? '\n' : ' ');
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Without an argument the command is empty and leads to the usage text.
    const std::string command = argc > 1 ? argv[1] : "";
    if (command != "publish" && command != "show") {
        std::fprintf(stderr, "usage: corvane-host show | publish [DIR]\n");
        return 2;
    }
    const std::string path = ModulePath();
    // RTLD_NOW makes an unresolved function fail here rather than at its first call.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        std::fprintf(stderr, "corvane-host: cannot load %s: %s\n", path.c_str(), dlerror());
        return 1;
    }
    if (command == "publish") {
        std::fprintf(stderr,
                     "corvane-host: publishing pages is not available yet; showing the module instead\n");
    }
    return Show(module);
}

#include "extension/vantrelextension.h"

#include "sdk/asciitext.h"
#include "sdk/publishfolder.h"

#include <optional>

namespace corvane::extension {

String CVantrelExtension::GetPublishSubFolder(const String& path)
{
    const std::optional<String> extension = sdk::PublishExtension(path);
    if (!extension) {
        return {};
    }
    // The object's own table is lower-cased in place on every look-up, as it always was; the look-up
    // itself is the one the host checks published sites with.
    for (String& entry : publishFolders) {
        for (char16_t& c : entry) {
            c = sdk::LowerAscii(c);
        }
    }
    return sdk::PublishSubFolder(*extension, publishFolders);
}

} // namespace corvane::extension

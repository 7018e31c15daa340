#pragma once

#include "sdk/types.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Which publish sub-folder a linked file goes to, read the same way by the object that copies the file and
// by the host that checks the published site.
namespace corvane::sdk {

// The extension of the file named by path: the text after the last "." of its last component, ASCII
// letters in lower case, dots removed; nothing when the last component has no ".".
std::optional<String> PublishExtension(std::u16string_view path);

// The folder of the last "extension|folder" entry of table whose extension equals extension, both fields
// compared and returned with ASCII letters in lower case; empty without a match.
String PublishSubFolder(std::u16string_view extension, const StringList& table);

// The components of a publish sub-folder name, in UTF-8 and in order, split at "\\" and "/"; empty
// components and "." are dropped, so a leading separator does not make the name absolute. Nothing when a
// component is "..", which would climb out of the publish folder.
std::optional<std::vector<std::string>> SubFolderComponents(std::u16string_view subFolder);

} // namespace corvane::sdk

#include "extension/vantrelextension.h"

#include "text/fields.h"

#include <algorithm>

namespace corvane::extension {

namespace {

// File extensions and folder names of the table are ASCII; other letters are left alone.
void LowerCaseInPlace(String& text)
{
    for (char16_t& c : text) {
        if (c >= u'A' && c <= u'Z') {
            c = char16_t(c - u'A' + u'a');
        }
    }
}

} // namespace

String CVantrelExtension::GetPublishSubFolder(const String& path)
{
    const std::size_t lastSeparator = path.find_last_of(u"\\/");
    const std::size_t nameStart = lastSeparator == String::npos ? 0 : lastSeparator + 1;
    const std::size_t dot = path.rfind(u'.');
    if (dot == String::npos || dot < nameStart) {
        return {};
    }
    String extension = path.substr(dot);
    LowerCaseInPlace(extension);
    std::erase(extension, u'.');

    // Every entry is lower-cased in place, and a later match overrides an earlier one.
    String folder;
    for (String& entry : publishFolders) {
        LowerCaseInPlace(entry);
        if (text::ExtractField(entry, 0, u'|') == extension) {
            folder = text::ExtractField(entry, 1, u'|');
        }
    }
    return folder;
}

} // namespace corvane::extension

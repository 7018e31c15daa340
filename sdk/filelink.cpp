/*
 * Turns the text of a link into a file path and a copy name by looking at the disk. It takes off a
 * leading "localhost", turns backslashes into "/" and tests whether that path exists; only when it
 * does not is the percent-decoded path tried. When neither is found, the undecoded path and name
 * are returned, so a result does not prove that the file exists.
 */
#include "sdk/filelink.h"

#include "sdk/asciitext.h"

#include <algorithm>

#include <unistd.h>

namespace corvane::sdk {

namespace {

// Every "%" and two hexadecimal digits replaced by that byte; other text stays.
std::string PercentDecoded(std::string_view text)
{
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Decoding is a single pass: "%2520" becomes "%20". A "%" too near the end for two digits
        // stays as it is.
        if (text[i] == '%' && i + 2 < text.size() && HexDigitValue(text[i + 1]) >= 0 &&
            HexDigitValue(text[i + 2]) >= 0) {
            decoded += char(HexDigitValue(text[i + 1]) * 16 + HexDigitValue(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

bool Exists(const std::string& path)
{
    return ::access(path.c_str(), F_OK) == 0;
}

std::string LastComponent(const std::string& path)
{
    return path.substr(path.find_last_of('/') + 1);
}

} // namespace

LinkedFilePath ResolveFileLink(std::string_view after)
{
    constexpr std::string_view kLocalHost = "localhost";
    LinkedFilePath file;
    file.written = after;
    if (after.size() > kLocalHost.size() &&
        (after[kLocalHost.size()] == '/' || after[kLocalHost.size()] == '\\')) {
        std::string host(after.substr(0, kLocalHost.size()));
        std::transform(host.begin(), host.end(), host.begin(), [](char c) { return LowerAscii(c); });
        if (host == kLocalHost) {
            file.written.erase(0, kLocalHost.size());
        }
    }
    file.path = file.written;
    std::replace(file.path.begin(), file.path.end(), '\\', '/');
    file.name = LastComponent(file.path);
    if (!Exists(file.path)) {
        const std::string decodedPath = PercentDecoded(file.path);
        // Decoded from the last component itself, not cut from decodedPath, so that a "%2F" in it
        // still shows as a separator.
        const std::string decodedName = PercentDecoded(file.name);
        // A decoded separator or NUL would name another file than the page's link reaches.
        if (decodedPath != file.path && decodedPath.find('\0') == std::string::npos &&
            decodedName.find_first_of("/\\") == std::string::npos && Exists(decodedPath)) {
            file.path = decodedPath;
            file.name = decodedName;
        }
    }
    return file;
}

} // namespace corvane::sdk

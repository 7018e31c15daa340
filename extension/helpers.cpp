#include "extension/helpers.h"

#include "sdk/textcodec.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace corvane::extension {

namespace {

String FromAscii(std::string_view text)
{
    return String(text.begin(), text.end());
}

bool IsSeparator(char16_t c)
{
    return c == u'\\' || c == u'/';
}

// Replaces every occurrence of from, scanning left to right past each replacement.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// The opener named by $CORVANE_OPENER or xdg-open, searched along PATH unless it holds a slash.
// Resolved before forking so that the child only has to call execve.
std::string ResolveOpener()
{
    const char* configured = std::getenv("CORVANE_OPENER");
    std::string opener = configured != nullptr && *configured != '\0' ? configured : "xdg-open";
    if (opener.find('/') != std::string::npos) {
        return opener;
    }
    const char* pathVariable = std::getenv("PATH");
    std::string_view search = pathVariable != nullptr ? pathVariable : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const std::size_t colon = search.find(':');
        std::string folder(search.substr(0, colon));
        std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + opener;
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        if (colon == std::string_view::npos) {
            return {};
        }
        search.remove_prefix(colon + 1);
    }
}

// Path of the file this code was loaded from: the module, or the program that links the core.
std::string OwnModulePath()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&OwnModulePath), &info) == 0 || info.dli_fname == nullptr) {
        return {};
    }
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(info.dli_fname, error);
    return error ? std::string(info.dli_fname) : absolute.lexically_normal().string();
}

} // namespace

String FormatInteger(std::int32_t value)
{
    return FromAscii(std::to_string(value));
}

String FormatDecimal(float value, std::int32_t decimals)
{
    // More decimals than a double can carry add nothing but zeros, which are stripped anyway.
    const int precision = std::clamp<std::int32_t>(decimals, 0, 400);
    const double widened = value;
    const int length = std::snprintf(nullptr, 0, "%.*f", precision, widened);
    if (length <= 0) {
        return {};
    }
    std::string formatted(std::size_t(length) + 1, '\0');
    std::snprintf(formatted.data(), formatted.size(), "%.*f", precision, widened);
    formatted.resize(std::size_t(length));

    const String text = FromAscii(formatted);
    const String integerPart = ExtractField(text, 0, u'.');
    String fraction = ExtractField(text, 1, u'.');
    while (!fraction.empty() && (fraction.back() == u'0' || fraction.back() == u'.')) {
        fraction.pop_back();
    }
    return fraction.empty() ? integerPart : integerPart + u'.' + fraction;
}

String PointsToPixels(std::int32_t points)
{
    struct Row
    {
        std::int32_t upTo;
        const char16_t* pixels;
    };
    static constexpr Row kRows[] = {
        {6, u"8"},   {7, u"9.3"}, {8, u"11"},  {9, u"12"},   {10, u"13"},  {11, u"15"}, {12, u"16"},
        {13, u"17"}, {14, u"19"}, {15, u"20"}, {16, u"21"},  {18, u"24"},  {20, u"27"}, {22, u"29"},
        {24, u"32"}, {26, u"35"}, {28, u"37"}, {32, u"43"},  {36, u"48"},  {40, u"53"}, {48, u"64"},
        {56, u"75"}, {64, u"85"}, {72, u"96"}, {80, u"107"}, {96, u"128"},
    };
    for (const Row& row : kRows) {
        if (points <= row.upTo) {
            return row.pixels;
        }
    }
    return u"12";
}

String ColorToHex(Color color)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", unsigned(color & 0xFF), unsigned((color >> 8) & 0xFF),
                  unsigned((color >> 16) & 0xFF));
    return FromAscii(text);
}

Color BlendColors(Color first, Color second, std::int32_t weight)
{
    // The weight is a byte; outside 0 to 255 the channels would leave their byte.
    const std::uint32_t w = std::uint32_t(std::clamp<std::int32_t>(weight, 0, 255));
    Color result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const std::uint32_t a = (first >> shift) & 0xFF;
        const std::uint32_t b = (second >> shift) & 0xFF;
        // Each quotient is truncated before the sum, so weight 128 of white and black is exactly 128.
        result |= (b * (255 - w) / 255 + a * w / 255) << shift;
    }
    return result;
}

std::int32_t RoundToInt(double x)
{
    if (!(x > 0) && !(x < 0)) {
        return 0; // zero and NaN
    }
    const double rounded = x > 0 ? std::trunc(x + 0.5) : std::trunc(x - 0.5);
    if (rounded >= double(INT32_MAX)) {
        return INT32_MAX;
    }
    if (rounded <= double(INT32_MIN)) {
        return INT32_MIN;
    }
    return std::int32_t(rounded);
}

String FileNameFromPath(const String& path)
{
    const auto last = std::find_if(path.rbegin(), path.rend(), IsSeparator);
    return String(last.base(), path.end());
}

std::int32_t CreateFolderPath(const String& path)
{
    String normalised = path;
    std::replace(normalised.begin(), normalised.end(), u'\\', u'/');
    std::error_code error;
    // A separator in the first position is a root, not the end of a folder name.
    for (std::size_t at = normalised.find(u'/', 1); at != String::npos; at = normalised.find(u'/', at + 1)) {
        std::filesystem::create_directory(sdk::ToPath(normalised.substr(0, at)), error);
    }
    const bool created = std::filesystem::create_directory(sdk::ToPath(normalised), error);
    return created && !error ? 1 : 0;
}

void AddUnique(StringList& list, const String& text)
{
    if (std::find(list.begin(), list.end(), text) == list.end()) {
        list.push_back(text);
    }
}

String ExtractField(const String& text, std::int32_t index, char16_t separator)
{
    if (index < 0) {
        return {};
    }
    std::size_t start = 0;
    for (std::int32_t field = 0; field < index; ++field) {
        const std::size_t next = text.find(separator, start);
        if (next == String::npos) {
            return {};
        }
        start = next + 1;
    }
    const std::size_t end = text.find(separator, start);
    return text.substr(start, end == String::npos ? String::npos : end - start);
}

void OpenHelpDocument()
{
    detail::StartOpener(detail::HelpDocumentPath(OwnModulePath()));
}

bool IsFontAwesome(const String& name)
{
    return name == u"Font Awesome" || name == u"FontAwesome";
}

bool IsMaterialIcons(const String& name)
{
    return name == u"Material Icons";
}

String IconClassName(const String& icon)
{
    String result = icon;
    std::replace_if(
        result.begin(), result.end(), [](char16_t c) { return c == u' ' || c == u'.'; }, u'-');
    return result;
}

namespace detail {

std::string HelpDocumentPath(std::string modulePath)
{
    ReplaceAll(modulePath, ".vtx64", ".pdf");
    ReplaceAll(modulePath, ".vtx", ".pdf");
    ReplaceAll(modulePath, ".uvtx", ".pdf");
    return modulePath;
}

void StartOpener(const std::string& path)
{
    const std::string opener = ResolveOpener();
    if (opener.empty() || path.empty()) {
        return;
    }
    std::vector<char*> argv = {const_cast<char*>(opener.c_str()), const_cast<char*>(path.c_str()), nullptr};

    // Forked twice so that the opener is adopted by init: the host never waits for the viewer and
    // is left with no zombie. Only async-signal-safe calls happen between fork and execve.
    const pid_t child = fork();
    if (child < 0) {
        return;
    }
    if (child == 0) {
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            setsid();
            execve(argv[0], argv.data(), environ);
        }
        _exit(0);
    }
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
}

} // namespace detail

} // namespace corvane::extension

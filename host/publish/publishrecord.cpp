/*
 * Keeps a map from relative paths to digests, turns it into text and back, and answers whether a
 * given content is the recorded one. Parse judges each line by itself and drops what does not fit;
 * Text escapes names so that Parse can restore them. Parse stores paths in normal form, while Set
 * and Wrote take them as given, so callers must pass normal paths: "./a.css" would miss the entry
 * "a.css".
 */
#include "host/publish/publishrecord.h"

namespace corvane::host {

namespace fs = std::filesystem;

namespace {

// Capitals are refused too: Wrote compares digests as plain text, and the record holds lower-case
// digits.
bool IsDigest(std::string_view text)
{
    return text.size() == 64 && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// A path of names below the folder, none of them climbing or empty.
bool IsPlainRelative(const fs::path& path)
{
    if (path.empty() || !path.is_relative()) {
        return false;
    }
    for (const fs::path& component : path) {
        if (component.empty() || component == "." || component == "..") {
            return false;
        }
    }
    return true;
}

// sha256sum's escape for a name holding a backslash or a line break: the line starts with a backslash.
std::string EscapedName(const std::string& name, bool& escaped)
{
    std::string text;
    escaped = false;
    for (const char c : name) {
        if (c == '\\' || c == '\n' || c == '\r') {
            escaped = true;
            text += '\\';
            text += c == '\\' ? '\\' : c == '\n' ? 'n' : 'r';
        } else {
            text += c;
        }
    }
    return text;
}

// Undoes EscapedName, appending to name. A backslash at the end or before any other letter fails,
// and name is then left half filled.
bool UnescapeName(std::string_view text, std::string& name)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            name += text[i];
            continue;
        }
        if (++i == text.size()) {
            return false;
        }
        if (text[i] == '\\') {
            name += '\\';
        } else if (text[i] == 'n') {
            name += '\n';
        } else if (text[i] == 'r') {
            name += '\r';
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

PublishRecord PublishRecord::Parse(std::string_view text)
{
    PublishRecord record;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const bool escaped = !line.empty() && line.front() == '\\';
        if (escaped) {
            line.remove_prefix(1);
        }
        // The digest, a space, and a space or an asterisk (sha256sum's text and binary marks).
        if (line.size() < 67 || !IsDigest(line.substr(0, 64)) || line[64] != ' ' ||
            (line[65] != ' ' && line[65] != '*')) {
            continue;
        }
        std::string name;
        if (!escaped) {
            name = line.substr(66);
        } else if (!UnescapeName(line.substr(66), name)) {
            continue;
        }
        // Normalising first makes "css/../a.css" and "a.css" one key, and the later of two lines
        // for a path wins. A ".." that remains leads out of the folder and fails the check below.
        const fs::path path = fs::path(name).lexically_normal();
        if (IsPlainRelative(path) && name.find('\0') == std::string::npos) {
            record.files_[path] = std::string(line.substr(0, 64));
        }
    }
    return record;
}

std::string PublishRecord::Text() const
{
    std::string text;
    for (const auto& [path, digest] : files_) {
        bool escaped = false;
        const std::string name = EscapedName(path.generic_string(), escaped);
        text += (escaped ? "\\" : "") + digest + "  " + name + "\n";
    }
    return text;
}

bool PublishRecord::Wrote(const fs::path& relative, const std::string& sha256) const
{
    // An empty digest stands for a file that could not be read, so it matches nothing, whatever
    // the record holds.
    const auto found = files_.find(relative);
    return found != files_.end() && !sha256.empty() && found->second == sha256;
}

void PublishRecord::Set(const fs::path& relative, const std::string& sha256)
{
    files_[relative] = sha256;
}

} // namespace corvane::host

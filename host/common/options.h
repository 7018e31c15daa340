#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace corvane::host {

// What the command line asks for. Options may stand anywhere; "--" ends them.
struct Options
{
    std::optional<std::filesystem::path> module;
    std::optional<std::filesystem::path> project;
    std::optional<std::filesystem::path> projectJson;
    std::optional<std::filesystem::path> siteStructure;
    // The object's identifier; when left out, the one the project stores, else 1.
    std::optional<std::int32_t> id;
    // EXT|SUB entries; empty optional means the usual table.
    std::optional<std::vector<std::string>> publishFolders;
    std::optional<std::filesystem::path> fontLibrary;
    std::optional<std::filesystem::path> fontAwesome;
    std::int32_t previewWidth = 100;
    std::int32_t previewHeight = 100;
    bool sizeGiven = false;
    // publish may replace an index.html that corvane-host did not write.
    bool force = false;
    // The address of the page the markup is written for (html and snippet); publish writes ./index.html.
    std::string page;
    // snippet: the site's root as the browser asks for it ("/", "/site/"), to write the addresses from.
    std::optional<std::string> base;
    // serve: the port to listen on (0: one the system picks; none: 8000 or the first free one above it),
    // and whether to open the page in the browser.
    std::optional<std::int32_t> port;
    bool open = false;
    // serve: a site folder of the user's own whose pages get the menu, and the IPv4 address to listen on
    // (none: 127.0.0.1).
    std::optional<std::filesystem::path> siteFolder;
    std::optional<std::string> bind;
    // check: "text", one line per finding, or "json", one JSON object a line.
    std::string format = "text";
    bool help = false;
    bool version = false;

    std::string command;
    std::vector<std::string> arguments;
};

// Parses argv; throws HostError on an unknown option, a missing or malformed value.
Options ParseCommandLine(const std::vector<std::string>& arguments);

// The command word of a command line that may hold bad options: the first argument that is neither an
// option nor the value of one; empty when there is none.
std::string CommandWord(const std::vector<std::string>& arguments);

// A decimal 32-bit integer making up the whole text; throws HostError naming what.
std::int32_t ParseInteger(const std::string& text, const std::string& what);

// "; did you mean NAME?" for the known name nearest to word where word is most likely a slip of the pen
// for it (a letter or two off, ignoring case); empty otherwise.
std::string DidYouMean(const std::string& word, const std::vector<std::string>& known);

// The publish folder table used when none is given.
std::vector<std::string> DefaultPublishFolders();

// The usage text.
std::string UsageText();

} // namespace corvane::host

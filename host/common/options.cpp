/*
 * Turns the command line into one Options value in a single left-to-right pass, and supplies the
 * usage text, the default folder table and suggestions for mistyped words. ParseCommandLine picks
 * a branch by option name and hands --id and --size to parsers that throw HostError on bad input.
 * CommandWord walks the same arguments without checking them, so it still answers where
 * ParseCommandLine would throw. It relies on kValueOptions to know which options swallow the next
 * argument, so that table and the branches of ParseCommandLine have to change together.
 */
#include "host/common/options.h"

#include "host/common/hosterror.h"
#include "sdk/persistedjson.h"

#include <algorithm>
#include <charconv>

namespace corvane::host {

namespace {

// Largest preview side: enough for any design view, small enough that a typo cannot exhaust memory.
constexpr std::int32_t kMaxPreviewSide = 8192;

// Sets both sides or neither: options is written only after both numbers have passed. For
// "640x480" the separator is at index 3, so the width comes from "640" and the height from "480".
void ParseSize(const std::string& text, Options& options)
{
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos) {
        throw HostError("--size wants WIDTHxHEIGHT, not \"" + text + "\"");
    }
    // A missing side or a second separator needs no test of its own: "x480" gives ParseInteger an
    // empty width, and "10x20x3" leaves "20x3" as the height, both of which it refuses.
    const std::int32_t width = ParseInteger(text.substr(0, x), "--size width");
    const std::int32_t height = ParseInteger(text.substr(x + 1), "--size height");
    if (width < 1 || height < 1 || width > kMaxPreviewSide || height > kMaxPreviewSide) {
        throw HostError("--size wants both sides from 1 to " + std::to_string(kMaxPreviewSide) + ", not \"" +
                        text + "\"");
    }
    options.previewWidth = width;
    options.previewHeight = height;
    options.sizeGiven = true;
}

// The options that take a value, as the next argument or after "=".
constexpr const char* kValueOptions[] = {"--module", "--project",        "--project-json", "--site-structure",
                                         "--id",     "--publish-folder", "--font-library", "--font-awesome",
                                         "--size",   "--port",           "--page",         "--site",
                                         "--bind",   "--format",         "--base"};

} // namespace

// Finds the command by stepping over options without checking their names or values. For --port
// 8080 serve it skips index 1 along with index 0 and returns serve; for --port=8080 serve there is
// nothing extra to skip.
std::string CommandWord(const std::vector<std::string>& arguments)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--") {
            return i + 1 < arguments.size() ? arguments[i + 1] : std::string();
        }
        if (argument.size() < 2 || argument.compare(0, 2, "--") != 0) {
            return argument;
        }
        // An option that carries "=" already holds its value. An unknown option is taken to have
        // none, so the word after it can be returned as the command.
        const bool takesNext = argument.find('=') == std::string::npos &&
                               std::find(std::begin(kValueOptions), std::end(kValueOptions), argument) !=
                                   std::end(kValueOptions);
        i += takesNext ? 1 : 0;
    }
    return {};
}

// Accepts an optional minus and decimal digits, nothing else: "-7" passes, while "+7" and " 7" do
// not. The name in what goes only into the message.
std::int32_t ParseInteger(const std::string& text, const std::string& what)
{
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The error covers text without digits and values out of range, such as 2147483648; comparing
    // stop with end catches trailing text, as in "12px", where the 12 alone would have parsed.
    if (text.empty() || error != std::errc() || stop != end) {
        throw HostError(what + " wants a 32-bit integer, not \"" + text + "\"");
    }
    return value;
}

// Returns a fragment to append to a message, so callers need not test for an empty result.
// "--projct" is one edit from --project and yields "; did you mean --project?".
std::string DidYouMean(const std::string& word, const std::vector<std::string>& known)
{
    // Longer words than any name are no slip, and would make the comparison long.
    constexpr std::size_t kLongest = 40;
    if (word.empty() || word.size() > kLongest) {
        return {};
    }
    const std::string* nearest = nullptr;
    std::size_t best = 0;
    for (const std::string& name : known) {
        const std::size_t distance = sdk::persisted::json_detail::EditDistance(word, name);
        // Strictly less keeps the earliest of equally near names, so the order of known settles
        // ties.
        if (nearest == nullptr || distance < best) {
            nearest = &name;
            best = distance;
        }
    }
    // Two edits for a word of six letters or more, one for a shorter: "sav" is save, "ls" is nothing.
    const std::size_t allowed = word.size() >= 6 ? 2 : 1;
    // A distance of 0 means the word itself is known and the complaint lies elsewhere, as with
    // --open=yes, so it gets no suggestion. nearest stays null when known is empty.
    if (nearest == nullptr || best == 0 || best > allowed) {
        return {};
    }
    return "; did you mean " + *nearest + "?";
}

// Entries have the EXT|SUB form that --publish-folder takes, with the type written without a dot.
// Parsing does not copy this table into Options; an unset publishFolders stands for it.
std::vector<std::string> DefaultPublishFolders()
{
    return {"png|images", "jpg|images", "jpeg|images", "gif|images", "svg|images", "webp|images",
            "pdf|files",  "zip|files",  "doc|files",   "docx|files", "xls|files",  "xlsx|files"};
}

// A single-valued option given twice keeps its last value, whereas --publish-folder adds up.
// Whether the command word names a real command is not checked here.
Options ParseCommandLine(const std::vector<std::string>& arguments)
{
    Options options;
    std::vector<std::string> positional;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Tested before "--" itself, so that once options have ended even a second "--" is kept as
        // an ordinary argument. A lone "-" lands here too, unless an option takes it as its value.
        if (optionsEnded || argument.size() < 2 || argument.compare(0, 2, "--") != 0) {
            positional.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // Only notes the wish and reads on, so a bad option later on the line still throws. The
        // whole argument has to match: --help=1 falls through to the unknown options.
        if (argument == "--help") {
            options.help = true;
            continue;
        }
        if (argument == "--version") {
            options.version = true;
            continue;
        }
        if (argument == "--force") {
            options.force = true;
            continue;
        }
        std::string name = argument;
        std::optional<std::string> value;
        // Splits at the first "=", so a value may contain more of them: --page=/a?b=c gives the
        // name --page and the value /a?b=c.
        if (const std::size_t equals = argument.find('='); equals != std::string::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        }
        // Moves i past a value that stands in the next argument, so that the loop does not read it
        // again; a branch must therefore call this only once. The next argument is taken whatever
        // it looks like: --page --open makes --open the page.
        const auto takeValue = [&]() -> std::string {
            if (value) {
                return *value;
            }
            if (i + 1 >= arguments.size()) {
                throw HostError(name + " wants a value");
            }
            return arguments[++i];
        };
        if (name == "--module") {
            options.module = takeValue();
        } else if (name == "--project") {
            options.project = takeValue();
        } else if (name == "--project-json") {
            options.projectJson = takeValue();
        } else if (name == "--site-structure") {
            options.siteStructure = takeValue();
        } else if (name == "--id") {
            options.id = ParseInteger(takeValue(), "--id");
        } else if (name == "--publish-folder") {
            // Kept as typed for the message. Text made of dots alone, such as "...", leaves an
            // empty entry, which is then refused for want of a bar.
            const std::string given = takeValue();
            // ".pdf|docs" as a file manager writes the type: the table's types have no dot.
            const std::string entry = given.substr(std::min(given.find_first_not_of('.'), given.size()));
            const std::size_t bar = entry.find('|');
            // Both halves must be there: "|images" has its bar at 0, "png" has none, and in "png|"
            // the bar at 3 is the last of 4 characters.
            if (bar == 0 || bar == std::string::npos || bar + 1 == entry.size()) {
                throw HostError("--publish-folder wants EXT|SUB, for example png|images, not \"" + given +
                                "\"");
            }
            // The first entry starts an empty list instead of a copy of the default table, so
            // giving even one entry replaces all the defaults.
            if (!options.publishFolders) {
                options.publishFolders.emplace();
            }
            options.publishFolders->push_back(entry);
        } else if (name == "--font-library") {
            options.fontLibrary = takeValue();
        } else if (name == "--font-awesome") {
            options.fontAwesome = takeValue();
        } else if (name == "--size") {
            ParseSize(takeValue(), options);
        } else if (name == "--page") {
            options.page = takeValue();
        } else if (name == "--base") {
            options.base = takeValue();
        } else if (name == "--port") {
            const std::string text = takeValue();
            std::int32_t port = -1;
            const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), port);
            // Zero is let through as the request for a port of the system's choosing, while
            // "65536" parses as an integer but fails the upper bound.
            if (text.empty() || error != std::errc() || stop != text.data() + text.size() || port < 0 ||
                port > 65535) {
                throw HostError(
                    "--port wants a port number from 1 to 65535 (or 0, to let the system choose), not \"" +
                    text + "\"");
            }
            options.port = port;
        } else if (name == "--format") {
            options.format = takeValue();
            if (options.format != "text" && options.format != "json") {
                throw HostError("--format wants text or json, not \"" + options.format + "\"");
            }
        } else if (name == "--open" && !value) {
            options.open = true;
        } else if (name == "--site") {
            options.siteFolder = takeValue();
        } else if (name == "--bind") {
            options.bind = takeValue();
        } else {
            std::vector<std::string> known(std::begin(kValueOptions), std::end(kValueOptions));
            known.insert(known.end(), {"--help", "--version", "--force", "--open"});
            throw HostError("unknown option " + name + DidYouMean(name, known) + " (see --help)");
        }
    }
    // Checked after the loop so that the order of the two options does not matter.
    if (options.project && options.projectJson) {
        throw HostError("--project and --project-json exclude each other");
    }
    if (!positional.empty()) {
        options.command = positional.front();
        options.arguments.assign(positional.begin() + 1, positional.end());
    }
    return options;
}

// In this raw literal a closing parenthesis directly followed by a double quote would end the text
// early. Defaults are repeated by hand, such as the 100x100 of Options, and must follow any change
// there.
std::string UsageText()
{
    return R"(usage: corvane-host [OPTIONS] COMMAND [ARGS]

Loads CorvaneMenu.uvtx, creates one menu object and drives it like a page designer.

Commands:
  html | css | header       print GetHtml, GetCSS or GetHeaderHtml as returned
  info                      name, description, version, sizes, links, fonts and resources
  urls                      every link as N<TAB>url, numbered from 1 depth first (an item, then
                            its sub-items), as every message numbers links
  set-url N TEXT            replace link N (as urls numbers it) and write the project back to
                            --project, or the link's url member back to --project-json
  dump                      the stored state as JSON (the form --project-json reads)
  settings                  every setting the menu keeps, with its type, range and meaning, as JSON
  save FILE                 write the stored state as a project file
  publish DIR               write DIR/index.html with the menu and everything it needs
  snippet DIR               for an existing page: DIR/head.html, DIR/body.html and what they need
  preview FILE.png          the design-view drawing (--size WxH, default 100x100)
  toolbar-bitmap FILE.png   the toolbar picture
  properties                the properties sheet; OK writes the project back to --project
  serve                     a live preview: publish into a private folder, serve it on
                            http://127.0.0.1:8000/ (or --port), publish again whenever the project,
                            the description, the site structure, a linked file or the icon font
                            library changes, and reload the page in the browser; Ctrl+C ends it.
                            With --site DIR it serves DIR with the menu added to every page
  check                     lint the menu as it would be published: one line per finding (durations,
                            z-index, width basis and width the page cannot use, contrast below 4.5:1,
                            empty or broken item texts, unknown icons, empty or unknown links, and
                            page links and bookmarks missing from --site-structure, addresses no
                            browser follows, linked files publish cannot copy), each with its fix
                            where there is one; exit status 0 nothing found, 1 findings, 2 the menu
                            could not be checked

Options:
  --module PATH             the module (else $CORVANE_MODULE, else the installed one)
  --project FILE            read the state from a project file
  --project-json FILE       read the state from a JSON description ("-" for standard input)
  --id N                    the object's identifier (default: the one the project
                            stores, else 1)
  --site-structure FILE     the site structure, UTF-8 XML
  --publish-folder EXT|SUB  a publish folder table entry; repeatable (default: images and files)
  --font-library DIR        the icon font library folder (else the first of
                            $XDG_DATA_HOME, the installed one and $XDG_DATA_DIRS
                            that holds corvane-menu/fontlibrary)
  --font-awesome DIR        the Font Awesome font folder
  --size WxH                the preview's size in pixels
  --page URL                the address of the page that html and snippet write the menu for; the
                            accessible menu marks its link to that page as the current one, and
                            snippet writes its addresses from that page's folder (DIR is the site's root)
  --base PATH               snippet: write the addresses from the site's root as the browser asks for
                            it (/ or /site/), so that one snippet holds in every page at any depth
  --force                   let publish and snippet replace files that corvane-host did not write
                            (or that changed since), which they otherwise name and leave
  --port N                  serve: the port to listen on (default 8000 or the first free one
                            above it; 0 lets the system choose)
  --open                    serve: open the page in the browser ($CORVANE_OPENER, else xdg-open)
  --site DIR                serve: the site folder to serve, the menu's snippet added to each of its
                            pages after <head> and <body>; its files are watched too
  --bind ADDR               serve: the IPv4 address to listen on (default 127.0.0.1; any other lets
                            other machines read the site)
  --format text|json        check: one line per finding (text), or one JSON object a line with the
                            item's path, the rule, the message and the fix (json)
  --version                 the program's version and the module's interface version
  --help                    this text

Exit status: 0 done; 1 bad input or a failure, nothing half-written; 2 no command given;
3 published, but linked files did not all reach the site or smart links have no working address
there (each one is named on standard error);
serve exits with 0 when SIGINT, SIGTERM or SIGHUP ends it.
)";
}

} // namespace corvane::host

/*
 * Maps a command word to work on one menu through a table that gives the argument counts, usage
 * text, handler and failure status for each word. The caller first has ValidateCommandLine find
 * the row and refuse bad combinations, then runs the row's handler with a loaded Session, or with
 * the options alone where the row names such a handler. Handlers ask the menu object or the
 * session's state and print, or write files. Failures travel as exceptions: HostError carries a
 * message still to be shown, while ReportedProblems carries a status because its lines are already
 * on standard error.
 */
#include "host/cli/commands.h"

#include "host/check/checkcommand.h"
#include "host/common/files.h"
#include "host/common/hosterror.h"
#include "host/drawing/pngimage.h"
#include "host/drawing/rastersurface.h"
#include "host/menu/jsondescription.h"
#include "host/menu/projectstate.h"
#include "host/menu/propertiescommand.h"
#include "host/menu/session.h"
#include "host/menu/settingslist.h"
#include "host/publish/isolatedsnippet.h"
#include "host/publish/publisher.h"
#include "host/serve/servecommand.h"
#include "sdk/asciitext.h"
#include "sdk/itemtree.h"
#include "sdk/textcodec.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <string>

namespace corvane::host {

namespace {

void Print(const std::string& text)
{
    // The length is passed along, so a zero byte in the text does not end the output. A failed
    // write only marks the stream; main looks at that mark after its last flush.
    std::cout.write(text.data(), std::streamsize(text.size()));
}

void PrintText(const sdk::String& text)
{
    Print(sdk::ToUtf8(text));
}

std::string Join(const sdk::StringList& list)
{
    std::string joined;
    for (const sdk::String& entry : list) {
        // The separator goes in front of an entry once joined holds text, so the entries a and b
        // give "a, b" and an empty list gives an empty string.
        joined += (joined.empty() ? "" : ", ") + sdk::ToUtf8(entry);
    }
    return joined;
}

// A folder as handed to the object, with a note when it is not there.
std::string FolderLine(const std::filesystem::path& folder)
{
    // The overload with an error code does not throw for a folder that cannot be examined: it
    // counts as missing and info goes on with its other lines.
    std::error_code error;
    return folder.string() + "/" + (std::filesystem::is_directory(folder, error) ? "" : " (missing)") + "\n";
}

void RunHtml(Session& session, const std::vector<std::string>&)
{
    PrintText(session.Object().GetHtml(sdk::FromUtf8(session.GetOptions().page)));
}

void RunCss(Session& session, const std::vector<std::string>&)
{
    PrintText(session.Object().GetCSS());
}

void RunHeader(Session& session, const std::vector<std::string>&)
{
    PrintText(session.Object().GetHeaderHtml());
}

void RunInfo(Session& session, const std::vector<std::string>&)
{
    sdk::ExtensionInterface& object = session.Object();
    // The object fills the sizes and both lists through references, so the zeros and the empty
    // lists are what gets printed if it sets nothing.
    std::int32_t width = 0;
    std::int32_t height = 0;
    object.GetMinimumSize(width, height);
    sdk::StringList resources;
    object.IncludeResource(resources);
    sdk::StringList fonts;
    object.IncludeFonts(fonts);
    Print("toolbar text: " + sdk::ToUtf8(session.Module().ToolbarText()) + "\n");
    Print("description: " + sdk::ToUtf8(session.Module().Description()) + "\n");
    Print("version: " + std::to_string(object.GetVersion()) + "\n");
    Print("minimum size: " + std::to_string(width) + "x" + std::to_string(height) + "\n");
    Print("url count: " + std::to_string(object.GetURLCount()) + "\n");
    Print("font library: " + sdk::ToUtf8(object.GetFontLibrary()) + "\n");
    Print("resources: " + Join(resources) + "\n");
    Print("fonts: " + Join(fonts) + "\n");
    // Made absolute so that the line does not depend on the current folder. The normal form is
    // worked out on the text alone, without following links: /a/b/../m becomes /a/m.
    Print("module: " + std::filesystem::absolute(session.Module().File()).lexically_normal().string() + "\n");
    Print("font library folder: " + FolderLine(session.FontLibraryFolder()));
    Print("font awesome folder: " + FolderLine(session.FontAwesomeFolder()));
}

void RunUrls(Session& session, const std::vector<std::string>&)
{
    // Links are numbered from 1 here as in every message of the host; the module counts from 0. The stored
    // tree walked once: asking GetURL for each number searches the tree from its start every
    // time, which cost the square of the menu's size.
    const ProjectState& state = session.StoredState();
    // The lines are gathered during the walk and printed in one go. A place.link of 0 with the
    // address a.html gives "1", a tab and "a.html".
    std::string lines;
    sdk::WalkItems(state.items, [&](const ProjectItem& item, const sdk::ItemPlace& place) {
        lines += std::to_string(place.link + 1) + "\t" + sdk::ToUtf8(item.url) + "\n";
    });
    Print(lines);
}

// Changes the link in the loaded object, then writes the menu back in the form it came in: the
// session's saved bytes for a project, one edited member for a JSON description. The checks come
// first, so a refused call changes neither object nor file.
void RunSetUrl(Session& session, const std::vector<std::string>& arguments)
{
    const auto& project = session.GetOptions().project;
    const auto& description = session.GetOptions().projectJson;
    if (!project && !description) {
        throw HostError("set-url writes the menu back, so it needs --project FILE or --project-json FILE");
    }

    // Numbered from 1, as urls lists them and as publish, serve and check name them.
    const std::int32_t number = ParseInteger(arguments[0], "set-url N");
    const std::int32_t count = session.Object().GetURLCount();
    // With three links, 0 and 4 are refused and 3 passes, to become index 2 in the object. With no
    // links every number is refused, and the message says so instead of giving a range.
    if (number < 1 || number > count) {
        throw HostError("set-url: there is no link " + arguments[0] +
                        (count == 0 ? std::string(" (the menu has no links)")
                                    : " (the menu has links 1 to " + std::to_string(count) + ")"));
    }
    session.Object().SetURL(number - 1, sdk::FromUtf8(arguments[1]));
    // The object was changed directly, so the session refreshes its state before SaveBytes or
    // StoredState is used below.
    session.RefreshState();
    if (project) {
        WriteFileAtomically(*project, session.SaveBytes());
        return;
    }
    // The description keeps its own form: only the link's member changes.
    std::vector<std::size_t> position;
    // Taken from the refreshed state and not from the argument, so the description receives the
    // address as the menu now holds it.
    std::string url;
    sdk::WalkItems(session.StoredState().items, [&](const ProjectItem& item, const sdk::ItemPlace& place) {
        if (place.link == number - 1) {
            position.assign(place.position.begin(), place.position.end());
            url = sdk::ToUtf8(item.url);
        }
    });
    // The edited text is complete before any writing starts, so a description that cannot be read
    // or edited stays as it was.
    std::string text;
    try {
        text = WithItemString(ReadFileText(*description), position, "url", url);
    } catch (const HostError& error) {
        throw HostError("set-url: " + description->string() + ": " + error.what());
    }
    WriteFileAtomically(*description, text);
}

void RunDump(Session& session, const std::vector<std::string>&)
{
    // Shows the state under ObjectState, whereas urls and set-url walk StoredState. The 2 is the
    // indent of each level; the JSON text has no line end of its own, so one is added.
    Print(ProjectStateToJson(session.ObjectState()).dump(2) + "\n");
}

// Needs no menu: the rows are the host's own.
void RunSettings(const Options&)
{
    Print(SettingsList().dump(2) + "\n");
}

void RunSave(Session& session, const std::vector<std::string>& arguments)
{
    WriteFileAtomically(arguments[0], session.SaveBytes());
}

// Linked files that did not reach the site and smart links without a working address there are named one
// by one once the rest is in place.
void ReportProblems(const Published& published)
{
    for (const std::string& problem : published.problems) {
        std::cerr << "corvane-host: " << problem << "\n";
    }
    // The exception gives main the exit status without a second message. Callers do this last,
    // since it throws: by then the published paths are printed and the icon warnings are out.
    if (!published.problems.empty()) {
        throw ReportedProblems(kExitFilesMissing);
    }
}

// An icon the font lacks shows nothing on the page; the page is published all the same.
void WarnOfMissingIcons(const Session& session)
{
    for (const std::string& line : IconWarnings(session)) {
        std::cerr << "corvane-host: warning: " << line << "\n";
    }
}

// A publish refused for the folder's own files names each on a line of its own.
template <class Publish> Published PublishOrNameKept(Publish&& publish)
{
    try {
        return publish();
    } catch (const SiteFilesKept& kept) {
        for (const std::string& line : kept.Lines()) {
            std::cerr << "corvane-host: " << line << "\n";
        }
        // Swapped for ReportedProblems because the lines above already tell the user everything.
        // Other exceptions from publish pass through untouched and are worded by main.
        throw ReportedProblems(kExitFailure);
    }
}

void RunPublish(Session& session, const std::vector<std::string>& arguments)
{
    const FontFolders fonts{session.FontLibraryFolder(), session.FontAwesomeFolder()};
    // The lambda captures by reference, which holds because PublishOrNameKept calls it before this
    // statement ends.
    const Published published = PublishOrNameKept(
        [&] { return PublishPage(session.Object(), arguments[0], fonts, SettingsFor(session)); });
    Print(published.head.string() + "\n");
    WarnOfMissingIcons(session);
    ReportProblems(published);
}

void RunSnippet(Session& session, const std::vector<std::string>& arguments)
{
    const FontFolders fonts{session.FontLibraryFolder(), session.FontAwesomeFolder()};
    const Published published = PublishOrNameKept(
        [&] { return PublishIsolatedSnippet(session, arguments[0], fonts, SettingsFor(session)); });
    Print(published.head.string() + "\tinto the page's head element\n");
    Print(published.body.string() + "\tinto the page's body element, where the menu's markup may stand\n");
    const Options& options = session.GetOptions();
    // Without a base or a page the copied files belong next to the page; either option alone is
    // enough to send them to the site's root folder instead.
    const char* where = !options.base && options.page.empty()
                            ? "\tbeside the page, which refers to it by a relative address\n"
                            : "\tin the site's root folder, where the page's addresses lead\n";
    for (const std::filesystem::path& copied : published.copied) {
        // The copied paths are joined to the folder of the head file: /out/head.html and img/a.png
        // print as /out/img/a.png.
        Print((published.head.parent_path() / copied).string() + where);
    }
    WarnOfMissingIcons(session);
    ReportProblems(published);
}

// The pictures are PNG whatever the name says, so a name that says otherwise is refused before any drawing.
void RequirePngName(const std::string& command, const std::string& file)
{
    // Only the last extension counts, in either case: menu.PNG passes, while menu, menu.jpg and
    // menu.png.txt are refused.
    if (sdk::LowerAscii(std::filesystem::path(file).extension().string()) != ".png") {
        throw HostError(command + " writes PNG pictures only: name the file FILE.png, not \"" + file + "\"");
    }
}

// Draws into memory and writes the picture only after the checks on the surface have passed, so a
// failed check leaves an earlier picture in place.
void RunPreview(Session& session, const std::vector<std::string>& arguments)
{
    RequirePngName("preview", arguments[0]);
    const Options& options = session.GetOptions();
    RasterSurface surface(options.previewWidth, options.previewHeight);
    session.Object().Draw(surface, {0, 0, options.previewWidth, options.previewHeight});
    // The design view shares its surface with everything else on the page, so a tool left behind is a fault.
    if (!surface.Misuse().empty()) {
        throw HostError("Draw misused the drawing surface: " + surface.Misuse().front());
    }
    // Draw has to select the stock outline and the stock fill again before it returns; one of the
    // two left changed is enough to refuse the picture.
    if (surface.SelectedOutline() != RasterSurface::kStockOutline ||
        surface.SelectedFill() != RasterSurface::kStockFill) {
        throw HostError("Draw left its own drawing tools selected");
    }
    if (surface.LiveTools() != 0) {
        throw HostError("Draw left " + std::to_string(surface.LiveTools()) + " drawing tools unreleased");
    }
    WriteFileAtomically(arguments[0], EncodePng(surface.Width(), surface.Height(), surface.Pixels().data()));
}

void RunToolbarBitmap(Session& session, const std::vector<std::string>& arguments)
{
    RequirePngName("toolbar-bitmap", arguments[0]);
    const auto bitmap = session.Module().ToolbarBitmap();
    // Covers a module that returns no bitmap as well as one with an empty bitmap, so EncodePng is
    // given positive sizes only.
    if (!bitmap || bitmap->Width() <= 0 || bitmap->Height() <= 0) {
        throw HostError("the module has no toolbar picture");
    }
    WriteFileAtomically(arguments[0], EncodePng(bitmap->Width(), bitmap->Height(), bitmap->Pixels()));
}

// A command that needs the Qt application (the properties sheet) belongs here too; Session stays the same.
const Command kCommands[] = {
    {"html", 0, 0, "html", RunHtml},
    {"css", 0, 0, "css", RunCss},
    {"header", 0, 0, "header", RunHeader},
    {"info", 0, 0, "info", RunInfo},
    {"urls", 0, 0, "urls", RunUrls},
    {"set-url", 2, 2, "set-url N TEXT", RunSetUrl},
    {"dump", 0, 0, "dump", RunDump},
    {"settings", 0, 0, "settings", nullptr, kExitFailure, RunSettings},
    {"save", 1, 1, "save FILE", RunSave},
    {"publish", 1, 1, "publish DIR", RunPublish},
    {"snippet", 1, 1, "snippet DIR", RunSnippet},
    {"preview", 1, 1, "preview FILE.png [--size WxH]", RunPreview},
    {"toolbar-bitmap", 1, 1, "toolbar-bitmap FILE.png", RunToolbarBitmap},
    {"properties", 0, 0, "properties --project FILE", RunProperties},
    {"check", 0, 0, "check [--site-structure FILE] [--format text|json]", RunCheck, kExitCannotCheck},
    {"serve", 0, 0, "serve [--port N] [--open] [--site DIR] [--bind ADDR]", nullptr, kExitFailure, RunServe},
};

} // namespace

// Compares the whole name with case, so HTML does not find html. The pointer leads into the
// constant table and stays valid for the life of the program.
const Command* FindCommand(const std::string& name)
{
    for (const Command& command : kCommands) {
        if (name == command.name) {
            return &command;
        }
    }
    return nullptr;
}

// Goes from the general to the particular: the word itself, the number of arguments, then options
// that belong to one command. The first fault found is the one reported, and the reference
// returned leads into the constant table.
const Command& ValidateCommandLine(const Options& options)
{
    const Command* command = FindCommand(options.command);
    if (command == nullptr) {
        std::vector<std::string> names;
        for (const Command& known : kCommands) {
            names.emplace_back(known.name);
        }
        throw HostError("unknown command \"" + options.command + "\"" + DidYouMean(options.command, names) +
                        " (see --help)");
    }
    const std::size_t count = options.arguments.size();
    // Both bounds are inclusive: set-url has 2 and 2, so one or three arguments bring up its usage
    // text. The handlers index their arguments without a test of their own and rely on this one.
    if (count < command->minArguments || count > command->maxArguments) {
        throw HostError(std::string("usage: corvane-host [OPTIONS] ") + command->usage);
    }
    if (options.command == "set-url" && options.projectJson == "-") {
        throw HostError("set-url writes the description back, which standard input cannot take: give "
                        "--project-json FILE");
    }
    if (options.sizeGiven && options.command != "preview") {
        throw HostError("--size is for the preview command only");
    }
    if ((options.port || options.open || options.siteFolder || options.bind) && options.command != "serve") {
        throw HostError("--port, --open, --site and --bind are for the serve command only");
    }
    // Judged by value: "text" passes with any command, while another format needs check.
    if (options.format != "text" && options.command != "check") {
        throw HostError("--format is for the check command only");
    }
    if (options.base && options.command != "snippet") {
        throw HostError("--base is for the snippet command only");
    }
    return *command;
}

// Works from the raw arguments because parsing the options may be what failed. A failed check
// gives kExitCannotCheck, and a word that is in no row gives kExitFailure.
int FailureStatus(const std::vector<std::string>& arguments)
{
    const Command* command = FindCommand(CommandWord(arguments));
    return command != nullptr ? command->failureStatus : kExitFailure;
}

} // namespace corvane::host

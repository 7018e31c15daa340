#include "extension/vantrelextension.h"

#include "iconfont/iconfontnames.h"
#include "text/fields.h"

#include <string>

namespace corvane::extension {

namespace {

// Version of the host interface this object implements.
constexpr std::int32_t kInterfaceVersion = 11;
constexpr std::int32_t kMinimumSize = 16;

} // namespace

// The stored values start with their defaults and the item list empty; SetDefaults then adds the items.
CVantrelExtension::CVantrelExtension(PropertiesFunction properties) : properties_(properties)
{
    currentBreakpoint = -1;
    SetDefaults();
}

CVantrelExtension::~CVantrelExtension() = default;

void CVantrelExtension::SetDefaults()
{
    // Every stored value but the items and the breakpoint data.
    sdk::persisted::ResetValues(*this);
    fontLibraryFolder.clear();

    // Appended after whatever the list holds: the constructor is the only caller and starts empty.
    for (const CMenuItem& item : model::DefaultMenuItems()) {
        items.Append(item);
    }

    StoreBreakpointData();
}

void CVantrelExtension::StoreBreakpointData() {}

std::int32_t CVantrelExtension::GetVersion()
{
    return kInterfaceVersion;
}

void CVantrelExtension::Properties(sdk::WindowHandle parent)
{
    if (properties_ != nullptr) {
        properties_(*this, parent);
    }
}

void CVantrelExtension::Move(const sdk::Rect& rect)
{
    bounds = rect;
}

std::int32_t CVantrelExtension::UseDIV()
{
    return 0;
}

void CVantrelExtension::GetMinimumSize(std::int32_t& width, std::int32_t& height)
{
    width = kMinimumSize;
    height = kMinimumSize;
}

String CVantrelExtension::GetBkColor()
{
    return {};
}
String CVantrelExtension::GetBkImage()
{
    return {};
}
String CVantrelExtension::GetUniqueName()
{
    return {};
}
void CVantrelExtension::SetUniqueName(const String&) {}
void CVantrelExtension::SetID(std::int32_t id)
{
    objectId = id;
}
std::int32_t CVantrelExtension::IncludePngFix()
{
    return 0;
}
String CVantrelExtension::GetStartofPageHTML()
{
    return {};
}
std::int32_t CVantrelExtension::GetAssetCount()
{
    return 0;
}
String CVantrelExtension::GetAssetFileName(std::int32_t)
{
    return {};
}
void CVantrelExtension::SetAssetFileName(std::int32_t, const String&) {}
String CVantrelExtension::GetDocumentReadyScript()
{
    return {};
}

void CVantrelExtension::IncludeResource(StringList& resources)
{
    if (inlineSvgIcons == 0 && iconfont::IsFontAwesome(iconFontName)) {
        text::AddUnique(resources, u"fontawesome-webfont.ttf");
    }
}

String CVantrelExtension::GetTheme()
{
    return {};
}
void CVantrelExtension::SetPublishFolders(const StringList& folders)
{
    publishFolders = folders;
}
void CVantrelExtension::SetStyleSheet(const String&) {}
void CVantrelExtension::SetRootFolder(const String&) {}
void CVantrelExtension::SetSharedFolder(const String&) {}
String CVantrelExtension::GetBeginOfBodyHTML()
{
    return {};
}
String CVantrelExtension::GetEndOfBodyHTML()
{
    return {};
}
void CVantrelExtension::IncludeFonts(StringList& fonts)
{
    text::AddUnique(fonts, fontName);
}
std::int32_t CVantrelExtension::GetDisplayMode()
{
    return 0;
}

void CVantrelExtension::LoadBreakpointData(std::int32_t breakpoint, std::int32_t)
{
    // The menu is the same at every breakpoint, so an entry stored for it changes nothing.
    currentBreakpoint = breakpoint;
}

String CVantrelExtension::GetBreakPointCSS(std::int32_t, std::int32_t, std::int32_t, std::int32_t)
{
    return {};
}

void CVantrelExtension::SetFontLibraryFolder(const String& libraryFolder, const String& awesomeFolder)
{
    fontLibraryFolder = libraryFolder;
    fontAwesomeFolder = awesomeFolder;
}

String CVantrelExtension::GetFontLibrary()
{
    if (inlineSvgIcons != 0) {
        return {};
    }
    return iconFontName;
}

} // namespace corvane::extension

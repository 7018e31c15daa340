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

// Members are created empty in declaration order; the settings then get their defaults.
CVantrelExtension::CVantrelExtension(PropertiesFunction properties) : properties_(properties)
{
    currentBreakpoint = -1;
    SetDefaults();
}

CVantrelExtension::~CVantrelExtension() = default;

void CVantrelExtension::SetDefaults()
{
    objectId = 0;
    fontName = u"Arial";
    fontSize = 12;
    fontStyle = 0;
    textAlign = 1;
    position = 0;

    textColor = 0xFFFFFF;
    textHoverColor = 0xC8C8C8;
    backgroundColor = 0x000000;

    zIndex = u"999";
    widthBasis = u"4.8";
    duration = 200;
    hoverTransition = 200;
    easing = 5;

    iconFontName = u"Font Awesome";
    fontLibraryFolder.clear();
    inlineSvgIcons = 0;

    struct DefaultItem
    {
        const char16_t* text;
        const char16_t* icon;
        Color color;
    };
    static constexpr DefaultItem kDefaultItems[] = {
        {u"Email", u"envelope", 0xC0C0C0},      {u"Facebook", u"facebook", 0x949494},
        {u"Instagram", u"instagram", 0x808080}, {u"Twitter", u"twitter", 0x606060},
        {u"YouTube", u"youtube", 0x383838},
    };
    // Appended after whatever the list holds: the constructor is the only caller and starts empty.
    for (const DefaultItem& entry : kDefaultItems) {
        CMenuItem item;
        item.text = entry.text;
        item.icon = entry.icon;
        item.color = entry.color;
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

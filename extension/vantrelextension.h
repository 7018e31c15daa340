#pragma once

#include "iconfont/iconfontlibrary.h"
#include "model/menuitem.h"
#include "sdk/archive.h"
#include "sdk/extensioninterface.h"
#include "sdk/persistedvalues.h"
#include "sdk/types.h"
#include "sdk/xmldocument.h"

#include <cstdint>

namespace corvane::extension {

using model::CMenuItem;
using model::MenuItemList;
using sdk::Color;
using sdk::String;
using sdk::StringList;
using sdk::StringMap;

class CVantrelExtension;

// Shows the property sheet for an object over the host's window. The module passes the Qt sheet;
// an object made without one (the core tests) shows nothing.
using PropertiesFunction = void (*)(CVantrelExtension& object, sdk::WindowHandle parent);

// One menu placed on a page. The host reaches it only through the operation table. Its stored settings
// are the members of the table of persisted values, under their own names (objectId, items, position,
// ..., inlineSvgIcons).
class CVantrelExtension final : public sdk::ExtensionInterface, public sdk::persisted::Values<MenuItemList>
{
public:
    explicit CVantrelExtension(PropertiesFunction properties = nullptr);
    ~CVantrelExtension() override;
    CVantrelExtension(const CVantrelExtension&) = delete;
    CVantrelExtension& operator=(const CVantrelExtension&) = delete;

    // --- The host's operation table, in its order ---
    std::int32_t GetVersion() override;
    void Draw(sdk::DrawingSurface& surface, const sdk::Rect& rect) override;
    void Properties(sdk::WindowHandle parent) override;
    String GetHtml(const String& text) override;
    String GetHeaderHtml() override;
    std::int32_t CopyFiles(const String& folder, const String& text) override;
    void Move(const sdk::Rect& rect) override;
    void Serialize(sdk::Archive& archive) override;
    std::int32_t UseDIV() override;
    void GetMinimumSize(std::int32_t& width, std::int32_t& height) override;
    String GetBkColor() override;
    String GetBkImage() override;
    String GetUniqueName() override;
    void SetUniqueName(const String& name) override;
    void SetSiteStructure(const String& xml) override;
    void SetID(std::int32_t id) override;
    std::int32_t IncludePngFix() override;
    std::int32_t GetURLCount() override;
    String GetURL(std::int32_t index) override;
    void SetURL(std::int32_t index, const String& url) override;
    String GetStartofPageHTML() override;
    std::int32_t GetAssetCount() override;
    String GetAssetFileName(std::int32_t index) override;
    void SetAssetFileName(std::int32_t index, const String& name) override;
    String GetDocumentReadyScript() override;
    void IncludeResource(StringList& resources) override;
    String GetTheme() override;
    void SetPublishFolders(const StringList& folders) override;
    void SetStyleSheet(const String& styleSheet) override;
    void SetRootFolder(const String& folder) override;
    void SetSharedFolder(const String& folder) override;
    String GetBeginOfBodyHTML() override;
    String GetEndOfBodyHTML() override;
    String GetCSS() override;
    void IncludeFonts(StringList& fonts) override;
    std::int32_t GetDisplayMode() override;
    void LoadBreakpointData(std::int32_t breakpoint, std::int32_t unused) override;
    String GetBreakPointCSS(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) override;
    void SetFontLibraryFolder(const String& libraryFolder, const String& fontAwesomeFolder) override;
    String GetFontLibrary() override;

    // --- Operations the system calls itself ---
    // Gives every setting its default and appends the five default items.
    void SetDefaults();
    // Changes nothing: the menu is the same at every breakpoint, and breakpointData keeps its entries.
    void StoreBreakpointData();

    // Links: the item with link number index in depth-first pre-order; counter starts at -1.
    CMenuItem* GetMenuItem(std::int32_t index, std::int32_t& counter, CMenuItem* parent);
    // Number of items below item (item itself not counted).
    std::int32_t GetURLCountMenu(const CMenuItem& item);
    // The link as written into the published page ("file://" links point into the publish folder).
    String GetRealURL(const String& url);

    // Publish sub-folder for the file named by path, or empty.
    String GetPublishSubFolder(const String& path);
    void CopyLinkedFiles(const String& folder, const CMenuItem& item);
    String PrepareImagesFolder(const String& folder, const String& path);

    // Timing function of easing (empty outside 0 to 14); nothing here calls it, a host or later style may.
    String GetEasing();
    String GetIconCSS(const StringList& icons, std::int32_t fontSize, std::int32_t unused);

    // Icon fonts.
    String GetIconFontFileName(const String& name);
    String GetFamilyName(const String& name);
    String GetFontAwesomeFileName();
    void GetIconFontMap(const String& iconFont, StringList& list);
    String GetIconFontGlyph(const String& iconFont, const String& iconName);
    String GetIconSVG(const String& icon, const String& className);
    // Glyph path from Font Awesome's SVG font; nothing here calls it, a host wanting font units may.
    String GetFontAwesomeSVG(const String& name, std::int32_t& unitsPerEm, std::int32_t& advanceWidth);
    // Glyph path from Material Icons' SVG font; nothing here calls it, a host wanting font units may.
    String GetMaterialIconSVG(const String& name, std::int32_t& unitsPerEm, std::int32_t& advanceWidth);

    // --- Members not stored, in declaration order ---
    sdk::Rect bounds;
    sdk::XmlDocument siteStructure;
    StringList publishFolders;
    std::int32_t currentBreakpoint = -1;
    String fontLibraryFolder;
    String fontAwesomeFolder;
    StringMap glyphCache;
    // What is kept of the icon font library's files between calls, while they stay the same; not saved.
    iconfont::IconFontFiles iconFontFiles;

private:
    PropertiesFunction properties_;
};

} // namespace corvane::extension

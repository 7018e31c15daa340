/*
 * Declares the calls a host makes on an extension object, as a class of virtual methods that the
 * module implements. Apart from the destructor every method is pure, so a concrete class has to
 * define them all. Inputs arrive by value or const reference; results come back by value or
 * through non-const references. The interface holds no state, so whatever a setter passes in lasts
 * only if the implementation stores it. Objects are created and deleted through the function types
 * in sdk/entrypoints.h.
 */
#pragma once

#include "sdk/archive.h"
#include "sdk/drawingsurface.h"
#include "sdk/types.h"

#include <cstdint>

namespace corvane::sdk {

// The host's operation table for one extension object, in the exact order of the host interface.
// The host reaches an object only through a pointer to this table.
class ExtensionInterface
{
public:
    // Virtual, so that deleting through this type runs the derived destructor. Under the Itanium
    // C++ ABI, which g++ uses on Linux, it takes two table entries, so GetVersion, number 2 here,
    // is the third entry.
    virtual ~ExtensionInterface() = default;                                                             // 1
    virtual std::int32_t GetVersion() = 0;                                                               // 2
    // Tools have an order to keep: create, select and remember the returned handle, draw, select
    // the remembered handle again, then delete. DeleteTool accepts only a tool that is no longer
    // selected.
    virtual void Draw(DrawingSurface& surface, const Rect& rect) = 0;                                    // 3
    virtual void Properties(WindowHandle parent) = 0;                                                    // 4
    virtual String GetHtml(const String& text) = 0;                                                      // 5
    virtual String GetHeaderHtml() = 0;                                                                  // 6
    virtual std::int32_t CopyFiles(const String& folder, const String& text) = 0;                        // 7
    virtual void Move(const Rect& rect) = 0;                                                             // 8
    // For a menu object the layout comes from the lists in sdk/persistedvalues.h: the schema
    // number first, then the members, so objectId is second and items third. Changing that order
    // would make existing project files read wrongly.
    virtual void Serialize(Archive& archive) = 0;                                                        // 9
    virtual std::int32_t UseDIV() = 0;                                                                   // 10
    // Returns two values, so both go out through the references; an override has to assign each
    // one.
    virtual void GetMinimumSize(std::int32_t& width, std::int32_t& height) = 0;                          // 11
    virtual String GetBkColor() = 0;                                                                     // 12
    virtual String GetBkImage() = 0;                                                                     // 13
    virtual String GetUniqueName() = 0;                                                                  // 14
    virtual void SetUniqueName(const String& name) = 0;                                                  // 15
    virtual void SetSiteStructure(const String& xml) = 0;                                                // 16
    virtual void SetID(std::int32_t id) = 0;                                                             // 17
    virtual std::int32_t IncludePngFix() = 0;                                                            // 18
    // Count, get and set by index let the host walk and rewrite the entries without knowing the
    // container; the asset methods below follow the same pattern.
    virtual std::int32_t GetURLCount() = 0;                                                              // 19
    virtual String GetURL(std::int32_t index) = 0;                                                       // 20
    virtual void SetURL(std::int32_t index, const String& url) = 0;                                      // 21
    virtual String GetStartofPageHTML() = 0;                                                             // 22
    virtual std::int32_t GetAssetCount() = 0;                                                            // 23
    virtual String GetAssetFileName(std::int32_t index) = 0;                                             // 24
    virtual void SetAssetFileName(std::int32_t index, const String& name) = 0;                           // 25
    virtual String GetDocumentReadyScript() = 0;                                                         // 26
    // The result goes into the caller's list, so an override that assigned the list instead of
    // appending would drop entries already in it. IncludeFonts has the same shape.
    virtual void IncludeResource(StringList& resources) = 0;                                             // 27
    virtual String GetTheme() = 0;                                                                       // 28
    virtual void SetPublishFolders(const StringList& folders) = 0;                                       // 29
    virtual void SetStyleSheet(const String& styleSheet) = 0;                                            // 30
    virtual void SetRootFolder(const String& folder) = 0;                                                // 31
    virtual void SetSharedFolder(const String& folder) = 0;                                              // 32
    virtual String GetBeginOfBodyHTML() = 0;                                                             // 33
    virtual String GetEndOfBodyHTML() = 0;                                                               // 34
    virtual String GetCSS() = 0;                                                                         // 35
    virtual void IncludeFonts(StringList& fonts) = 0;                                                    // 36
    virtual std::int32_t GetDisplayMode() = 0;                                                           // 37
    // The second parameter has to stay in the signature, because the caller passes two arguments.
    virtual void LoadBreakpointData(std::int32_t breakpoint, std::int32_t unused) = 0;                   // 38
    virtual String GetBreakPointCSS(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) = 0; // 39
    virtual void SetFontLibraryFolder(const String& libraryFolder, const String& fontAwesomeFolder) = 0; // 40
    // Adding a method even after this one needs host and module built together: a host calling a
    // further entry on an object with the shorter table would read past its end.
    virtual String GetFontLibrary() = 0;                                                                 // 41
};

} // namespace corvane::sdk

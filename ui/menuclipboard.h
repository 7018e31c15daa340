#pragma once

#include "model/menuitem.h"

#include <QByteArray>

// Copying menu items between menus, in this and other running hosts: a MenuBarItemList in the project
// file's encodings under the clipboard format below.
namespace corvane::ui {

// The clipboard format of copied menu items. It needs no registration with Qt: the MIME type text itself
// is the identifier, the same in every process, so it is valid as soon as the module is loaded.
inline constexpr const char* kClipboardMimeType = "application/x-qt-windows-mime;value=\"VTL_MENU_DATA\"";

// The stream of list: its count, then every record's five texts and its own child list.
QByteArray EncodeMenuData(const model::MenuBarItemList& list);

// Reads one list from the start of bytes; bytes after the last record are ignored. Truncated or
// damaged data throws sdk::ArchiveException, and list is then left unchanged.
void DecodeMenuData(const QByteArray& bytes, model::MenuBarItemList& list);

// Makes list the clipboard's only content; returns 1.
int PutMenuData(const model::MenuBarItemList& list);

// When the clipboard offers the format, reads its list into list (which should be empty) and tells
// whether it held at least one record; false, with list unchanged, when it does not offer the format.
// Damaged data throws sdk::ArchiveException and leaves list unchanged.
bool GetMenuData(model::MenuBarItemList& list);

// Whether the clipboard currently offers the format.
bool HasMenuData();

} // namespace corvane::ui

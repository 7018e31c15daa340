#pragma once

#include <QString>
#include <QStringList>

// The General page's "Icon Font:" list: which icon fonts the library offers and which one is chosen.
namespace corvane::ui {

// The entry the list always holds; with a library folder the folders' titles follow it.
inline const QString kFontAwesomeEntry = QStringLiteral("Font Awesome");

// A library folder's title: its name without the part after its last dot.
QString LibraryTitle(const QString& folderName);

// The titles of the sub-folders of folder, sorted by name: titles that begin with "_" and empty
// ones are left out. Nothing when the folder cannot be read.
QStringList LibraryTitles(const QString& folder);

// The entry to select for the icon font name. Without a library folder the one entry is chosen when it
// begins with the name in any case (an empty name chooses nothing); with one, the entry equal to the
// name in any case, else the first. -1 selects nothing.
int IconFontSelection(const QStringList& entries, const QString& iconFontName, bool hasLibraryFolder);

} // namespace corvane::ui

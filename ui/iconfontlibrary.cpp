/*
 * Turns the sub-folders of a folder into titles for a list and finds the entry that stands for a
 * stored font name.
 */
#include "ui/iconfontlibrary.h"

#include <QDir>

namespace corvane::ui {

QString LibraryTitle(const QString& folderName)
{
    // Only the last dot counts: "Arrows.v2.font" gives "Arrows.v2", and ".font" gives an empty
    // title, which LibraryTitles drops.
    const qsizetype dot = folderName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? folderName : folderName.left(dot);
}

QStringList LibraryTitles(const QString& folder)
{
    QStringList titles;
    if (folder.isEmpty())
        return titles;
    // Without QDir::Hidden: a folder whose name starts with a dot has an empty title anyway.
    const QStringList names =
        QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) {
        const QString title = LibraryTitle(name);
        if (!title.isEmpty() && !title.startsWith(QLatin1Char('_')))
            titles.append(title);
    }
    return titles;
}

int IconFontSelection(const QStringList& entries, const QString& iconFontName, bool hasLibraryFolder)
{
    if (!hasLibraryFolder) {
        if (iconFontName.isEmpty() || entries.isEmpty())
            return -1;
        // The entry has to begin with the name, not the other way round: "font awe" selects "Font
        // Awesome", "Font Awesome 5" selects nothing.
        return entries.first().startsWith(iconFontName, Qt::CaseInsensitive) ? 0 : -1;
    }
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries[i].compare(iconFontName, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return entries.isEmpty() ? -1 : 0;
}

} // namespace corvane::ui

#include "ui/fontcombobox.h"

#include <QFont>
#include <QFontDatabase>

#include <algorithm>

namespace corvane::ui {

QStringList InstalledFontFamilies(bool allFonts)
{
    QStringList families;
    for (const QString& family : QFontDatabase::families()) {
        // Qt lists a family once however many styles and files it has; smoothly scalable outline
        // fonts stand for TrueType, and a symbol writing system for the symbol character set.
        if (!allFonts && (!QFontDatabase::isSmoothlyScalable(family) ||
                          QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol)))
            continue;
        families.append(family);
    }
    std::stable_sort(families.begin(), families.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return families;
}

CFontComboBox::CFontComboBox(QWidget* parent, bool allFonts) : QComboBox(parent)
{
    setEditable(false);
    for (const QString& family : InstalledFontFamilies(allFonts))
        addItem(family, QFont(family));
}

} // namespace corvane::ui

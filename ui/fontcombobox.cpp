#include "ui/fontcombobox.h"

#include "ui/stylerules.h"

#include <QFontDatabase>
#include <QRegularExpression>

#include <algorithm>

namespace corvane::ui {

QString FamilyName(const QString& qtFamily)
{
    static const QRegularExpression foundry(QStringLiteral(R"(\s*\[[^\[\]]*\]$)"));
    QString family = qtFamily;
    family.remove(foundry);
    return family;
}

QStringList InstalledFontFamilies(bool allFonts)
{
    QStringList families;
    for (const QString& family : QFontDatabase::families()) {
        // Qt lists a family once however many styles and files it has; smoothly scalable outline
        // fonts stand for TrueType, and a symbol writing system for the symbol character set.
        if (!allFonts && (!QFontDatabase::isSmoothlyScalable(family) ||
                          QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol)))
            continue;
        families.append(FamilyName(family));
    }
    std::stable_sort(families.begin(), families.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    // Two foundries' "Nimbus Sans" are one family for a page; sorting put them side by side.
    families.erase(std::unique(families.begin(), families.end(),
                               [](const QString& a, const QString& b) {
                                   return QString::compare(a, b, Qt::CaseInsensitive) == 0;
                               }),
                   families.end());
    return families;
}

CFontComboBox::CFontComboBox(QWidget* parent, bool allFonts) : QComboBox(parent)
{
    setEditable(false);
    for (const QString& family : InstalledFontFamilies(allFonts))
        addItem(family, family);
}

void CFontComboBox::SelectFamily(const QString& family)
{
    QStringList families;
    for (int i = 0; i < count(); ++i)
        families.append(FamilyAt(i));
    int index = FontEntryIndex(families, family);
    if (index < 0) {
        const QString shown = family.isEmpty() ? QStringLiteral("(no font named)") : family;
        insertItem(0, shown + QStringLiteral(" (not installed)"), family);
        setItemData(0, QStringLiteral("%1 is not installed on this computer").arg(shown), Qt::ToolTipRole);
        index = 0;
    }
    setCurrentIndex(index);
}

QString CFontComboBox::FamilyAt(int index) const
{
    return index >= 0 ? itemData(index).toString() : QString();
}

} // namespace corvane::ui

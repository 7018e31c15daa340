#pragma once

#include <QComboBox>
#include <QString>
#include <QStringList>

namespace corvane::ui {

// A family name as a page names it: Qt's foundry qualifier (" [urw]", which Qt adds where two foundries
// ship a family of the same name) removed.
QString FamilyName(const QString& qtFamily);

// The installed font families a page may name, one per family name, sorted without regard to case.
// allFonts admits symbol fonts too; the ordinary list leaves them out, as it does bitmap fonts.
QStringList InstalledFontFamilies(bool allFonts);

// A drop-down list of installed fonts that fills itself when created. Each entry carries the family
// name it stands for; a family that is not installed can be shown as an entry of its own.
class CFontComboBox final : public QComboBox
{
    Q_OBJECT

public:
    explicit CFontComboBox(QWidget* parent = nullptr, bool allFonts = false);

    // Selects the entry of family, compared without regard to case. A family no entry has gets an entry
    // of its own at the top, marked as not installed, so that the list always shows what is stored.
    void SelectFamily(const QString& family);
    // The family entry index stands for; empty for no entry.
    QString FamilyAt(int index) const;
};

} // namespace corvane::ui

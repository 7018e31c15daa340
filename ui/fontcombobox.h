#pragma once

#include <QComboBox>
#include <QStringList>

namespace corvane::ui {

// The installed font families a page may name, one per family, sorted without regard to case.
// allFonts admits symbol fonts too; the ordinary list leaves them out, as it does bitmap fonts.
QStringList InstalledFontFamilies(bool allFonts);

// A drop-down list of installed fonts that fills itself when created. Each entry carries its QFont.
class CFontComboBox final : public QComboBox
{
    Q_OBJECT

public:
    explicit CFontComboBox(QWidget* parent = nullptr, bool allFonts = false);
};

} // namespace corvane::ui

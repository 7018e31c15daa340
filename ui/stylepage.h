#pragma once

#include "model/menuitem.h"
#include "sdk/types.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>

namespace Ui {
class StylePage;
}

namespace corvane::ui {

// The sheet's second page: the menu's corner, colours, font, alignment, stacking order, item width and
// animation timings, and the accessible menu. It works on the copies below, filled by the sheet before the
// page opens.
class CStylePage final : public QWidget
{
    Q_OBJECT

public:
    explicit CStylePage(QWidget* parent = nullptr);
    ~CStylePage() override;

    // --- Copies; the three indexes are -1 when their list shows no entry ---
    std::int32_t position = 0;
    sdk::Color backgroundColor = 0;
    sdk::Color textColor = 0;
    sdk::Color textHoverColor = 0;
    QString fontName;
    std::int32_t fontSize = 0;
    std::int32_t fontStyle = 0;
    std::int32_t textAlign = 0;
    QString zIndex;
    QString widthBasis;
    std::int32_t duration = 0;
    std::int32_t hoverTransition = 0;
    // The accessible menu and the toggle's name as typed (empty for the default).
    bool accessible = false;
    QString toggleLabel;

    // The items whose colours the contrast note measures (the General page's, as they stand).
    void SetItems(const model::MenuItemList& items);

    // Whether the page has been shown, and so filled its controls from the copies.
    bool IsOpened() const { return opened_; }

    // The first timing field that holds no integer, or nullptr.
    QWidget* InvalidField() const;
    // Asks for an integer in field and gives it the focus.
    void RefuseField(QWidget* field);

    // Takes the copies from the controls (the font and size lists keep theirs current themselves).
    // A timing field without an integer is refused instead and nothing is taken. True before the page
    // was opened, as there is nothing to take.
    bool Commit();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Open();
    void OnFontChanged(int index);
    void OnSizeChanged(int index);
    void ShowContrast();

    std::unique_ptr<Ui::StylePage> form_;
    bool opened_ = false;
    model::MenuItemList items_;
};

} // namespace corvane::ui

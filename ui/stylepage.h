#pragma once

#include "model/menuitem.h"
#include "sdk/persistedvalues.h"
#include "sdk/types.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string_view>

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

    // --- Copies, filled by the sheet. The page edits the values and options whose row in the table of
    // persisted values names one of its controls; the three indexes are -1 when their list shows no entry,
    // and the toggle's name is as typed (empty for the default) ---
    sdk::persisted::Settings values;
    sdk::persisted::Options options;

    // The items whose colours the contrast note measures (the General page's, as they stand).
    void SetItems(const model::MenuItemList& items);

    // Whether the page has been shown, and so filled its controls from the copies.
    bool IsOpened() const { return opened_; }

    // The first field, in the table's order, whose typed text its row's rule refuses, or nullptr.
    QWidget* InvalidField() const;
    // Asks for what field's row wants (an integer, a number of em) and gives the field the focus.
    void RefuseField(QWidget* field);

    // Takes the copies from the controls (the font and size lists keep theirs current themselves).
    // A field whose text its rule refuses is refused instead and nothing is taken. True before the page
    // was opened, as there is nothing to take.
    bool Commit();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Open();
    // The page's control of that object name, or nullptr for an empty name.
    QWidget* Control(std::string_view name) const;
    // The check box that enables option's control, or nullptr.
    QWidget* Enabler(const sdk::persisted::BreakpointOption& option) const;
    // Shows (take false) or takes (take true) the copy that control edits, by the control's kind.
    void Exchange(bool take, QWidget& control, std::int32_t& value);
    void Exchange(bool take, QWidget& control, sdk::Color& value);
    void Exchange(bool take, QWidget& control, sdk::String& value);
    void Exchange(bool take, QWidget& control, bool& value);
    // Exchanges every copy that names a control of this page.
    void ExchangeAll(bool take);
    void OnFontChanged(int index);
    void OnSizeChanged(int index);
    void ShowContrast();

    std::unique_ptr<Ui::StylePage> form_;
    bool opened_ = false;
    model::MenuItemList items_;
};

} // namespace corvane::ui

/*
 * Moves the menu's style settings between the copies in values and options and the controls of the
 * page. The first show fills the controls from the copies, and Commit checks the typed fields and
 * then takes everything back in one pass. Both directions run through ExchangeAll, which pairs
 * each setting with a control by its name and leaves the conversion to the Exchange overload for
 * the value's type. Font and size are the exception: their handlers write the copies as soon as
 * the user picks an entry.
 */
#include "ui/stylepage.h"

#include "ui/colorpicker.h"
#include "ui/colorpopup.h"
#include "ui/contrastnote.h"
#include "ui/fontcombobox.h"
#include "ui/stylerules.h"
#include "ui_stylepage.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>

namespace corvane::ui {

namespace {

constexpr int kTimingMinimum = 0;
constexpr int kTimingMaximum = 9999;

// The list entry for index, or none when the index lies outside the list.
void SelectIndex(QComboBox& list, int index)
{
    list.setCurrentIndex(index >= 0 && index < list.count() ? index : -1);
}

} // namespace

CStylePage::CStylePage(QWidget* parent) : QWidget(parent), form_(std::make_unique<Ui::StylePage>())
{
    form_->setupUi(this);
    // activated comes only from the user's choice, not from setCurrentIndex, so showing a stored
    // font or size never writes back to the copies.
    connect(form_->fontCombo, &QComboBox::activated, this, &CStylePage::OnFontChanged);
    connect(form_->sizeCombo, &QComboBox::activated, this, &CStylePage::OnSizeChanged);
    // Item texts can be long: room for the wrapped ratios and the warning.
    ReserveContrastNote(*form_->contrastValue, 3);
    connect(form_->accessibleCheck, &QCheckBox::toggled, form_->toggleLabelEdit, &QWidget::setEnabled);
    connect(form_->accessibleCheck, &QCheckBox::toggled, form_->navLabelEdit, &QWidget::setEnabled);
    for (CColorPicker* picker : {form_->textPicker, form_->textHoverPicker}) {
        connect(picker, &CColorPicker::ColorChosen, this, &CStylePage::ShowContrast);
        connect(picker, &CColorPicker::ColorCancelled, this, &CStylePage::ShowContrast);
    }
}

// Defined here because deleting form_ needs the complete Ui::StylePage.
CStylePage::~CStylePage() = default;

void CStylePage::showEvent(QShowEvent* event)
{
    // Filling just once keeps the user's edits when the page is hidden and shown again.
    if (!opened_) {
        opened_ = true;
        Open();
    }
    QWidget::showEvent(event);
}

void CStylePage::Open()
{
    // The sizes must be listed before ExchangeAll, which selects one by its index in kFontSizes;
    // the list therefore keeps that order.
    form_->sizeCombo->clear();
    for (int size : kFontSizes)
        form_->sizeCombo->addItem(QString::number(size));
    ExchangeAll(false);
    // toggled is sent only when the check box changes, so showing a state it already has would
    // leave these two fields as they were.
    form_->toggleLabelEdit->setEnabled(options.accessible);
    form_->navLabelEdit->setEnabled(options.accessible);
    ShowContrast();

    // The range binds only the arrows: a stored 12000 is still shown and taken as it is until an
    // arrow is used.
    for (CUpDownEdit* edit : {form_->durationEdit, form_->hoverEdit})
        edit->SetRange(kTimingMinimum, kTimingMaximum);
}

void CStylePage::ExchangeAll(bool take)
{
    // A setting with an empty control name is not edited on this page and passes through
    // unchanged. The lambda is generic so that overload resolution picks the Exchange for each
    // value's type.
    const auto exchange = [&](std::string_view control, auto& value) {
        if (control.empty())
            return;
        auto* widget = findChild<QWidget*>(QString::fromUtf8(control.data(), qsizetype(control.size())));
        Q_ASSERT_X(widget, "CStylePage", "a setting names a control the page does not have");
        if (widget)
            Exchange(take, *widget, value);
    };
    sdk::persisted::VisitMembers(values,
                                 [&](const sdk::persisted::Setting& setting, auto encoded, auto& value) {
                                     // The test is made at compile time because no Exchange
                                     // overload is meant for item lists and string maps; a
                                     // run-time test would still have to compile the call for
                                     // them.
                                     constexpr auto kEncoding = decltype(encoded)::encoding;
                                     if constexpr (kEncoding != sdk::persisted::Encoding::ItemList &&
                                                   kEncoding != sdk::persisted::Encoding::StringMap)
                                         exchange(setting.control, value);
                                 });
    sdk::persisted::VisitOptions(
        [&](const sdk::persisted::BreakpointOption& option, auto& value) { exchange(option.control, value); },
        options);
}

void CStylePage::Exchange(bool take, QWidget& control, std::int32_t& value)
{
    // This must come before the general list case, which exchanges the index: size 12 would be
    // stored as 6, its place in the list.
    if (&control == form_->sizeCombo) {
        // The list keeps the copy current as the user picks a size.
        if (!take)
            form_->sizeCombo->setCurrentIndex(FontSizeIndex(value));
    } else if (auto* list = qobject_cast<QComboBox*>(&control)) {
        // Both branches of the conditional must have type void, hence the cast around the
        // assignment.
        take ? void(value = list->currentIndex()) : SelectIndex(*list, value);
    } else if (auto* edit = qobject_cast<CUpDownEdit*>(&control)) {
        // Commit has refused a field without an integer before taking anything.
        take ? void(value = *ParseIntegerField(edit->Text())) : edit->SetValue(value);
    } else if (auto* check = qobject_cast<QCheckBox*>(&control)) {
        // Any value but 0 shows as checked, and taking it back stores 1.
        take ? void(value = check->isChecked() ? 1 : 0) : check->setChecked(value != 0);
    }
}

void CStylePage::Exchange(bool take, QWidget& control, sdk::Color& value)
{
    if (auto* picker = qobject_cast<CColorPicker*>(&control))
        ExchangeColor(take, *picker, value);
}

void CStylePage::Exchange(bool take, QWidget& control, sdk::String& value)
{
    if (auto* fonts = qobject_cast<CFontComboBox*>(&control)) {
        // Selecting shows the stored family, installed or not; only picking an entry changes the copy.
        if (!take)
            fonts->SelectFamily(QString::fromStdU16String(value));
    } else if (auto* edit = qobject_cast<QLineEdit*>(&control)) {
        take ? void(value = edit->text().toStdU16String()) : edit->setText(QString::fromStdU16String(value));
    }
}

void CStylePage::Exchange(bool take, QWidget& control, bool& value)
{
    if (auto* check = qobject_cast<QCheckBox*>(&control))
        take ? void(value = check->isChecked()) : check->setChecked(value);
}

void CStylePage::SetItems(const model::MenuItemList& items)
{
    items_ = items;
    // Before the first show the pickers do not hold the stored colours yet; Open measures the
    // contrast itself once they do.
    if (opened_)
        ShowContrast();
}

void CStylePage::ShowContrast()
{
    // The colours come from the pickers, not from values, so the note follows a choice that Commit
    // has not taken yet.
    ShowContrastNote(*form_->contrastValue, MenuContrastNote(form_->textPicker->GetColor(),
                                                             form_->textHoverPicker->GetColor(), items_));
}

void CStylePage::OnFontChanged(int index)
{
    if (index >= 0)
        values.fontName = form_->fontCombo->FamilyAt(index).toStdU16String();
}

void CStylePage::OnSizeChanged(int index)
{
    if (index >= 0)
        values.fontSize = form_->sizeCombo->itemText(index).toInt();
}

// Checks the fields in a fixed order and returns the first to be refused. It reads the controls,
// which hold the stored values only after Open, so Commit tests opened_ first.
QWidget* CStylePage::InvalidField() const
{
    for (CUpDownEdit* edit : {form_->durationEdit, form_->hoverEdit}) {
        if (!ParseIntegerField(edit->Text()))
            return edit;
    }
    // A text the page could not use as it stands gets something else there (z-index "top" is 0). A stored
    // text is kept as it is unless it is edited.
    if (form_->zIndexEdit->text() != QString::fromStdU16String(values.zIndex) &&
        !IsUsableZIndex(form_->zIndexEdit->text()))
        return form_->zIndexEdit;
    if (form_->widthBasisEdit->text() != QString::fromStdU16String(values.widthBasis) &&
        !IsUsableWidthBasis(form_->widthBasisEdit->text()))
        return form_->widthBasisEdit;
    return nullptr;
}

void CStylePage::RefuseField(QWidget* field)
{
    const QString message =
        field == form_->zIndexEdit       ? QStringLiteral("Please enter an integer for the z-index.")
        : field == form_->widthBasisEdit ? QStringLiteral("Please enter a number of em for the width basis.")
                                         : QStringLiteral("Please enter an integer.");
    QMessageBox::warning(this, QStringLiteral("Corvane Menu"), message);
    // The warning blocks until it is closed, so the focus set afterwards stays in the field.
    // Selecting the text lets the next key replace it.
    field->setFocus();
    if (auto* edit = qobject_cast<CUpDownEdit*>(field))
        edit->selectAll();
    else if (auto* line = qobject_cast<QLineEdit*>(field))
        line->selectAll();
}

bool CStylePage::Commit()
{
    if (!opened_)
        return true;
    // Every field is checked before the first one is taken, so a refusal leaves the copies
    // untouched, and ExchangeAll can dereference the parsed integers without a test.
    if (QWidget* field = InvalidField()) {
        RefuseField(field);
        return false;
    }
    ExchangeAll(true);
    return true;
}

} // namespace corvane::ui

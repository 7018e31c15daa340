#include "ui/stylepage.h"

#include "ui/colorpicker.h"
#include "ui/colorpopup.h"
#include "ui/contrastnote.h"
#include "ui/fontcombobox.h"
#include "ui/stylerules.h"
#include "ui_stylepage.h"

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
    connect(form_->fontCombo, &QComboBox::activated, this, &CStylePage::OnFontChanged);
    connect(form_->sizeCombo, &QComboBox::activated, this, &CStylePage::OnSizeChanged);
    // Item texts can be long: room for the wrapped ratios and the warning.
    ReserveContrastNote(*form_->contrastValue, 3);
    connect(form_->accessibleCheck, &QCheckBox::toggled, form_->toggleLabelEdit, &QWidget::setEnabled);
    for (CColorPicker* picker : {form_->textPicker, form_->textHoverPicker}) {
        connect(picker, &CColorPicker::ColorChosen, this, &CStylePage::ShowContrast);
        connect(picker, &CColorPicker::ColorCancelled, this, &CStylePage::ShowContrast);
    }
}

CStylePage::~CStylePage() = default;

void CStylePage::showEvent(QShowEvent* event)
{
    if (!opened_) {
        opened_ = true;
        Open();
    }
    QWidget::showEvent(event);
}

void CStylePage::Open()
{
    SelectIndex(*form_->positionCombo, position);
    ExchangeColor(false, *form_->backgroundPicker, backgroundColor);
    ExchangeColor(false, *form_->textPicker, textColor);
    ExchangeColor(false, *form_->textHoverPicker, textHoverColor);
    SelectIndex(*form_->styleCombo, fontStyle);
    SelectIndex(*form_->alignCombo, textAlign);
    form_->zIndexEdit->setText(zIndex);
    form_->widthBasisEdit->setText(widthBasis);
    form_->durationEdit->SetValue(duration);
    form_->hoverEdit->SetValue(hoverTransition);
    form_->accessibleCheck->setChecked(accessible);
    form_->toggleLabelEdit->setText(toggleLabel);
    form_->toggleLabelEdit->setEnabled(accessible);
    ShowContrast();

    // Selecting shows the stored family, installed or not; only picking an entry changes the copy.
    form_->fontCombo->SelectFamily(fontName);

    form_->sizeCombo->clear();
    for (int size : kFontSizes)
        form_->sizeCombo->addItem(QString::number(size));
    form_->sizeCombo->setCurrentIndex(FontSizeIndex(fontSize));

    for (CUpDownEdit* edit : {form_->durationEdit, form_->hoverEdit})
        edit->SetRange(kTimingMinimum, kTimingMaximum);
}

void CStylePage::SetItems(const model::MenuItemList& items)
{
    items_ = items;
    if (opened_)
        ShowContrast();
}

void CStylePage::ShowContrast()
{
    ShowContrastNote(*form_->contrastValue, MenuContrastNote(form_->textPicker->GetColor(),
                                                             form_->textHoverPicker->GetColor(), items_));
}

void CStylePage::OnFontChanged(int index)
{
    if (index >= 0)
        fontName = form_->fontCombo->FamilyAt(index);
}

void CStylePage::OnSizeChanged(int index)
{
    if (index >= 0)
        fontSize = form_->sizeCombo->itemText(index).toInt();
}

QWidget* CStylePage::InvalidField() const
{
    for (CUpDownEdit* edit : {form_->durationEdit, form_->hoverEdit}) {
        if (!ParseIntegerField(edit->Text()))
            return edit;
    }
    // A text the page could not use as it stands gets something else there (z-index "top" is 0). A stored
    // text is kept as it is unless it is edited.
    if (form_->zIndexEdit->text() != zIndex && !IsUsableZIndex(form_->zIndexEdit->text()))
        return form_->zIndexEdit;
    if (form_->widthBasisEdit->text() != widthBasis && !IsUsableWidthBasis(form_->widthBasisEdit->text()))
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
    if (QWidget* field = InvalidField()) {
        RefuseField(field);
        return false;
    }
    position = form_->positionCombo->currentIndex();
    ExchangeColor(true, *form_->backgroundPicker, backgroundColor);
    ExchangeColor(true, *form_->textPicker, textColor);
    ExchangeColor(true, *form_->textHoverPicker, textHoverColor);
    fontStyle = form_->styleCombo->currentIndex();
    textAlign = form_->alignCombo->currentIndex();
    zIndex = form_->zIndexEdit->text();
    widthBasis = form_->widthBasisEdit->text();
    duration = *ParseIntegerField(form_->durationEdit->Text());
    hoverTransition = *ParseIntegerField(form_->hoverEdit->Text());
    accessible = form_->accessibleCheck->isChecked();
    toggleLabel = form_->toggleLabelEdit->text();
    return true;
}

} // namespace corvane::ui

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

#include <string_view>
#include <type_traits>

namespace corvane::ui {

namespace {

namespace persisted = sdk::persisted;

// The list entry for index, or none when the index lies outside the list.
void SelectIndex(QComboBox& list, int index)
{
    list.setCurrentIndex(index >= 0 && index < list.count() ? index : -1);
}

QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The text a field holds, whatever its kind.
QString FieldText(const QWidget& field)
{
    if (const auto* edit = qobject_cast<const CUpDownEdit*>(&field))
        return edit->Text();
    if (const auto* line = qobject_cast<const QLineEdit*>(&field))
        return line->text();
    return {};
}

} // namespace

CStylePage::CStylePage(QWidget* parent) : QWidget(parent), form_(std::make_unique<Ui::StylePage>())
{
    form_->setupUi(this);
    connect(form_->fontCombo, &QComboBox::activated, this, &CStylePage::OnFontChanged);
    connect(form_->sizeCombo, &QComboBox::activated, this, &CStylePage::OnSizeChanged);
    // Item texts can be long: room for the wrapped ratios and the warning.
    ReserveContrastNote(*form_->contrastValue, 3);
    // An option's control follows the check box of the flag that enables it; a text shows its fallback
    // while it is empty.
    for (const persisted::BreakpointOption& option : persisted::kBreakpointOptions) {
        QWidget* control = Control(option.control);
        if (auto* check = qobject_cast<QCheckBox*>(Enabler(option)))
            connect(check, &QCheckBox::toggled, control, &QWidget::setEnabled);
        if (auto* line = qobject_cast<QLineEdit*>(control); line && !option.flag)
            line->setPlaceholderText(QString::fromStdU16String(std::u16string(option.fallback)));
    }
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
    form_->sizeCombo->clear();
    for (int size : kFontSizes)
        form_->sizeCombo->addItem(QString::number(size));
    ExchangeAll(false);
    for (const persisted::BreakpointOption& option : persisted::kBreakpointOptions) {
        if (auto* check = qobject_cast<QCheckBox*>(Enabler(option)))
            Control(option.control)->setEnabled(check->isChecked());
    }
    ShowContrast();

    for (const persisted::Setting& setting : persisted::kValues) {
        if (auto* edit = qobject_cast<CUpDownEdit*>(Control(setting.control));
            edit && setting.field.arrows.Limits())
            edit->SetRange(setting.field.arrows.lowest, setting.field.arrows.highest);
    }
}

QWidget* CStylePage::Enabler(const sdk::persisted::BreakpointOption& option) const
{
    return option.enabledBy.empty() ? nullptr : Control(persisted::FindOption(option.enabledBy)->control);
}

QWidget* CStylePage::Control(std::string_view name) const
{
    if (name.empty())
        return nullptr;
    auto* widget = findChild<QWidget*>(Text(name));
    Q_ASSERT_X(widget, "CStylePage", "a setting names a control the page does not have");
    return widget;
}

void CStylePage::ExchangeAll(bool take)
{
    const auto exchange = [&](std::string_view control, auto& value) {
        if (QWidget* widget = Control(control))
            Exchange(take, *widget, value);
    };
    sdk::persisted::VisitMembers(values,
                                 [&](const sdk::persisted::Setting& setting, auto encoded, auto& value) {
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

QWidget* CStylePage::InvalidField() const
{
    QWidget* invalid = nullptr;
    persisted::VisitMembers(values, [&](const persisted::Setting& setting, auto, const auto& value) {
        QWidget* field = Control(setting.control);
        if (invalid != nullptr || field == nullptr ||
            persisted::Accepts(setting.field.rule, FieldText(*field).toStdU16String()))
            return;
        // A text the page could not use as it stands gets something else there (z-index "top" is 0). A
        // stored text is kept as it is unless it is edited.
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, sdk::String>) {
            if (FieldText(*field) == QString::fromStdU16String(value))
                return;
        }
        invalid = field;
    });
    return invalid;
}

void CStylePage::RefuseField(QWidget* field)
{
    QString message = QStringLiteral("Please enter an integer.");
    for (const persisted::Setting& setting : persisted::kValues) {
        if (!setting.control.empty() && Control(setting.control) == field && !setting.field.message.empty())
            message = Text(setting.field.message);
    }
    QMessageBox::warning(this, QStringLiteral("Corvane Menu"), message);
    field->setFocus();
    // The whole text selected, so that typing replaces it. The edit (or the up-down edit's own) deselects
    // itself once more while the sheet takes the focus back from the closed message, by a call it has
    // queued meanwhile: selecting again after that call keeps the selection.
    auto* line = qobject_cast<QLineEdit*>(field);
    if (!line)
        line = field->findChild<QLineEdit*>();
    if (line) {
        line->selectAll();
        QMetaObject::invokeMethod(line, &QLineEdit::selectAll, Qt::QueuedConnection);
    }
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

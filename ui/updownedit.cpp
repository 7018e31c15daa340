/*
 * Lets the user type freely in a spin box and confines only the arrows to a range. An arrow press
 * reads the text, has SteppedValue compute the new number and shows it through SetValue, which
 * also remembers it as the next fallback.
 */
#include "ui/updownedit.h"

#include "ui/stylerules.h"

#include <QLineEdit>
#include <QStyleOptionSpinBox>

namespace corvane::ui {

CUpDownEdit::CUpDownEdit(QWidget* parent) : QAbstractSpinBox(parent)
{
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(true);
    setAccelerated(false);
}

void CUpDownEdit::SetRange(int minimum, int maximum)
{
    minimum_ = minimum;
    maximum_ = maximum;
}

void CUpDownEdit::SetValue(int value)
{
    // Typing does not change last_: after SetValue(300), typing "500" and then "abc", an up arrow
    // gives 301.
    last_ = value;
    lineEdit()->setText(QString::number(value));
}

QString CUpDownEdit::Text() const
{
    return lineEdit()->text();
}

void CUpDownEdit::stepBy(int steps)
{
    SetValue(SteppedValue(Text(), last_, steps, minimum_, maximum_));
    lineEdit()->selectAll();
}

QValidator::State CUpDownEdit::validate(QString&, int&) const
{
    // Accepting everything leaves the base class nothing to correct, so the page sees the text as
    // typed.
    return QValidator::Acceptable;
}

void CUpDownEdit::fixup(QString&) const {}

QSize CUpDownEdit::sizeHint() const
{
    // Polishing first makes sure that font() is the one the style finally applies.
    ensurePolished();
    const QFontMetrics metrics(font());
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    const QSize text(metrics.horizontalAdvance(QStringLiteral("000000")) + 4,
                     lineEdit()->sizeHint().height());
    return style()->sizeFromContents(QStyle::CT_SpinBox, &option, text, this);
}

QSize CUpDownEdit::minimumSizeHint() const
{
    return sizeHint();
}

QAbstractSpinBox::StepEnabled CUpDownEdit::stepEnabled() const
{
    return StepUpEnabled | StepDownEnabled;
}

} // namespace corvane::ui

#pragma once

#include <QAbstractSpinBox>

namespace corvane::ui {

// A single-line edit with up-down arrows over a decimal integer. The arrows keep to their range, but the
// field takes any typed text, so that a value outside the range is accepted and a non-number can be
// refused by the page with a message rather than silently corrected.
class CUpDownEdit final : public QAbstractSpinBox
{
    Q_OBJECT

public:
    explicit CUpDownEdit(QWidget* parent = nullptr);

    // The range the arrows step within.
    void SetRange(int minimum, int maximum);

    // Shows value in decimal, without thousands separators.
    void SetValue(int value);
    // The field's text as typed.
    QString Text() const;

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& position) const override;
    void fixup(QString& input) const override;

    // Room for six digits beside the arrows.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    StepEnabled stepEnabled() const override;

private:
    int minimum_ = 0;
    int maximum_ = 100;
    // The last number the field showed; the arrows start from it when the field holds no number.
    int last_ = 0;
};

} // namespace corvane::ui

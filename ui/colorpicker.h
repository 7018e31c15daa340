#pragma once

#include "sdk/types.h"

#include <QPointer>
#include <QPushButton>
#include <QString>

namespace corvane::ui {

class CColorPopup;

// A push button showing a colour swatch, with the colour's value written on it, beside a drop-down
// arrow; a click opens the colour grid.
// The dialogs exchange its colour through ExchangeColor; the signals are for whoever wants them.
class CColorPicker final : public QPushButton
{
    Q_OBJECT

public:
    explicit CColorPicker(QWidget* parent = nullptr);
    ~CColorPicker() override;

    // The colour in the slot named by colorTarget.
    sdk::Color GetColor() const;
    // Stores color in the slot named by colorTarget and redraws at once.
    void SetColor(sdk::Color color);

    // Opens the pop-up below the button, as a click does.
    void OpenPopup();
    // True while the pop-up is open; the button is then drawn pressed.
    bool IsActive() const { return active_; }
    // The open pop-up, or nullptr.
    CColorPopup* Popup() const { return popup_; }
    // Where the drop-down arrow is drawn.
    QRect ArrowRect() const;
    // Where the colour is drawn.
    QRect SwatchRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // 1 edits the text colour slot, 2 the background colour slot.
    int colorTarget = 2;
    // When on, every colour highlighted in the pop-up is applied to the button at once.
    bool trackSelection = false;
    // Caption of the box that opens QColorDialog.
    QString customText;

signals:
    // Forwarded from the pop-up: the highlighted colour changed.
    void ColorPreview(corvane::sdk::Color color);
    // The pop-up opened; color is the picker's colour.
    void ColorDropDown(corvane::sdk::Color color);
    // The pop-up closed; sent before ColorChosen or ColorCancelled.
    void ColorCloseUp(corvane::sdk::Color color);
    // The user confirmed color, which the picker now holds.
    void ColorChosen(corvane::sdk::Color color);
    // The user cancelled; color is the colour the pop-up started with, which the picker holds again.
    void ColorCancelled(corvane::sdk::Color color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int ArrowSize() const;
    int Edge() const;
    // Tool tip and accessible description: the colour's value, so that it can be read, not only seen.
    void DescribeColor();
    void OnPreview(sdk::Color color);
    void OnChosen(sdk::Color color);
    void OnCancelled(sdk::Color color);

    sdk::Color backgroundColor_;
    sdk::Color textColor_;
    bool active_ = false;
    QPointer<CColorPopup> popup_;
};

// Data exchange: with save the variable receives the picker's colour, otherwise the picker takes it.
void ExchangeColor(bool save, CColorPicker& picker, sdk::Color& color);

} // namespace corvane::ui

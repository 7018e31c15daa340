#pragma once

#include "sdk/types.h"
#include "ui/colorgrid.h"

#include <QString>
#include <QWidget>

namespace corvane::ui {

// The drop-down grid of a colour picker: 140 named colours and a box that opens QColorDialog.
// It ends itself on confirm or cancel, reports the result by signal and then deletes itself.
class CColorPopup final : public QWidget
{
    Q_OBJECT

public:
    // Opens at topLeft (screen coordinates), kept on screen; above the button when there is no room
    // below. start is the picker's colour, customText the caption of the "More Colors..." box.
    CColorPopup(QPoint topLeft, sdk::Color start, const QString& customText, int buttonHeight,
                QWidget* parent = nullptr);

    // The entry drawn as chosen: the first cell holding the start colour, else the custom box.
    int ChosenEntry() const { return chosen_; }
    // The entry under the mouse or the keyboard, kNoEntry at first.
    int HighlightedEntry() const { return highlighted_; }
    const PopupLayout& Layout() const { return layout_; }
    // The tooltip shown over point: a cell's colour name, or empty.
    QString ToolTipAt(QPoint point) const;

    // Ends with the highlighted colour (the custom box asks QColorDialog first).
    void Confirm();
    // Ends with the start colour.
    void Cancel();

signals:
    // The highlighted entry changed: its colour, or the start colour for the custom box.
    void ColorPreview(corvane::sdk::Color color);
    // Confirmed with color.
    void ColorChosen(corvane::sdk::Color color);
    // Cancelled; color is the start colour.
    void ColorCancelled(corvane::sdk::Color color);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void SetHighlight(int entry);
    void Finish();
    sdk::Color EntryColor(int entry) const;

    sdk::Color start_;
    QString customText_;
    PopupLayout layout_;
    int chosen_ = kNoEntry;
    int highlighted_ = kNoEntry;
    bool dialogOpen_ = false;
    bool ended_ = false;
};

} // namespace corvane::ui

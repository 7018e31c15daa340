/*
 * A push button paints one of two stored colours as a swatch and opens a pop-up grid to change it.
 * colorTarget picks the slot that reading, storing and painting use. OpenPopup creates the pop-up
 * and connects its signals; previews, a choice or a cancellation come back through the three On
 * handlers, which update the slot where due and pass the signal on. active_ keeps the pressed look
 * until the pop-up reports its end, while popup_ empties itself once the pop-up is deleted.
 */
#include "ui/colorpicker.h"

#include "ui/colorpopup.h"
#include "ui/colorvalue.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace corvane::ui {

CColorPicker::CColorPicker(QWidget* parent)
    : QPushButton(parent), customText(QStringLiteral("More Colors...")),
      backgroundColor_(FromQColor(palette().color(QPalette::Button))),
      textColor_(FromQColor(palette().color(QPalette::ButtonText)))
{
    // With an edge of 2 and a scroll bar extent of 16 the arrow is 16, so the button is 20 high
    // and at least 36 wide.
    const int a = ArrowSize();
    const int e = Edge();
    setMinimumWidth(2 * (a + e));
    setFixedHeight(a + 2 * e);
    resize(std::max(width(), 2 * (a + e)), a + 2 * e);
    // Space and a click open the grid; Enter belongs to the dialog's default button, as in every other
    // field, so the picker never becomes the default button itself.
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QPushButton::clicked, this, &CColorPicker::OpenPopup);
    DescribeColor();
}

CColorPicker::~CColorPicker()
{
    if (popup_) {
        // Ending must not reach a half-destroyed button.
        popup_->disconnect(this);
        delete popup_;
    }
}

sdk::Color CColorPicker::GetColor() const
{
    // Every value but 1 means the background slot.
    return colorTarget == 1 ? textColor_ : backgroundColor_;
}

void CColorPicker::SetColor(sdk::Color color)
{
    if (colorTarget == 1)
        textColor_ = color;
    else
        backgroundColor_ = color;
    DescribeColor();
    repaint();
}

void CColorPicker::DescribeColor()
{
    const QString description = ColorDescription(GetColor());
    setToolTip(description);
    setAccessibleDescription(description);
}

int CColorPicker::Edge() const
{
    return style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
}

int CColorPicker::ArrowSize() const
{
    // The scroll bar's thumb extent stands for both thumb metrics; the frame width for both edges.
    const int thumb = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return std::max(thumb, 5 * Edge());
}

QRect CColorPicker::ArrowRect() const
{
    const int a = ArrowSize();
    const int e = Edge();
    // QRect counts both corners as inside, hence the - 1: at 100 by 20 with arrow 16 and edge 2 it
    // spans x 82 to 97 and y 2 to 17.
    return QRect(QPoint(width() - a - e, e), QPoint(width() - e - 1, height() - e - 1));
}

QRect CColorPicker::SwatchRect() const
{
    // Three pixels in on every side, clear of the arrow, and one pixel lower at the bottom.
    return QRect(QPoint(3, 3), QPoint(width() - 3 - ArrowSize() - 1, height() - 3));
}

QSize CColorPicker::sizeHint() const
{
    const int a = ArrowSize();
    const int e = Edge();
    return QSize(std::max(QPushButton::sizeHint().width(), 2 * (a + e)), a + 2 * e);
}

QSize CColorPicker::minimumSizeHint() const
{
    const int a = ArrowSize();
    const int e = Edge();
    return QSize(2 * (a + e), a + 2 * e);
}

void CColorPicker::OpenPopup()
{
    // A second call while the pop-up exists changes nothing.
    if (popup_)
        return;
    active_ = true;
    repaint();
    popup_ = new CColorPopup(mapToGlobal(QPoint(0, height())), GetColor(), customText, height(), this);
    connect(popup_, &CColorPopup::ColorPreview, this, &CColorPicker::OnPreview);
    connect(popup_, &CColorPopup::ColorChosen, this, &CColorPicker::OnChosen);
    connect(popup_, &CColorPopup::ColorCancelled, this, &CColorPicker::OnCancelled);
    popup_->show();
    popup_->setFocus();
    // Sent after the connections and show(), so a receiver finds Popup() already set.
    emit ColorDropDown(GetColor());
}

void CColorPicker::OnPreview(sdk::Color color)
{
    // Without tracking a preview is only forwarded, and the slot keeps its colour until the
    // choice.
    if (trackSelection)
        SetColor(color);
    emit ColorPreview(color);
}

void CColorPicker::OnChosen(sdk::Color color)
{
    // Cleared first because SetColor repaints at once and would still draw the button pressed.
    active_ = false;
    SetColor(color);
    emit ColorCloseUp(color);
    emit ColorChosen(color);
}

void CColorPicker::OnCancelled(sdk::Color color)
{
    active_ = false;
    // Undoes previews that trackSelection stored in the slot.
    SetColor(color);
    emit ColorCloseUp(color);
    emit ColorCancelled(color);
}

void CColorPicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);

    QStyleOptionButton button;
    initStyleOption(&button);
    button.text.clear();
    button.icon = QIcon();
    if (active_)
        button.state |= QStyle::State_Sunken;
    // The focus mark is drawn by hand at the end, on the swatch.
    button.state &= ~QStyle::State_HasFocus;
    style()->drawControl(QStyle::CE_PushButtonBevel, &button, &painter, this);

    QStyleOption arrow;
    arrow.initFrom(this);
    arrow.rect = ArrowRect();
    if (active_)
        arrow.state |= QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &painter, this);

    painter.setPen(palette().color(QPalette::Dark));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));

    const sdk::Color color = GetColor();
    const QRect swatch = SwatchRect();
    // ToQColor ignores the top byte and would turn kDefaultColor black, so it gets the button
    // face, as a disabled button does.
    const bool plain = !isEnabled() || color == kDefaultColor;
    painter.fillRect(swatch, plain ? palette().color(QPalette::Button) : ToQColor(color));

    // The value on the swatch, where it fits, in black or white as reads better on it.
    if (isEnabled() && color != kDefaultColor) {
        const QString value = ColorHex(color);
        QFont small = font();
        small.setPixelSize(std::max(6, swatch.height()));
        const QFontMetrics metrics(small);
        // The 4 leaves two pixels free on either side of the centred text.
        if (metrics.horizontalAdvance(value) + 4 <= swatch.width()) {
            painter.setFont(small);
            painter.setPen(ReadableTextColor(color));
            painter.drawText(swatch, Qt::AlignCenter, value);
        }
    }

    if (hasFocus()) {
        QPen dotted(palette().color(QPalette::ButtonText), 1, Qt::DotLine);
        painter.setPen(dotted);
        painter.drawRect(swatch.adjusted(1, 1, -2, -2));
    }
}

void ExchangeColor(bool save, CColorPicker& picker, sdk::Color& color)
{
    if (save)
        color = picker.GetColor();
    else
        picker.SetColor(color);
}

} // namespace corvane::ui

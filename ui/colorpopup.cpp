/*
 * Shows the colour grid, follows mouse and keyboard, and reports one highlighted entry as the
 * result. Input goes through SetHighlight, which previews, and then to Confirm or Cancel, which
 * emit the result and call Finish to hide and delete the widget. Hiding triggers hideEvent, which
 * itself cancels, so ended_ or dialogOpen_ must be set before any deliberate hide. The layout is
 * computed once in the constructor and shared by painting and hit testing.
 */
#include "ui/colorpopup.h"

#include "ui/colorvalue.h"
#include "ui/dpi.h"
#include "ui/namedcolors.h"

#include <QApplication>
#include <QColorDialog>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QToolTip>

namespace corvane::ui {
namespace {

const QColor kMarkFill(0xFC, 0xF1, 0xC2);
const QColor kMarkBorder(0xF2, 0x95, 0x36);

// Used both to measure the caption for the layout and to draw it; two different fonts could make
// the caption overrun its box.
QFont MessageFont()
{
    return QApplication::font("QMessageBox");
}

// Fills rect and draws its one-pixel border inside it.
void FillBordered(QPainter& painter, const QRect& rect, const QColor& fill, const QColor& border)
{
    painter.fillRect(rect, fill);
    painter.setPen(border);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

} // namespace

CColorPopup::CColorPopup(QPoint topLeft, sdk::Color start, const QString& customText, int buttonHeight,
                         QWidget* parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint), start_(start), customText_(customText)
{
    // Finish does the deleting, so closing the widget must not delete it as well.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Without tracking, moves arrive only while a button is held, and the highlight would not
    // follow the pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);

    const QFontMetrics metrics(MessageFont());
    const int edge = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    layout_ = LayOutPopup(edge, ScreenDpiX(), metrics.horizontalAdvance(customText_), metrics.height());
    const QSize size(layout_.width, layout_.height);
    setFixedSize(size);

    const QScreen* screen = QGuiApplication::screenAt(topLeft);
    if (!screen)
        screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // With no screen at all the pop-up's own rectangle stands in, for which PlacePopup changes
    // nothing.
    const QRect screenRect = screen ? screen->geometry() : QRect(topLeft, size);
    move(PlacePopup(topLeft, size, screenRect, buttonHeight));

    // The qualifier is needed because the member function of the same name hides the free one.
    chosen_ = ui::ChosenEntry(start_);

    // Switching to another application cancels. Passing this as context ends the connection when
    // the pop-up is destroyed.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            Cancel();
    });
}

QString CColorPopup::ToolTipAt(QPoint point) const
{
    const int entry = EntryAt(layout_, point);
    if (entry < 0 || entry >= kCustomBox)
        return {};
    return QString::fromLatin1(NamedColors[static_cast<std::size_t>(entry)].name);
}

sdk::Color CColorPopup::EntryColor(int entry) const
{
    if (entry >= 0 && entry < kCustomBox)
        return NamedColors[static_cast<std::size_t>(entry)].value;
    // Covers the custom box and kNoEntry, so confirming with nothing highlighted yields the start
    // colour.
    return start_;
}

void CColorPopup::SetHighlight(int entry)
{
    // Mouse moves within one cell stop here, so they send no repeated previews.
    if (entry == highlighted_)
        return;
    const int old = highlighted_;
    highlighted_ = entry;
    // Just the entry losing the mark and the one gaining it are redrawn; kNoEntry has no area and
    // is skipped.
    for (int changed : {old, entry}) {
        if (changed == kCustomBox)
            update(layout_.customBox);
        else if (changed >= 0)
            update(CellRect(layout_, changed));
    }
    emit ColorPreview(EntryColor(entry));
}

void CColorPopup::Confirm()
{
    if (ended_)
        return;
    // The dialog runs its own event loop, so a second call can arrive while the first is still
    // waiting in exec.
    if (dialogOpen_)
        return;
    if (highlighted_ != kCustomBox) {
        // Set before the signal and before Finish, so that neither a slot calling back nor the
        // hide event can report a second result.
        ended_ = true;
        emit ColorChosen(EntryColor(highlighted_));
        Finish();
        return;
    }

    // The grid would keep the mouse while the dialog is up; it comes back only if the dialog fails.
    dialogOpen_ = true;
    // hideEvent sees dialogOpen_ already set and does not cancel.
    hide();
    // The parent is the picker, not this widget, which is hidden by now.
    QColorDialog dialog(ToQColor(start_), parentWidget());
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    dialogOpen_ = false;
    // Set before Finish hides again, because dialogOpen_ no longer holds hideEvent back.
    ended_ = true;
    if (accepted)
        emit ColorChosen(FromQColor(dialog.selectedColor()));
    else
        emit ColorCancelled(start_);
    Finish();
}

void CColorPopup::Cancel()
{
    if (ended_)
        return;
    // ended_ stays false here, so a receiver can get ColorCancelled now and ColorChosen later,
    // when the user still accepts the dialog.
    if (dialogOpen_) {
        // The dialog's own ending still follows and reports the final result.
        emit ColorCancelled(start_);
        return;
    }
    ended_ = true;
    emit ColorCancelled(start_);
    Finish();
}

void CColorPopup::Finish()
{
    hide();
    // The call often comes from one of this widget's own event handlers, so deletion waits until
    // control is back in the event loop.
    deleteLater();
}

bool CColorPopup::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = ToolTipAt(help->pos());
        // Over the box or a margin the last cell's name is taken away instead of lingering.
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this);
        return true;
    }
    return QWidget::event(event);
}

void CColorPopup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& colors = palette();
    const QColor window = colors.color(QPalette::Base);
    const QColor shadow = colors.color(QPalette::Dark);
    const int m = layout_.margin;
    painter.fillRect(rect(), window);

    for (int i = 0; i < kCustomBox; ++i) {
        const QRect cell = CellRect(layout_, i);
        if (i == highlighted_ || i == chosen_)
            FillBordered(painter, cell, kMarkFill, kMarkBorder);
        else
            painter.fillRect(cell, window);
        // The inset leaves the mark's border and some of its fill visible around the swatch: a
        // cell of 18 with margin 1 holds a swatch of 14.
        const QRect swatch = cell.adjusted(m + 1, m + 1, -(m + 1), -(m + 1));
        FillBordered(painter, swatch, ToQColor(NamedColors[static_cast<std::size_t>(i)].value), shadow);
    }

    const QRect box = layout_.customBox;
    const int lineLeft = box.left() + 2 * m;
    const int lineRight = box.right() - 2 * m;
    painter.setPen(shadow);
    painter.drawLine(lineLeft, box.top(), lineRight, box.top());
    painter.setPen(colors.color(QPalette::Light));
    painter.drawLine(lineLeft, box.top() + 1, lineRight, box.top() + 1);
    // Starts below the two-row separator line at the top of the box, so the mark leaves the line
    // alone when the margin is at least 1.
    const QRect face = QRect(QPoint(box.left(), box.top() + 2 * m), box.bottomRight()).adjusted(1, 1, -1, -1);
    if (highlighted_ == kCustomBox || chosen_ == kCustomBox)
        FillBordered(painter, face, kMarkFill, kMarkBorder);
    painter.setFont(MessageFont());
    painter.setPen(colors.color(QPalette::Text));
    painter.drawText(face, Qt::AlignCenter | Qt::TextSingleLine, customText_);

    // The transparent fill keeps what is already painted; drawn last, the frame lies on top.
    FillBordered(painter, rect(), Qt::transparent, shadow);
}

void CColorPopup::mouseMoveEvent(QMouseEvent* event)
{
    const int entry = EntryAt(layout_, event->position().toPoint());
    // Over a margin or the gap the last highlight stays.
    if (entry != kNoEntry)
        SetHighlight(entry);
}

void CColorPopup::mousePressEvent(QMouseEvent* event)
{
    // A press outside would close a Qt popup at once; the release decides instead.
    event->accept();
}

void CColorPopup::mouseReleaseEvent(QMouseEvent* event)
{
    // Any point inside counts, so a release on a margin confirms the entry highlighted last.
    if (rect().contains(event->position().toPoint()))
        Confirm();
    else
        Cancel();
}

void CColorPopup::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Down:
        // With nothing highlighted yet, the first arrow key goes to the custom box, whatever its
        // direction.
        SetHighlight(MoveHighlight(highlighted_, GridKey::Down));
        break;
    case Qt::Key_Up:
        SetHighlight(MoveHighlight(highlighted_, GridKey::Up));
        break;
    case Qt::Key_Right:
        SetHighlight(MoveHighlight(highlighted_, GridKey::Right));
        break;
    case Qt::Key_Left:
        SetHighlight(MoveHighlight(highlighted_, GridKey::Left));
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        Confirm();
        break;
    case Qt::Key_Escape:
        Cancel();
        break;
    default:
        QWidget::keyPressEvent(event);
        // Returns before accept, leaving the base class's decision about the key in force.
        return;
    }
    event->accept();
}

void CColorPopup::hideEvent(QHideEvent* event)
{
    // Qt closes popups on its own (another popup, a click elsewhere that it handles itself); that
    // counts as a cancel so that the picker never stays pressed.
    if (!ended_ && !dialogOpen_)
        Cancel();
    QWidget::hideEvent(event);
}

} // namespace corvane::ui

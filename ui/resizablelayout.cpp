/*
 * Keeps a dialog's controls attached to its edges. SetUpLayout records the dialog's size and each
 * control's rectangle, and every later resize computes new rectangles from those records.
 * Measuring from the records rather than from the previous step keeps rounding and clipping from
 * adding up. Before SetUpLayout runs, client_ is empty and resizing moves nothing.
 */
#include "ui/resizablelayout.h"

#include <QEvent>
#include <QResizeEvent>
#include <QSizeGrip>

namespace corvane::ui {

QRect AnchoredRect(const QRect& recorded, const QRect& current, int flags, int dx, int dy)
{
    int left = current.left();
    int top = current.top();
    // Edges are taken as x plus width because QRect::right() lies one pixel short of that. For a
    // control at x 10, 80 wide, and dx 50, stretching gives x 10, width 130; moving gives x 60,
    // width 80.
    int right = current.x() + current.width();
    int bottom = current.y() + current.height();
    const int recordedRight = recorded.x() + recorded.width();
    const int recordedBottom = recorded.y() + recorded.height();
    if (flags & kAnchorStretchRight)
        right = recordedRight + dx;
    // Tested after stretching, so moving wins when both flags are set.
    if (flags & kAnchorMoveRight) {
        left = recorded.left() + dx;
        right = recordedRight + dx;
    }
    if (flags & kAnchorStretchBottom)
        bottom = recordedBottom + dy;
    if (flags & kAnchorMoveDown) {
        top = recorded.top() + dy;
        bottom = recordedBottom + dy;
    }
    return QRect(left, top, right - left, bottom - top);
}

CResizableDialog::CResizableDialog(QWidget* parent) : QDialog(parent) {}

CResizableDialog::~CResizableDialog() = default;

std::vector<CResizableDialog::LayoutEntry> CResizableDialog::LayoutTable() const
{
    return {};
}

void CResizableDialog::SetUpLayout(bool sizeGrip, bool minimumSize)
{
    // Starting afresh lets a second call take new reference geometry without duplicate records.
    records_.clear();
    client_ = size();
    // QDialog's built-in grip is switched off so that grip_, positioned through the records, is
    // the only one.
    setSizeGripEnabled(false);

    if (sizeGrip && !grip_) {
        grip_ = new QSizeGrip(this);
        const QSize gripSize = grip_->sizeHint();
        grip_->setGeometry(QRect(QPoint(width() - gripSize.width(), height() - gripSize.height()), gripSize));
        grip_->show();
    }
    if (grip_)
        records_.push_back({grip_, kAnchorMoveRight | kAnchorMoveDown | kAnchorRepaint, grip_->geometry()});
    if (minimumSize)
        setMinimumSize(size());

    for (const LayoutEntry& entry : LayoutTable()) {
        auto* widget = findChild<QWidget*>(QString::fromLatin1(entry.objectName));
        if (widget)
            records_.push_back({widget, entry.flags, widget->geometry()});
    }
    UpdateGripVisibility();
}

void CResizableDialog::ApplyLayout(QSize client)
{
    const int dx = client.width() - client_.width();
    const int dy = client.height() - client_.height();
    constexpr int kAnyFlag =
        kAnchorStretchRight | kAnchorStretchBottom | kAnchorMoveRight | kAnchorMoveDown | kAnchorRepaint;
    for (const Record& record : records_) {
        // The guarded pointer becomes null when its widget is destroyed, so a control deleted
        // after setup is skipped.
        if (!record.widget || !(record.flags & kAnyFlag))
            continue;
        if (record.flags & kAnchorRepaint)
            record.widget->update();
        record.widget->setGeometry(
            AnchoredRect(record.rect, record.widget->geometry(), record.flags, dx, dy));
    }
    update();
}

void CResizableDialog::UpdateGripVisibility()
{
    if (grip_)
        grip_->setVisible(!isMaximized());
}

void CResizableDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // A minimized size is ignored; the next real resize is again measured from the records, so
    // nothing is lost.
    if (isMinimized() || client_.isEmpty())
        return;
    UpdateGripVisibility();
    ApplyLayout(event->size());
}

void CResizableDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && !isMinimized())
        UpdateGripVisibility();
}

} // namespace corvane::ui

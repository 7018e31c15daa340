#pragma once

#include <QDialog>
#include <QPointer>
#include <QRect>

#include <vector>

class QSizeGrip;

namespace corvane::ui {

// How a control follows the dialog's edges when the dialog is resized by dx, dy.
enum AnchorFlag : int
{
    kAnchorStretchRight = 1,  // the right edge moves by dx
    kAnchorStretchBottom = 2, // the bottom edge moves by dy
    kAnchorMoveRight = 4,     // both horizontal edges move by dx
    kAnchorMoveDown = 8,      // both vertical edges move by dy
    kAnchorRepaint = 16,      // repainted after every size change
};

// The control's rectangle for a dialog dx, dy larger than when recorded was taken. Edges that no
// flag names stay where current has them.
QRect AnchoredRect(const QRect& recorded, const QRect& current, int flags, int dx, int dy);

// A dialog whose controls follow its edges as its layout table says, with an optional size grip and
// its opening size as its minimum size.
class CResizableDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CResizableDialog(QWidget* parent = nullptr);
    ~CResizableDialog() override;

    // The size grip, or nullptr when none was wanted.

protected:
    // A control named by its object name, and its anchor flags.
    struct LayoutEntry
    {
        const char* objectName;
        int flags;
    };

    // The controls that follow the edges; none by default.
    virtual std::vector<LayoutEntry> LayoutTable() const;

    // Records the current geometry as the reference; called once the controls exist and the dialog
    // has its opening size. Entries whose control does not exist are left out.
    void SetUpLayout(bool sizeGrip, bool minimumSize);

    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Record
    {
        QPointer<QWidget> widget;
        int flags;
        QRect rect;
    };

    void ApplyLayout(QSize client);
    void UpdateGripVisibility();

    std::vector<Record> records_;
    QSize client_;
    QSizeGrip* grip_ = nullptr;
};

} // namespace corvane::ui

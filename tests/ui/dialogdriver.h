#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

// Drives modal dialogs the way a user does: the test presses what opens one, acts on it once it is up
// and closes it, all inside the dialog's own event loop.
namespace corvane::ui::testing {

// Runs trigger, which should open a modal dialog of type Dialog, and runs script on that dialog once it is
// up. A dialog the script leaves open is cancelled, and so is a modal window of another kind, so that a
// fault cannot hang the test. Returns whether the expected dialog opened.
template <typename Dialog>
bool WithModal(const std::function<void()>& trigger, const std::function<void(Dialog&)>& script)
{
    auto state = std::make_shared<int>(0); // 0 waiting, 1 driven, 2 something else opened
    QTimer::singleShot(0, [state, script] {
        if (*state != 0)
            return;
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<Dialog*>(modal);
        if (!dialog) {
            *state = 2;
            if (auto* other = qobject_cast<QDialog*>(modal))
                other->reject();
            return;
        }
        *state = 1;
        QPointer<Dialog> alive(dialog);
        script(*dialog);
        if (alive && alive->isVisible())
            alive->reject();
    });
    trigger();
    if (*state == 0) {
        // Nothing opened: let the pending check run now, while its captures still exist.
        QCoreApplication::processEvents();
        *state = 2;
    }
    return *state == 1;
}

// The text of the message box that trigger shows (it is closed at once); empty when none shows.
inline QString MessageShownBy(const std::function<void()>& trigger)
{
    QString text;
    WithModal<QMessageBox>(trigger, [&text](QMessageBox& box) {
        text = box.text();
        box.accept();
    });
    return text;
}

// Picks the entry labelled text in a drop-down list with the mouse: opens the list and clicks the row.
inline bool PickEntry(QComboBox& list, const QString& text)
{
    const int row = list.findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (row < 0)
        return false;
    list.showPopup();
    QAbstractItemView* view = list.view();
    const QModelIndex index = view->model()->index(row, list.modelColumn(), view->rootIndex());
    view->scrollTo(index);
    const QPoint centre = view->visualRect(index).center();
    QTest::mouseMove(view->viewport(), centre);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
    return list.currentIndex() == row && !view->isVisible();
}

// Clicks the first entry labelled text, opening the entries above it first as a user would.
inline bool ClickEntry(QTreeWidget& tree, const QString& text)
{
    const QList<QTreeWidgetItem*> found = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    if (found.isEmpty())
        return false;
    for (QTreeWidgetItem* above = found.first()->parent(); above; above = above->parent())
        above->setExpanded(true);
    tree.scrollToItem(found.first());
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(found.first()).center());
    return tree.currentItem() == found.first() && found.first()->isSelected();
}

} // namespace corvane::ui::testing

#include "ui/itemtreerules.h"

#include <QSet>

namespace corvane::ui {

QString DefaultItemText(const QStringList& labels)
{
    QSet<QString> taken;
    for (const QString& label : labels)
        taken.insert(label.toCaseFolded());
    // At most labels.size() numbers are taken, so the search ends by labels.size() + 1.
    for (qsizetype n = 1;; ++n) {
        const QString text = QStringLiteral("Item%1").arg(n);
        if (!taken.contains(text.toCaseFolded()))
            return text;
    }
}

int MovedIndex(int index, int count, MoveDirection direction)
{
    if (index < 0 || index >= count)
        return -1;
    if (direction == MoveDirection::Up)
        return index > 0 ? index - 1 : -1;
    return index + 1 < count ? index + 1 : -1;
}

} // namespace corvane::ui

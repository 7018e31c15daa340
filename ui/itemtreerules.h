#pragma once

#include <QString>
#include <QStringList>

// Rules of the General page's item tree that need no tree: the default text of a new item and where a
// moved item goes.
namespace corvane::ui {

// "Item%d" for the smallest n from 1 that no label carries, labels compared without regard to case.
QString DefaultItemText(const QStringList& labels);

// The direction of a move among siblings.
enum class MoveDirection
{
    Up,
    Down,
};

// The new position of the sibling at index among count siblings, or -1 when it cannot move that way
// (the first cannot move up, the last cannot move down, nor can an index outside the siblings).
int MovedIndex(int index, int count, MoveDirection direction);

} // namespace corvane::ui

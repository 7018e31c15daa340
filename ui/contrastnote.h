#pragma once

#include "model/menuitem.h"
#include "sdk/types.h"

#include <QString>

class QLabel;

// What the dialogs say about how well the item texts stand out, apart from the widgets that show it.
namespace corvane::ui {

struct ContrastNote
{
    QString text;
    // A ratio lies below 4.5:1.
    bool low = false;
};

// The text colour against one item's colour and the text hover colour against its hover colour, for
// example "text 1.81:1, hover 1.90:1", with a second line "below 4.5:1, hard to read" where one is low.
ContrastNote ItemContrastNote(sdk::Color textColor, sdk::Color textHoverColor, sdk::Color itemColor);

// The lowest of those ratios over the top-level items, naming the item, for example
// "text 1.81:1 (Email), hover 1.90:1 (Email)" and the same second line; "no items" without any.
ContrastNote MenuContrastNote(sdk::Color textColor, sdk::Color textHoverColor,
                              const model::MenuItemList& items);

// Makes room for a note of that many lines in label before its page is laid out: the note comes when
// the page is shown, and the dialog does not grow then.
void ReserveContrastNote(QLabel& label, int lines);

// Shows the note in label.
void ShowContrastNote(QLabel& label, const ContrastNote& note);

} // namespace corvane::ui

#include "ui/dialogbuttons.h"

#include <QDialogButtonBox>
#include <QKeySequence>
#include <QPushButton>

namespace corvane::ui {

void UsePlainButtonTexts(QDialogButtonBox& box)
{
    const struct
    {
        QDialogButtonBox::StandardButton button;
        const char* text;
    } kTexts[] = {
        {QDialogButtonBox::Ok, "OK"}, {QDialogButtonBox::Cancel, "Cancel"}, {QDialogButtonBox::Help, "Help"}};
    for (const auto& entry : kTexts) {
        if (QPushButton* button = box.button(entry.button))
            button->setText(QLatin1String(entry.text));
    }
    // Set after the text, which would replace it by the text's mnemonic.
    if (QPushButton* help = box.button(QDialogButtonBox::Help))
        help->setShortcut(QKeySequence::HelpContents);
}

} // namespace corvane::ui

#pragma once

class QDialogButtonBox;

namespace corvane::ui {

// Gives the box's OK, Cancel and Help buttons those plain texts, and Help the key F1. Some desktop
// themes add mnemonics ("&OK", "&Cancel") that would clash with the dialogs' own; Enter, Escape and F1
// serve instead.
void UsePlainButtonTexts(QDialogButtonBox& box);

} // namespace corvane::ui

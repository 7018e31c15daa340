/*
 * Keeps the full history in history_ and rebuilds the visible list from it after a load, an
 * accepted addition or a change of address kind, so filtering drops no entries.
 */
#include "ui/urlhistorycombobox.h"

#include "ui/linkparts.h"
#include "ui/profile.h"

namespace corvane::ui {

CUrlHistoryComboBox::CUrlHistoryComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    // Pressing Enter must not insert items directly, as they would bypass history_.
    setInsertPolicy(QComboBox::NoInsert);
    setDuplicatesEnabled(true);
}

CUrlHistoryComboBox::~CUrlHistoryComboBox() = default;

void CUrlHistoryComboBox::LoadHistory(const QString& section)
{
    section_ = section;
    settings_ = OpenProfile();
    if (settings_->status() != QSettings::NoError || !settings_->isWritable()) {
        // With settings_ null, later additions last only in memory.
        settings_.reset();
        history_ = UrlHistory();
    } else {
        history_.Load(*settings_, section_);
    }
    Refill();
}

void CUrlHistoryComboBox::AddToHistory()
{
    AddToHistory(currentText());
}

void CUrlHistoryComboBox::AddToHistory(const QString& text)
{
    if (!history_.Add(text))
        return;
    if (settings_)
        history_.Save(*settings_, section_);
    Refill();
}

void CUrlHistoryComboBox::ShowMailAddresses(bool mail)
{
    if (mail == mail_)
        return;
    mail_ = mail;
    Refill();
}

void CUrlHistoryComboBox::Refill()
{
    // Taken first because clear() also empties the edit field.
    const QString typed = currentText();
    clear();
    for (const UrlHistoryEntry& entry : history_.Entries()) {
        if (IsEmailLink(entry.text) == mail_)
            addItem(entry.text, entry.data);
    }
    // Adding the first item to an empty list selects it and overwrites the text, so deselect
    // before restoring what was typed.
    setCurrentIndex(-1);
    setEditText(typed);
}

} // namespace corvane::ui

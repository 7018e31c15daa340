#pragma once

#include "ui/urlhistory.h"

#include <QComboBox>
#include <QSettings>

#include <memory>

namespace corvane::ui {

// An editable address field whose list remembers the last addresses confirmed in it, across dialogs
// and runs, in the host's per-user profile. One history holds web and email addresses; the list offers
// those of the kind the field currently takes.
class CUrlHistoryComboBox final : public QComboBox
{
    Q_OBJECT

public:
    explicit CUrlHistoryComboBox(QWidget* parent = nullptr);
    ~CUrlHistoryComboBox() override;

    // Fills the list from the profile's section. When the profile cannot be opened the list stays
    // empty and nothing is saved later.
    void LoadHistory(const QString& section);
    // Adds the text in the field to the history and saves it.
    void AddToHistory();
    // Adds text to the history and saves it.
    void AddToHistory(const QString& text);

    // With mail on, the list offers the remembered email links only; otherwise every other address.
    void ShowMailAddresses(bool mail);

private:
    void Refill();

    QString section_;
    std::unique_ptr<QSettings> settings_;
    UrlHistory history_;
    bool mail_ = false;
};

} // namespace corvane::ui

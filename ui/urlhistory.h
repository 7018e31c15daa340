#pragma once

#include <QSettings>
#include <QString>

#include <vector>

namespace corvane::ui {

// One remembered address and the second text stored with it.
struct UrlHistoryEntry
{
    QString text;
    QString data;

    friend bool operator==(const UrlHistoryEntry&, const UrlHistoryEntry&) = default;
};

// The list of web addresses the user confirmed, oldest first, and how it is stored: values named
// section plus index ("URL_History0", ...) in the section's group, each "text|data".
class UrlHistory
{
public:
    static constexpr std::size_t kMaxEntries = 16;

    // "text|data|..." to its entry: text before the first "|", data up to the second; a value
    // without "|" has empty data.
    static UrlHistoryEntry ParseValue(const QString& value);
    // The stored form of entry: text, "|", data.
    static QString StoredValue(const UrlHistoryEntry& entry);

    // Replaces the entries by the values of section, up to the first missing or empty one.
    void Load(QSettings& settings, const QString& section);
    // Writes every entry under its index; values with higher indexes stay as they are.
    void Save(QSettings& settings, const QString& section) const;

    // Adds text with blanks trimmed, unless it is empty, a link into the project ("./"), a bare
    // "http://" or "mailto:", or already listed in any case. A full list drops its oldest entry first.
    // Returns whether the list changed.
    bool Add(const QString& text);

    const std::vector<UrlHistoryEntry>& Entries() const { return entries_; }

private:
    std::vector<UrlHistoryEntry> entries_;
};

} // namespace corvane::ui

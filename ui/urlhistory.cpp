/*
 * Keeps a short list of addresses and moves it to and from numbered settings values. Load replaces
 * the list, Add appends to it in memory, and only Save makes a change last. ParseValue and
 * StoredValue define the text form that the two directions share.
 */
#include "ui/urlhistory.h"

#include <QStringList>

namespace corvane::ui {

UrlHistoryEntry UrlHistory::ParseValue(const QString& value)
{
    const QStringList fields = value.split(QLatin1Char('|'));
    // value() gives an empty string for a missing field, where indexing would go out of range.
    return {fields.value(0), fields.value(1)};
}

QString UrlHistory::StoredValue(const UrlHistoryEntry& entry)
{
    // The separator is written even without data, so a stored entry is never empty and cannot end
    // Load early.
    return entry.text + QLatin1Char('|') + entry.data;
}

void UrlHistory::Load(QSettings& settings, const QString& section)
{
    entries_.clear();
    settings.beginGroup(section);
    for (int index = 0;; ++index) {
        const QVariant stored = settings.value(section + QString::number(index));
        // An INI file edited by hand may hold an unquoted comma, which QSettings reads as a list.
        const QString value = stored.typeId() == QMetaType::QStringList
                                  ? stored.toStringList().join(QLatin1Char(','))
                                  : stored.toString();
        // A missing key reads as empty too, so a gap ends the list: with 0, 1 and 3 stored, 3 is
        // not loaded.
        if (value.isEmpty())
            break;
        entries_.push_back(ParseValue(value));
    }
    settings.endGroup();
}

void UrlHistory::Save(QSettings& settings, const QString& section) const
{
    settings.beginGroup(section);
    for (std::size_t index = 0; index < entries_.size(); ++index)
        settings.setValue(section + QString::number(index), StoredValue(entries_[index]));
    settings.endGroup();
    settings.sync();
}

bool UrlHistory::Add(const QString& text)
{
    const QString address = text.trimmed();
    // "./" is looked for anywhere, so "../index.html" is refused as well.
    if (address.isEmpty() || address.contains(QLatin1String("./")) || address == QLatin1String("http://") ||
        address.compare(QLatin1String("mailto:"), Qt::CaseInsensitive) == 0)
        return false;
    for (const UrlHistoryEntry& entry : entries_) {
        // A repeated address keeps its old place and does not become the newest.
        if (entry.text.compare(address, Qt::CaseInsensitive) == 0)
            return false;
    }
    if (entries_.size() >= kMaxEntries)
        entries_.erase(entries_.begin());
    entries_.push_back({address, QString()});
    return true;
}

} // namespace corvane::ui

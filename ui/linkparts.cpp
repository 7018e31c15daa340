/*
 * Takes stored link strings apart and puts new ones together by plain text search, without
 * decoding or validating them. The functions keep no state; the composing ones build on the
 * reading ones, so both sides agree on where a scheme or bookmark begins.
 */
#include "ui/linkparts.h"

#include <QStringList>

#include <array>

namespace corvane::ui {

namespace {

const QString kFilePrefix = QStringLiteral("file://");

constexpr std::array<const char*, 8> kSmartLinks = {
    "smartlink://parent", "smartlink://child", "smartlink://next",  "smartlink://previous",
    "smartlink://back",   "smartlink://close", "smartlink://print", "smartlink://reload",
};

} // namespace

bool HasScheme(const QString& url)
{
    return url.contains(QLatin1Char(':'));
}

QString LinkScheme(const QString& url)
{
    const qsizetype colon = url.indexOf(QLatin1Char(':'));
    return colon < 0 ? QString() : url.left(colon).toLower();
}

QString PageNameOfLink(const QString& url)
{
    // Without a "/" lastIndexOf gives -1 and the whole text is taken. "./pages/about.html" yields
    // "about".
    QString name = url.mid(url.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    return name;
}

QString BookmarkOfLink(const QString& url)
{
    const qsizetype hash = url.indexOf(QLatin1Char('#'));
    return hash < 0 ? QString() : url.mid(hash + 1);
}

QString WithoutBookmark(const QString& url)
{
    const qsizetype hash = url.indexOf(QLatin1Char('#'));
    return hash < 0 ? url : url.left(hash);
}

QString WithBookmark(const QString& url, const QString& bookmark)
{
    // The old bookmark is cut off first, so "a.html#x" with "y" becomes "a.html#y" and not
    // "a.html#x#y".
    return WithoutBookmark(url) + QLatin1Char('#') + bookmark;
}

QString FileNameOfLink(const QString& url)
{
    const qsizetype prefix = url.indexOf(kFilePrefix);
    return prefix < 0 ? QString() : url.mid(prefix + kFilePrefix.size());
}

QString FileLink(const QString& fileName)
{
    return kFilePrefix + fileName;
}

bool IsEmailLink(const QString& text)
{
    // LinkScheme lowers the case, so "MailTo:" counts as well.
    return HasScheme(text) && LinkScheme(text.trimmed()) == QLatin1String("mailto");
}

QString EmailLink(const QString& typed)
{
    const QString address = typed.trimmed();
    // Text that has the scheme is kept, so applying this twice adds no second "mailto:".
    return IsEmailLink(address) ? address : QStringLiteral("mailto:") + address;
}

int SmartLinkType(const QString& url)
{
    for (std::size_t type = 0; type < kSmartLinks.size(); ++type) {
        if (url == QLatin1String(kSmartLinks[type]))
            return int(type);
    }
    return 0;
}

QStringList SmartLinkTexts()
{
    // "Previous Page " carries a trailing blank, as the list has always shown it.
    return {QStringLiteral("Parent Page"),
            QStringLiteral("Child Page"),
            QStringLiteral("Next Page"),
            QStringLiteral("Previous Page "),
            QStringLiteral("Back"),
            QStringLiteral("Close the current browser window"),
            QStringLiteral("Print the current page"),
            QStringLiteral("Reload Page")};
}

int TargetKindOf(const QString& targetValue)
{
    // An empty name and "_self" are one choice here, and TargetValueOf writes that choice back as
    // "_self".
    if (targetValue.isEmpty() || targetValue.compare(QLatin1String("_self"), Qt::CaseInsensitive) == 0)
        return kTargetSame;
    if (targetValue.compare(QLatin1String("_blank"), Qt::CaseInsensitive) == 0)
        return kTargetNew;
    return kTargetOther;
}

QString TargetValueOf(int targetKind)
{
    switch (targetKind) {
    case kTargetSame:
        return QStringLiteral("_self");
    case kTargetNew:
        return QStringLiteral("_blank");
    default:
        return QString();
    }
}

} // namespace corvane::ui

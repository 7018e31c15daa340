#include "ui/menuclipboard.h"

#include "sdk/archive.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <cstdint>
#include <vector>

namespace corvane::ui {

namespace {

// The clipboard needs the host's application object; without one there is nothing to copy to or from.
QClipboard* Clipboard()
{
    // The cast also gives null for a plain QCoreApplication, which has no clipboard to offer.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard()
                                                                        : nullptr;
}

QString Format()
{
    return QString::fromLatin1(kClipboardMimeType);
}

} // namespace

QByteArray EncodeMenuData(const model::MenuBarItemList& list)
{
    std::vector<std::uint8_t> bytes;
    sdk::Archive archive(bytes, sdk::Archive::Mode::Store);
    model::MenuBarItemList copy = list;
    copy.Serialize(archive);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

void DecodeMenuData(const QByteArray& bytes, model::MenuBarItemList& list)
{
    std::vector<std::uint8_t> buffer(bytes.begin(), bytes.end());
    sdk::Archive archive(buffer, sdk::Archive::Mode::Load);
    model::MenuBarItemList read;
    read.Serialize(archive);
    list = std::move(read);
}

int PutMenuData(const model::MenuBarItemList& list)
{
    QClipboard* clipboard = Clipboard();
    if (!clipboard)
        return 1;
    auto* data = new QMimeData;
    data->setData(Format(), EncodeMenuData(list));
    // The clipboard takes the data over and drops whatever it offered before.
    clipboard->setMimeData(data);
    return 1;
}

bool GetMenuData(model::MenuBarItemList& list)
{
    QClipboard* clipboard = Clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data || !data->hasFormat(Format()))
        return false;
    model::MenuBarItemList read;
    DecodeMenuData(data->data(Format()), read);
    // A list without records counts as nothing to paste, and the caller's list is not replaced by
    // it.
    if (read.IsEmpty())
        return false;
    list = std::move(read);
    return true;
}

bool HasMenuData()
{
    QClipboard* clipboard = Clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    // Just the format is checked, not the content: this can be true where GetMenuData then finds
    // an empty list and returns false.
    return data && data->hasFormat(Format());
}

} // namespace corvane::ui

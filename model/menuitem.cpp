#include "model/menuitem.h"

namespace corvane::model {

namespace {

// The fewest bytes one stored element can take: five empty strings in the 8-bit form (one byte
// each), the colour where there is one, and an empty child count.
template <typename Item> constexpr std::size_t kMinStoredBytes = 0;
template <> constexpr std::size_t kMinStoredBytes<CMenuItem> = 5 + 4 + 2;
template <> constexpr std::size_t kMinStoredBytes<CMenuBarItem> = 5 + 2;

template <typename Item> void SerializeTexts(Item& item, sdk::Archive& archive)
{
    if (archive.IsStoring()) {
        archive.WriteString(item.text);
        archive.WriteString(item.url);
        archive.WriteString(item.target);
        archive.WriteString(item.icon);
        archive.WriteString(item.textCopy);
    } else {
        item.text = archive.ReadString();
        item.url = archive.ReadString();
        item.target = archive.ReadString();
        item.icon = archive.ReadString();
        item.textCopy = archive.ReadString();
    }
}

// The five texts are what an item and its clipboard record share.
template <typename To, typename From> To WithTexts(const From& from)
{
    To to;
    to.text = from.text;
    to.url = from.url;
    to.target = from.target;
    to.icon = from.icon;
    to.textCopy = from.textCopy;
    return to;
}

} // namespace

template <typename Item> void ItemList<Item>::Serialize(sdk::Archive& archive, int depth)
{
    if (archive.IsStoring()) {
        archive.WriteCount(items_.size());
        for (Item& item : items_)
            item.Serialize(archive, depth);
        return;
    }

    const std::size_t count = archive.ReadCount();
    if (count > 0 && depth > kMaxItemDepth)
        throw sdk::ArchiveException(sdk::ArchiveException::Cause::BadData, "menu items nested too deeply");
    // Checked before resizing, so a damaged count cannot make the list allocate what the data lacks.
    archive.CheckCount(count, kMinStoredBytes<Item>);
    items_.resize(count);
    for (Item& item : items_)
        item.Serialize(archive, depth);
}

void CMenuItem::Serialize(sdk::Archive& archive, int depth)
{
    SerializeTexts(*this, archive);
    if (archive.IsStoring())
        archive.WriteUInt32(color);
    else
        color = archive.ReadUInt32();
    children.Serialize(archive, depth + 1);
}

void CMenuBarItem::Serialize(sdk::Archive& archive, int depth)
{
    SerializeTexts(*this, archive);
    children.Serialize(archive, depth + 1);
}

CMenuBarItem ToMenuBarItem(const CMenuItem& item)
{
    return WithTexts<CMenuBarItem>(item);
}

CMenuItem FromMenuBarItem(const CMenuBarItem& record)
{
    return WithTexts<CMenuItem>(record);
}

template class ItemList<CMenuItem>;
template class ItemList<CMenuBarItem>;

} // namespace corvane::model

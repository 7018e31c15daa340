#include "model/menuitem.h"

#include "sdk/persistedcodec.h"
#include "sdk/persistedvalues.h"

#include <string_view>

namespace corvane::model {

namespace {

// The fewest bytes one stored element can take: five empty strings in the 8-bit form (one byte
// each), the colour where there is one, and an empty child count.
template <typename Item> constexpr std::size_t kMinStoredBytes = 0;
template <> constexpr std::size_t kMinStoredBytes<CMenuItem> = sdk::persisted::MinStoredItemSize();
template <> constexpr std::size_t kMinStoredBytes<CMenuBarItem> = 5 + 2;

// The clipboard record's five texts; a stored item's fields follow the table of persisted values.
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

// Tells whether the sub-items are the last field of a stored item, as CMenuItem::Serialize relies on.
struct FieldOrderProbe
{
    int text = 0, url = 0, target = 0, icon = 0, textCopy = 0, color = 0, children = 0;
};
constexpr bool ChildrenComeLast()
{
    FieldOrderProbe probe;
    int index = 0;
    int childrenAt = -1;
    sdk::persisted::VisitItemFields(probe, [&](std::string_view, auto encoded, auto&) {
        if (decltype(encoded)::encoding == sdk::persisted::Encoding::ItemList)
            childrenAt = index;
        ++index;
    });
    return childrenAt == index - 1;
}
static_assert(ChildrenComeLast(), "an item's sub-items must be its last stored field");

// The bytes an item's fields before its sub-items take in the archive.
std::size_t OwnStoredSize(const CMenuItem& item)
{
    std::size_t bytes = 0;
    sdk::persisted::VisitItemFields(item, [&](std::string_view, auto encoded, const auto& value) {
        constexpr auto encoding = decltype(encoded)::encoding;
        if constexpr (encoding != sdk::persisted::Encoding::ItemList)
            bytes += sdk::persisted::Codec<encoding>::StoredSize(value);
    });
    return bytes;
}

// A stored item's fields before its sub-items. Writing stores them and the number of sub-items with one
// growth of the archive; reading leaves the sub-items' count to their list. Not inlined into the
// recursion: under the sanitizers every string temporary keeps a stack slot of its own.
[[gnu::noinline]] void SerializeOwnFields(CMenuItem& item, sdk::Archive& archive)
{
    using sdk::persisted::Codec;
    using sdk::persisted::Encoding;
    if (archive.IsStoring()) {
        const std::size_t children = item.children.GetCount();
        std::uint8_t* out = archive.Extend(OwnStoredSize(item) + sdk::Archive::StoredCountSize(children));
        sdk::persisted::VisitItemFields(item, [&](std::string_view, auto encoded, const auto& value) {
            constexpr Encoding encoding = decltype(encoded)::encoding;
            if constexpr (encoding != Encoding::ItemList)
                out = Codec<encoding>::Put(out, value);
        });
        sdk::Archive::PutCount(out, children);
        return;
    }
    sdk::persisted::VisitItemFields(item, [&](std::string_view, auto encoded, auto& value) {
        constexpr Encoding encoding = decltype(encoded)::encoding;
        if constexpr (encoding != Encoding::ItemList)
            Codec<encoding>::Read(archive, value);
    });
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

template <typename Item> std::size_t ItemList<Item>::StoredSize() const
{
    std::size_t bytes = sdk::Archive::StoredCountSize(items_.size());
    for (const Item& item : items_)
        bytes += item.StoredSize();
    return bytes;
}

std::size_t CMenuItem::StoredSize() const
{
    return OwnStoredSize(*this) + children.StoredSize();
}

std::size_t CMenuBarItem::StoredSize() const
{
    return sdk::Archive::StoredSize(text) + sdk::Archive::StoredSize(url) + sdk::Archive::StoredSize(target) +
           sdk::Archive::StoredSize(icon) + sdk::Archive::StoredSize(textCopy) + children.StoredSize();
}

// The fields in the order of the table of persisted values, which the host reads projects by as well.
// The sub-items come last in that table; reading them stays out of the visitor so that each level of a
// deep tree keeps only its own small frame on the stack, not the string temporaries of the others.
void CMenuItem::Serialize(sdk::Archive& archive, int depth)
{
    SerializeOwnFields(*this, archive);
    if (archive.IsStoring()) {
        for (CMenuItem& child : children)
            child.Serialize(archive, depth + 1);
        return;
    }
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

MenuItemList DefaultMenuItems()
{
    MenuItemList list;
    for (const sdk::persisted::DefaultItem& entry : sdk::persisted::kDefaultItems) {
        CMenuItem item;
        item.text = entry.text;
        item.icon = entry.icon;
        item.color = entry.color;
        list.Append(item);
    }
    return list;
}

} // namespace corvane::model

#pragma once

#include "sdk/archive.h"
#include "sdk/persistedcodec.h"
#include "sdk/persistedvalues.h"
#include "sdk/types.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace corvane::model {

class CMenuItem;
class CMenuBarItem;

// An ordered list of items that owns its elements (and through them their whole sub-trees).
template <typename Item> class ItemList
{
public:
    ItemList() = default;
    ItemList(const ItemList&) = default;
    ItemList(ItemList&&) noexcept = default;
    // Copies before releasing the old elements, so a list can be assigned from inside its own tree.
    ItemList& operator=(const ItemList& other)
    {
        if (this != &other) {
            std::vector<Item> copy(other.items_);
            items_ = std::move(copy);
        }
        return *this;
    }
    ItemList& operator=(ItemList&&) noexcept = default;
    ~ItemList() = default;

    std::size_t GetCount() const { return items_.size(); }
    bool IsEmpty() const { return items_.empty(); }
    // New elements are default-constructed; surplus elements are destroyed with their sub-trees.
    void Resize(std::size_t count) { items_.resize(count); }
    void Append(const Item& item) { items_.push_back(item); }
    void RemoveAll() { items_.clear(); }
    Item& operator[](std::size_t index) { return items_[index]; }
    const Item& operator[](std::size_t index) const { return items_[index]; }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    // Writes the count and every element, or reads the count, resizes to it and reads every element.
    // Reading throws the archive's BadData when the count cannot fit into the bytes left.
    void Serialize(sdk::Archive& archive) { Serialize(archive, 1); }

    // depth is the nesting level of this list's elements (1 for a top-level list); reading refuses
    // elements deeper than kMaxItemDepth.
    void Serialize(sdk::Archive& archive, int depth);
    // The bytes Serialize stores for the list.
    std::size_t StoredSize() const;

    friend bool operator==(const ItemList&, const ItemList&) = default;

private:
    std::vector<Item> items_;
};

using MenuItemList = ItemList<CMenuItem>;
using MenuBarItemList = ItemList<CMenuBarItem>;

// One menu item: five texts, a background colour and its sub-items. Items are values; copies are deep.
// Its fields are those of the table of persisted values.
class CMenuItem
{
public:
    using ItemChildren = MenuItemList;
    CORVANE_ITEM_FIELD_MEMBERS

    // Written out, so that a list growing to the stored count builds its items from their initial values
    // alone, without zeroing each item first.
    CMenuItem() noexcept {}

    // Writes or reads the five texts, the colour and the children.
    void Serialize(sdk::Archive& archive) { Serialize(archive, 1); }
    // depth is this item's nesting level (1 at the top).
    void Serialize(sdk::Archive& archive, int depth);
    // The bytes Serialize stores for the item and its sub-items.
    std::size_t StoredSize() const;

    friend bool operator==(const CMenuItem&, const CMenuItem&) = default;
};

// The colourless record of the clipboard format.
class CMenuBarItem
{
public:
    sdk::String text;
    sdk::String url;
    sdk::String target;
    sdk::String icon;
    sdk::String textCopy;
    MenuBarItemList children;

    // Writes or reads the five texts and the children.
    void Serialize(sdk::Archive& archive) { Serialize(archive, 1); }
    // depth is this item's nesting level (1 at the top).
    void Serialize(sdk::Archive& archive, int depth);
    // The bytes Serialize stores for the record and its sub-records.
    std::size_t StoredSize() const;

    friend bool operator==(const CMenuBarItem&, const CMenuBarItem&) = default;
};

// The clipboard record of an item: its five texts, without colour and sub-items.
CMenuBarItem ToMenuBarItem(const CMenuItem& item);
// An item made from a clipboard record: its five texts, the default colour and no sub-items.
CMenuItem FromMenuBarItem(const CMenuBarItem& record);

// The five items of a new menu (sdk::persisted::kDefaultItems), each a fresh copy.
MenuItemList DefaultMenuItems();

// Deepest item nesting an archive may hold (see sdk/persistedcodec.h).
inline constexpr int kMaxItemDepth = sdk::persisted::kMaxItemDepth;

} // namespace corvane::model

#pragma once

#include "sdk/archive.h"
#include "sdk/persistedvalues.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// The archive form of each encoding of the table of persisted values: its stored size, its writing and
// reading, and the Put form that fills room made by Archive::Extend. The object's Serialize, its item
// lists and the host's project state all store values through these, so an encoding means the same
// wherever a value is kept.
namespace corvane::sdk::persisted {

// Deepest item nesting an archive may hold; a deeper list that holds any element is refused as damaged.
// No dialog creates sub-items, and the limit keeps reading, copying and destroying a tree well inside a
// 1 MB stack.
inline constexpr int kMaxItemDepth = 1000;

template <Encoding E> struct Codec;

template <> struct Codec<Encoding::Integer>
{
    // The fewest bytes a stored value takes.
    static constexpr std::size_t kMinStoredSize = 4;
    static constexpr std::size_t StoredSize(std::int32_t) { return 4; }
    static void Write(Archive& archive, std::int32_t value) { archive.WriteInt32(value); }
    static void Read(Archive& archive, std::int32_t& value) { value = archive.ReadInt32(); }
    static std::uint8_t* Put(std::uint8_t* out, std::int32_t value)
    {
        return Archive::PutUInt32(out, static_cast<std::uint32_t>(value));
    }
};

template <> struct Codec<Encoding::Color>
{
    static constexpr std::size_t kMinStoredSize = 4;
    static constexpr std::size_t StoredSize(Color) { return 4; }
    static void Write(Archive& archive, Color value) { archive.WriteUInt32(value); }
    static void Read(Archive& archive, Color& value) { value = archive.ReadUInt32(); }
    static std::uint8_t* Put(std::uint8_t* out, Color value) { return Archive::PutUInt32(out, value); }
};

template <> struct Codec<Encoding::String>
{
    // One length byte of the 8-bit form, which reading accepts.
    static constexpr std::size_t kMinStoredSize = 1;
    static std::size_t StoredSize(const String& value) { return Archive::StoredSize(value); }
    static void Write(Archive& archive, const String& value) { archive.WriteString(value); }
    static void Read(Archive& archive, String& value) { value = archive.ReadString(); }
    static std::uint8_t* Put(std::uint8_t* out, const String& value)
    {
        return Archive::PutString(out, value);
    }
};

template <> struct Codec<Encoding::StringMap>
{
    static constexpr std::size_t kMinStoredSize = 2;
    static std::size_t StoredSize(const StringMap& value)
    {
        std::size_t bytes = Archive::StoredCountSize(value.size());
        for (const auto& [key, text] : value)
            bytes += Archive::StoredSize(key) + Archive::StoredSize(text);
        return bytes;
    }
    static void Write(Archive& archive, const StringMap& value) { archive.WriteStringMap(value); }
    // Adds the stored entries to what value holds; a key read twice keeps the later value.
    static void Read(Archive& archive, StringMap& value) { archive.ReadStringMap(value); }
};

// The fewest bytes one stored item takes: each field at its encoding's fewest.
constexpr std::size_t MinStoredItemSize();

// A list of items: the count, then each item's fields in the table's order (the sub-items last, as a list
// of their own). Lists of any record whose fields are CORVANE_ITEM_FIELD_MEMBERS are stored by walking
// the fields; a list type with Serialize(archive, depth) and StoredSize() of its own (the module's, which
// stores an item with one growth of the buffer) is stored by those, which write the same bytes.
template <> struct Codec<Encoding::ItemList>
{
    static constexpr std::size_t kMinStoredSize = 2;

    template <class Items> static std::size_t StoredSize(const Items& items)
    {
        if constexpr (requires { items.StoredSize(); }) {
            return items.StoredSize();
        } else {
            std::size_t bytes = Archive::StoredCountSize(items.size());
            for (const auto& item : items)
                VisitItemFields(item, [&](std::string_view, auto encoded, const auto& value) {
                    bytes += Codec<decltype(encoded)::encoding>::StoredSize(value);
                });
            return bytes;
        }
    }

    template <class Items> static void Write(Archive& archive, const Items& items)
    {
        archive.WriteCount(items.size());
        for (const auto& item : items)
            VisitItemFields(item, [&](std::string_view, auto encoded, const auto& value) {
                Codec<decltype(encoded)::encoding>::Write(archive, value);
            });
    }

    // Replaces items with the stored list, resized to the stored count. depth is the nesting level of
    // the list's elements, 1 for the top-level list. Throws the archive's BadData for a count the bytes
    // left cannot hold and for elements deeper than kMaxItemDepth.
    template <class Items> static void Read(Archive& archive, Items& items, int depth = 1)
    {
        const std::size_t count = archive.ReadCount();
        if (count > 0 && depth > kMaxItemDepth)
            throw ArchiveException(ArchiveException::Cause::BadData, "menu items nested too deeply");
        // Checked before resizing, so a damaged count cannot make the list allocate what the data lacks.
        archive.CheckCount(count, MinStoredItemSize());
        items.resize(count);
        for (auto& item : items)
            VisitItemFields(item, [&](std::string_view, auto encoded, auto& value) {
                constexpr Encoding kEncoding = decltype(encoded)::encoding;
                if constexpr (kEncoding == Encoding::ItemList)
                    Read(archive, value, depth + 1);
                else
                    Codec<kEncoding>::Read(archive, value);
            });
    }
};

constexpr std::size_t MinStoredItemSize()
{
#define CORVANE_FIELD_MIN_SIZE(name, encoding, initial, about) +Codec<Encoding::encoding>::kMinStoredSize
    return 0 CORVANE_ITEM_FIELDS(CORVANE_FIELD_MIN_SIZE);
#undef CORVANE_FIELD_MIN_SIZE
}

// Stores value, or reads it, as the archive's mode says: one routine for both directions keeps the order
// of writing and reading the same.
template <Encoding E, class Value> void Serialize(Archive& archive, Value& value)
{
    if constexpr (E == Encoding::ItemList && requires { value.Serialize(archive); }) {
        value.Serialize(archive);
    } else if (archive.IsStoring()) {
        Codec<E>::Write(archive, value);
    } else {
        Codec<E>::Read(archive, value);
    }
}

} // namespace corvane::sdk::persisted

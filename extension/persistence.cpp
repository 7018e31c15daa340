/*
 * Saves and loads the object's settings in one pass over the table of persisted values.
 * VisitValues hands over each value with its encoding, and the branch for that encoding is chosen
 * at compile time. StoredSize mirrors the branches of Serialize to sum the bytes before writing,
 * so a change to a stored format has to be made in both.
 */
#include "extension/vantrelextension.h"

#include "sdk/persistedvalues.h"

namespace corvane::extension {

namespace {

// The bytes Serialize stores for the values of state, so that the archive grows once.
template <class State> std::size_t StoredSize(std::int32_t schema, State& state)
{
    namespace persisted = sdk::persisted;
    std::size_t bytes = 0;
    persisted::VisitValues(schema, state, [&bytes](const auto&, auto encoded, const auto& value) {
        constexpr persisted::Encoding encoding = decltype(encoded)::encoding;
        if constexpr (encoding == persisted::Encoding::Integer || encoding == persisted::Encoding::Color) {
            // Both kinds are written as 32-bit numbers.
            bytes += 4;
        } else if constexpr (encoding == persisted::Encoding::String) {
            bytes += sdk::Archive::StoredSize(value);
        } else if constexpr (encoding == persisted::Encoding::StringMap) {
            // A map is a count followed by its pairs: two entries cost one count and four strings.
            bytes += sdk::Archive::StoredCountSize(value.size());
            for (const auto& [key, text] : value)
                bytes += sdk::Archive::StoredSize(key) + sdk::Archive::StoredSize(text);
        } else {
            bytes += value.StoredSize();
        }
    });
    return bytes;
}

} // namespace

// One routine for both directions keeps the order of writing and reading the same. A failed read
// leaves every member read before it with its new value.
void CVantrelExtension::Serialize(sdk::Archive& archive)
{
    namespace persisted = sdk::persisted;
    std::int32_t schema = persisted::kSchemaNumber;
    // The old items go before reading starts, so they are gone even if the read then fails.
    if (archive.IsLoading())
        items.RemoveAll();
    else
        archive.Reserve(StoredSize(schema, *this));
    persisted::VisitValues(schema, *this, [&archive](const persisted::Setting&, auto encoded, auto& value) {
        constexpr persisted::Encoding encoding = decltype(encoded)::encoding;
        const bool storing = archive.IsStoring();
        if constexpr (encoding == persisted::Encoding::Integer) {
            // void() gives both arms of the conditional the same type; without it, a void write
            // and an assignment that yields a value would not compile together.
            storing ? archive.WriteInt32(value) : void(value = archive.ReadInt32());
        } else if constexpr (encoding == persisted::Encoding::Color) {
            storing ? archive.WriteUInt32(value) : void(value = archive.ReadUInt32());
        } else if constexpr (encoding == persisted::Encoding::String) {
            storing ? archive.WriteString(value) : void(value = archive.ReadString());
        } else if constexpr (encoding == persisted::Encoding::StringMap) {
            storing ? archive.WriteStringMap(value) : archive.ReadStringMap(value);
        } else {
            value.Serialize(archive);
        }
    });
}

} // namespace corvane::extension

#include "extension/vantrelextension.h"

#include "sdk/persistedvalues.h"

namespace corvane::extension {

// One routine for both directions keeps the order of writing and reading the same. A failed read
// leaves every member read before it with its new value.
void CVantrelExtension::Serialize(sdk::Archive& archive)
{
    namespace persisted = sdk::persisted;
    std::int32_t schema = persisted::kSchemaNumber;
    if (archive.IsLoading())
        items.RemoveAll();
    persisted::VisitValues(schema, *this, [&archive](const persisted::Setting&, auto encoded, auto& value) {
        constexpr persisted::Encoding encoding = decltype(encoded)::encoding;
        const bool storing = archive.IsStoring();
        if constexpr (encoding == persisted::Encoding::Integer) {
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

#include "extension/vantrelextension.h"

#include "sdk/persistedcodec.h"
#include "sdk/persistedvalues.h"

namespace corvane::extension {

// A failed read leaves every member read before it with its new value. Storing first makes room for all
// the values, so that the archive grows once.
void CVantrelExtension::Serialize(sdk::Archive& archive)
{
    namespace persisted = sdk::persisted;
    std::int32_t schema = persisted::kSchemaNumber;
    if (archive.IsLoading()) {
        items.RemoveAll();
    } else {
        std::size_t bytes = 0;
        persisted::VisitValues(schema, *this, [&bytes](const auto&, auto encoded, const auto& value) {
            bytes += persisted::Codec<decltype(encoded)::encoding>::StoredSize(value);
        });
        archive.Reserve(bytes);
    }
    persisted::VisitValues(schema, *this, [&archive](const persisted::Setting&, auto encoded, auto& value) {
        persisted::Serialize<decltype(encoded)::encoding>(archive, value);
    });
}

} // namespace corvane::extension

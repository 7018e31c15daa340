#include "extension/vantrelextension.h"

namespace corvane::extension {

namespace {

// Every project file starts with this number; readers accept any value and use the same layout.
constexpr std::int32_t kSchemaNumber = 100;

void SerializeColor(sdk::Archive& archive, Color& color)
{
    if (archive.IsStoring())
        archive.WriteUInt32(color);
    else
        color = archive.ReadUInt32();
}

void SerializeInt(sdk::Archive& archive, std::int32_t& value)
{
    if (archive.IsStoring())
        archive.WriteInt32(value);
    else
        value = archive.ReadInt32();
}

void SerializeString(sdk::Archive& archive, String& text)
{
    if (archive.IsStoring())
        archive.WriteString(text);
    else
        text = archive.ReadString();
}

} // namespace

// One routine for both directions keeps the order of writing and reading the same. A failed read
// leaves every member read before it with its new value.
void CVantrelExtension::Serialize(sdk::Archive& archive)
{
    std::int32_t schema = kSchemaNumber;
    if (archive.IsLoading())
        items.RemoveAll();
    SerializeInt(archive, schema);
    SerializeInt(archive, objectId);
    items.Serialize(archive);
    SerializeString(archive, fontName);
    SerializeInt(archive, fontSize);
    SerializeInt(archive, fontStyle);
    SerializeInt(archive, textAlign);
    SerializeInt(archive, position);
    SerializeString(archive, widthBasis);
    SerializeColor(archive, textColor);
    SerializeColor(archive, textHoverColor);
    SerializeColor(archive, backgroundColor);
    SerializeInt(archive, duration);
    SerializeInt(archive, easing);
    SerializeInt(archive, hoverTransition);
    SerializeString(archive, zIndex);
    if (archive.IsStoring())
        archive.WriteStringMap(breakpointData);
    else
        archive.ReadStringMap(breakpointData);
    SerializeString(archive, iconFontName);
    SerializeInt(archive, inlineSvgIcons);
}

} // namespace corvane::extension

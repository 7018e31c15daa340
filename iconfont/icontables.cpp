/*
 * Looks icons up by name in the built-in tables with a linear search. An unknown name gives empty
 * text for Font Awesome but the home icon for Material Icons.
 */
#include "iconfont/icontables.h"

#include <algorithm>

namespace corvane::iconfont {

namespace {

constexpr std::uint16_t MaterialHome = 0xe88a;

template <std::size_t N>
const IconTableRow* FindRow(const std::array<IconTableRow, N>& table, std::u16string_view name)
{
    const auto row =
        std::find_if(table.begin(), table.end(), [&](const IconTableRow& r) { return r.name == name; });
    // The pointer refers into the table itself, so it stays valid after the call.
    return row == table.end() ? nullptr : &*row;
}

} // namespace

std::u16string FontAwesomeGlyph(std::u16string_view name)
{
    const IconTableRow* row = FindRow(FontAwesomeIcons, name);
    // The cast loses nothing, because the table's code points all fit in 16 bits.
    return row ? std::u16string(1, static_cast<char16_t>(row->codePoint)) : std::u16string();
}

std::uint16_t MaterialIconCodePoint(std::u16string_view name)
{
    const IconTableRow* row = FindRow(MaterialIcons, name);
    return row ? static_cast<std::uint16_t>(row->codePoint) : MaterialHome;
}

std::u16string MaterialIconGlyph(std::u16string_view name)
{
    return std::u16string(1, static_cast<char16_t>(MaterialIconCodePoint(name)));
}

} // namespace corvane::iconfont

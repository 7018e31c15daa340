#include "text/fields.h"

#include <algorithm>

namespace corvane::text {

namespace {

template <class Char>
void ReplaceEvery(std::basic_string<Char>& text, std::basic_string_view<Char> from,
                  std::basic_string_view<Char> to)
{
    if (from.empty()) {
        return;
    }
    std::size_t found = text.find(from);
    if (found == std::basic_string<Char>::npos) {
        return;
    }
    std::basic_string<Char> result;
    result.reserve(text.size());
    std::size_t start = 0;
    while (found != std::basic_string<Char>::npos) {
        result.append(text, start, found - start);
        result.append(to);
        start = found + from.size();
        found = text.find(from, start);
    }
    result.append(text, start, std::basic_string<Char>::npos);
    text = std::move(result);
}

} // namespace

std::u16string ExtractField(std::u16string_view text, std::int32_t index, char16_t separator)
{
    if (index < 0) {
        return {};
    }
    std::size_t start = 0;
    for (std::int32_t field = 0; field < index; ++field) {
        const std::size_t next = text.find(separator, start);
        if (next == std::u16string_view::npos) {
            return {};
        }
        start = next + 1;
    }
    const std::size_t end = text.find(separator, start);
    return std::u16string(
        text.substr(start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start));
}

void ReplaceAll(std::u16string& text, std::u16string_view from, std::u16string_view to)
{
    ReplaceEvery(text, from, to);
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    ReplaceEvery(text, from, to);
}

void AddUnique(sdk::StringList& list, const std::u16string& text)
{
    if (std::find(list.begin(), list.end(), text) == list.end()) {
        list.push_back(text);
    }
}

} // namespace corvane::text

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane::host {

// How messages name a link: by its number from 1, as urls lists the links and set-url takes them, with its
// item's text where it has one ("link 3 (item "Mail")"). link is the walk's number, from 0.
inline std::string LinkName(std::int32_t link, std::string_view itemText)
{
    std::string name = "link " + std::to_string(link + 1);
    if (!itemText.empty()) {
        name += " (item \"" + std::string(itemText) + "\")";
    }
    return name;
}

} // namespace corvane::host

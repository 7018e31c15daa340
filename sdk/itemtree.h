#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

// The menu's items form a tree: each item has a list of sub-items, its children. The module's items and
// the host's own reading of them are walked by the one walk below, so that an item has the same link
// number and the same path wherever it is reached from.
namespace corvane::sdk {

// Where the walk reaches an item.
struct ItemPlace
{
    // The item's link number: depth first, an item before its children and a whole sub-tree before the
    // next sibling, from 0 at the walk's first item.
    std::int32_t link = 0;
    // The item's 0-based place in its list at each level, the top level first.
    std::span<const std::size_t> position;

    // 1 for an item of the list the walk starts from.
    int Depth() const { return static_cast<int>(position.size()); }
    // The 0-based place in its own list.
    std::size_t Index() const { return position.back(); }
    // The 1-based places joined by dots: "2.1" is the first sub-item of the second item.
    std::string Path() const
    {
        std::string path;
        for (const std::size_t index : position) {
            if (!path.empty()) {
                path += '.';
            }
            path += std::to_string(index + 1);
        }
        return path;
    }
};

// Calls visit(item, place) for every item of items and of their sub-trees, in link order. An item type
// names its sub-items children, a list of the same type as items; place holds for the visit only. visit
// may return bool: false ends the walk. Returns the number of items visited. The walk keeps its own stack, so
// a tree as deep as a project may hold (persisted::kMaxItemDepth) is walked within a small call stack.
template <class List, class Visit> std::int32_t WalkItems(List& items, Visit&& visit)
{
    using Iterator = decltype(std::begin(items));
    struct Level
    {
        Iterator next;
        Iterator end;
    };
    std::vector<Level> levels{{std::begin(items), std::end(items)}};
    std::vector<std::size_t> position{0};
    std::int32_t link = 0;
    while (!levels.empty()) {
        if (levels.back().next == levels.back().end) {
            levels.pop_back();
            position.pop_back();
            if (!position.empty()) {
                ++position.back();
            }
            continue;
        }
        auto& item = *levels.back().next++;
        const ItemPlace place{link++, position};
        using Result = std::invoke_result_t<Visit&, decltype(item), const ItemPlace&>;
        if constexpr (std::is_same_v<Result, bool>) {
            if (!visit(item, place)) {
                return link;
            }
        } else {
            visit(item, place);
        }
        if (std::begin(item.children) != std::end(item.children)) {
            levels.push_back({std::begin(item.children), std::end(item.children)});
            position.push_back(0);
        } else {
            ++position.back();
        }
    }
    return link;
}

// The number of items in items and in all their sub-trees: the links they hold.
template <class List> std::int32_t CountItems(const List& items)
{
    return WalkItems(items, [](const auto&, const ItemPlace&) {});
}

} // namespace corvane::sdk

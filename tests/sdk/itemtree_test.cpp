/*
 * Runs WalkItems and CountItems over one small tree and compares the order of visits, the place
 * reported for each node and the returned count. One walk runs to the end, the other is stopped by
 * its visitor.
 */
#include "sdk/itemtree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane::sdk {
namespace {

struct Node
{
    std::string name;
    std::vector<Node> children;
};

// A (A1 (A1a), A2), B (B1), C: every shape of a step, down, across, up one and up two levels.
std::vector<Node> Tree()
{
    return {{"A", {{"A1", {{"A1a", {}}}}, {"A2", {}}}}, {"B", {{"B1", {}}}}, {"C", {}}};
}

TEST(ItemTree, WalksDepthFirstWithLinkNumbersAndPaths)
{
    std::vector<std::string> visited;
    const std::vector<Node> tree = Tree();
    // Links count from 0 in order of visit, path and depth from 1, the index from 0 among
    // siblings: A2 is the fourth visit and A's second child, so link 3, path 1.2, 2/1. A visitor
    // that returns nothing walks the whole tree.
    const std::int32_t count = WalkItems(tree, [&](const Node& node, const ItemPlace& place) {
        visited.push_back(std::to_string(place.link) + " " + place.Path() + " " + node.name + " " +
                          std::to_string(place.Depth()) + "/" + std::to_string(place.Index()));
    });
    EXPECT_EQ(visited, (std::vector<std::string>{"0 1 A 1/0", "1 1.1 A1 2/0", "2 1.1.1 A1a 3/0",
                                                 "3 1.2 A2 2/1", "4 2 B 1/1", "5 2.1 B1 2/0", "6 3 C 1/2"}));
    EXPECT_EQ(count, 7);
    EXPECT_EQ(CountItems(tree), 7);
    EXPECT_EQ(CountItems(tree[0].children), 3);
    EXPECT_EQ(CountItems(std::vector<Node>()), 0);
}

TEST(ItemTree, AVisitThatReturnsFalseEndsTheWalkAndItemsCanBeChanged)
{
    std::vector<Node> tree = Tree();
    std::vector<std::string> visited;
    const std::int32_t count = WalkItems(tree, [&](Node& node, const ItemPlace& place) {
        visited.push_back(node.name);
        node.name += "!";
        return place.link < 3;
    });
    // A2 has link 3, so its visit returns false; it still counts, giving 4, and its name keeps the
    // change made before the return.
    EXPECT_EQ(count, 4);
    EXPECT_EQ(visited, (std::vector<std::string>{"A", "A1", "A1a", "A2"}));
    EXPECT_EQ(tree[0].children[1].name, "A2!");
    EXPECT_EQ(tree[1].name, "B");
}

} // namespace
} // namespace corvane::sdk

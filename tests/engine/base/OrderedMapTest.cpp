/*
 * Checks that a map iterates in the order of first insertion, whatever is replaced or erased in
 * between.
 */
#include "engine/base/OrderedMap.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace {

using Engine::OrderedMap;

// Joins the entries in iteration order, so one comparison covers order, keys and values.
std::string Keys(const OrderedMap<std::string, int>& map)
{
    std::string keys;
    for (const auto& [key, value] : map)
        keys += key + "=" + std::to_string(value) + " ";
    return keys;
}

TEST(OrderedMap, KeepsInsertionOrderThroughReplaceAndErase)
{
    OrderedMap<std::string, int> map;
    map["zeta"] = 1;
    map["alpha"] = 2;
    // Insert refuses a key that exists, while InsertOrAssign sets it to 3 and leaves it in front.
    EXPECT_FALSE(map.Insert("zeta", 9));
    map.InsertOrAssign("zeta", 3);
    map["mid"] = 4;
    EXPECT_EQ(Keys(map), "zeta=3 alpha=2 mid=4 ");

    EXPECT_TRUE(map.Erase(std::string_view("alpha")));
    EXPECT_FALSE(map.Erase(std::string_view("alpha")));
    EXPECT_EQ(Keys(map), "zeta=3 mid=4 ");
    // The index still finds entries that moved up.
    ASSERT_NE(map.Find(std::string_view("mid")), nullptr);
    EXPECT_EQ(*map.Find(std::string_view("mid")), 4);
    map["last"] = 5;
    EXPECT_EQ(Keys(map), "zeta=3 mid=4 last=5 ");
    EXPECT_EQ(map.size(), 3u);
}

} // namespace

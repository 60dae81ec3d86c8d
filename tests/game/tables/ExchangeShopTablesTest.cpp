/*
 * Loads small exchange shop tables from JSON text and checks how products are picked and ordered
 * for a shop, and which rows the table rules refuse. Season shops choose by group and sort by
 * SortOrder, while the hub chooses by shop type and keeps the table's order. The list calls fill a
 * list that the caller passes in and replace its former content.
 */
#include "game/tables/SpecDataManager.h"
#include "game/tables/SpecDataRules.h"
#include "game/tables/TableTesting.h"
#include "game/tables/event/SpecData_EventSeasonSkinExchangeShop.h"
#include "game/tables/event/SpecData_ExchangeHub.h"
#include "game/tables/event/SpecData_SpecialEventExchangeShop.h"
#include "game/tables/idle/SpecData_IdleShop.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

using Testing::ExpectProblems;
using Testing::Joined;
using Testing::TableFrom;

// Table order, Idx and SortOrder all disagree here, so a list sorted by the wrong one fails.
constexpr std::string_view Products = R"([
    {"Idx": 1, "GroupIdx": 1, "CategoryIndex": 1, "SortOrder": 3},
    {"Idx": 2, "GroupIdx": 2, "CategoryIndex": 2, "SortOrder": 1},
    {"Idx": 3, "GroupIdx": 1, "CategoryIndex": 1, "SortOrder": 2},
    {"Idx": 4, "GroupIdx": 2, "CategoryIndex": 1, "SortOrder": 0}])";

// Returns the Idx values in list order. The table must hold row 4, which serves as the leftover:
// no expected result contains it, so a list that was not cleared would show.
template <typename Table> std::vector<int> Group(const Table& table, int group, const std::vector<int>* free)
{
    std::vector<SpecRow<typename Table::RowType>> list { table.GetData(4) }; // a refresh clears what was there
    table.GetGroupSorted(group, list, free);
    std::vector<int> keys;
    for (const auto& row : list)
        keys.push_back(row->Idx);
    return keys;
}

TEST(ExchangeShopTables, SeasonListsTakeTheGroupAndGroupFreeCategoriesBySortOrder)
{
    const auto skin = TableFrom<SpecData_EventSeasonSkinExchangeShop>(Products);
    const auto special = TableFrom<SpecData_SpecialEventExchangeShop>(Products);
    const std::vector<int> categoryTwo { 2 };
    const std::vector<int> none;
    // Group 1 gives rows 3 and 1. Category 2 is free of groups and adds row 2 from group 2, and
    // SortOrder 1, 2, 3 yields 2, 3, 1.
    EXPECT_EQ(Group(*skin, 1, &categoryTwo), (std::vector<int> { 2, 3, 1 }));
    EXPECT_EQ(Group(*special, 1, nullptr), (std::vector<int> { 3, 1 }));
    // An empty list of free categories means the same as none at all.
    EXPECT_EQ(Group(*special, 1, &none), Group(*special, 1, nullptr));
    // No row has group 3, yet the row of the free category is still offered.
    EXPECT_EQ(Group(*skin, 3, &categoryTwo), (std::vector<int> { 2 }));
    EXPECT_FALSE(SpecData_SpecialEventExchangeShop::IsGroupFreeCategory(2, nullptr));
    EXPECT_EQ(skin->GetData(3)->SortOrder, 2);
}

TEST(ExchangeShopTables, HubProductsOfOneShopInTableOrder)
{
    const auto hub = TableFrom<SpecData_ExchangeHub>(R"([
        {"idx": 5, "ShopType": "IdleModeExchangeShop", "SortOrder": 9, "RewardIndex": [90002], "RewardAmount": [3]},
        {"idx": 6, "ShopType": "IdleModeSpecialTokenShop"},
        {"idx": 7, "ShopType": "IdleModeExchangeShop", "SortOrder": 1, "ResetType": "Weekly"}])");
    std::vector<IExchangeShopData> list;
    hub->GetShopProducts(EExchangeHubShopType::IdleModeExchangeShop, list);
    ASSERT_EQ(list.size(), 2u);
    // Row 5 stays ahead of row 7 despite its SortOrder of 9 against 1.
    EXPECT_EQ(list[0].Idx, 5);
    EXPECT_EQ(list[0].RewardAmount, std::vector<int> { 3 });
    EXPECT_EQ(list[1].Idx, 7);
    // The list still holds two products here, and a shop type without rows has to empty it.
    hub->GetShopProducts(EExchangeHubShopType::None, list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(hub->GetData(7)->ResetType, EExchangeHubResetType::Weekly);
}

TEST(ExchangeShopTables, RulesRefuseHubRowsWithoutAPeriodOrAStorableIdxAndExchangesOutsideTheIdleCurrencies)
{
    SpecDataManager store;
    store.SpecDataList({
        TableFrom<SpecData_ExchangeHub>(R"([
            {"idx": 1, "ShopType": "IdleModeSpecialTokenShop", "CostCurrencyIdx": 90037, "CostAmount": 5, "RewardIndex": [90038], "RewardAmount": [1], "ResetType": "None"},
            {"idx": 1000000, "ShopType": "IdleModeSpecialTokenShop", "CostCurrencyIdx": 90037, "CostAmount": 5, "RewardIndex": [90038], "RewardAmount": [1], "ResetType": "Daily"}])"),
        TableFrom<SpecData_IdleShop>(R"([
            {"Idx": 1, "ShopCategory": "Exchange", "CostIdx": 90003, "CostAmount": 5, "PatrolMinutes": 60},
            {"Idx": 2, "ShopCategory": "Exchange", "CostIdx": 90039, "CostAmount": 5, "PatrolMinutes": 0},
            {"Idx": 3, "ShopCategory": "Exchange", "CostIdx": 90039, "CostAmount": 5, "PatrolMinutes": 60}])"),
    });
    const std::string problems = Joined(SpecDataRules::Check(store));
    // Row numbers in the messages are positions counted from 0, not Idx values. 1000000 is one
    // above the highest idx allowed.
    ExpectProblems(problems, {
        "ExchangeHub.json row 0: a hub product needs a reset type",
        "ExchangeHub.json row 1: idx 1000000 lies outside 0 to 999,999",
        "IdleShop.json row 0: an exchange costs an idle currency",
        "IdleShop.json row 1: an exchange costs an idle currency",
    });
    // Row 2 has the cost of row 1 and the minutes of row 0 and passes. So row 0 fails for its
    // currency 90003 and row 1 for its 0 minutes, under the same message.
    EXPECT_EQ(problems.find("IdleShop.json row 2: an exchange"), std::string::npos) << problems;
}

} // namespace
} // namespace Morvane::Template

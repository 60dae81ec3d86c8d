/*
 * Checks the lookups of the shop tables and the rules that tie those tables together. The lookup
 * tests build a table from a few rows of inline JSON with TableFrom, so a result can be told by
 * the idx its row was given. The last test puts several such tables into one SpecDataManager and
 * reads the text that SpecDataRules::Check reports, since a package or a deal can be judged only
 * beside the product table it points into.
 */
#include "game/tables/SpecDataManager.h"
#include "game/tables/SpecDataRules.h"
#include "game/tables/TableTesting.h"
#include "game/tables/shop/SpecData_MagicPass.h"
#include "game/tables/shop/SpecData_Membership.h"
#include "game/tables/shop/SpecData_Package.h"
#include "game/tables/shop/SpecData_ProductIAP.h"
#include "game/tables/shop/SpecData_ShopDailyDeal.h"
#include "game/tables/shop/SpecData_ShopPeriod.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

using Testing::ExpectProblems;
using Testing::Joined;
using Testing::TableFrom;

TEST(ShopTables, ProductsByIdentifierAreExactAndFirst)
{
    // Rows 2 and 3 share an identifier on purpose: a search by "mrv_b" must stop at row 2, while
    // ProductIdx 12 still reaches row 3.
    const auto products = TableFrom<SpecData_ProductIAP>(R"([
        {"idx": 1, "ProductIdx": 10, "ProductId": "mrv_a"},
        {"idx": 2, "ProductIdx": 11, "ProductId": "mrv_b"},
        {"idx": 3, "ProductIdx": 12, "ProductId": "mrv_b"}])");
    EXPECT_EQ(products->GetByProductId("mrv_b")->idx, 2);
    // The match is case-sensitive and on the whole string, so neither another casing nor a mere
    // prefix finds a row.
    EXPECT_FALSE(products->GetByProductId("MRV_A"));
    EXPECT_FALSE(products->GetByProductId("mrv_"));
    EXPECT_EQ(products->GetByProductIdx(12)->idx, 3);
    EXPECT_EQ(products->GetProductIapData(1)->ProductId, "mrv_a");
}

TEST(ShopTables, ConditionPackagesOnly)
{
    // Row 1 and row 3 have the wanted condition but another PackageType, and row 4 the right type
    // but another condition. Only rows 2 and 5 pass both tests, and they come back in table order.
    const auto packages = TableFrom<SpecData_Package>(R"([
        {"idx": 1, "PackageType": "Shop", "ConditionType": "GoldSpend"},
        {"idx": 2, "PackageType": "Condition", "ConditionType": "GoldSpend"},
        {"idx": 3, "PackageType": "FirstPurchase", "ConditionType": "GoldSpend"},
        {"idx": 4, "PackageType": "Condition", "ConditionType": "HeroUpgrade"},
        {"idx": 5, "PackageType": "Condition", "ConditionType": "GoldSpend"}])");
    auto found = packages->GetByConditionType(EPackageConditionType::GoldSpend);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->idx, 2);
    EXPECT_EQ(found[1]->idx, 5);
    // Emptying the returned list must leave the table's own answer whole, so the same question
    // asked again still gives two rows.
    found.clear();
    EXPECT_EQ(packages->GetByConditionType(EPackageConditionType::GoldSpend).size(), 2u);
}

TEST(ShopTables, LookupsByShopPeriodAndMembership)
{
    const auto deals = TableFrom<SpecData_ShopDailyDeal>(
        R"([{"idx": 1, "CategoryType": "GemShop"}, {"idx": 2, "CategoryType": "DailyShop"}, {"idx": 3, "CategoryType": "GemShop"}])");
    EXPECT_EQ(deals->GetShopTypeData(EShopType::GemShop).size(), 2u);
    // A category without rows gives an empty list, not a failure.
    EXPECT_TRUE(deals->GetShopTypeData(EShopType::GoldShop).empty());
    EXPECT_EQ(deals->GetShopData(2)->CategoryType, EShopType::DailyShop);
    const auto periods = TableFrom<SpecData_ShopPeriod>(R"([{"idx": 1, "ProductIdx": 5, "PeriodType": "Weekly"}])");
    EXPECT_EQ(periods->GetByProductIdx(5)->PeriodType, EProductPeriodType::Weekly);
    EXPECT_FALSE(periods->GetByProductIdx(6)); // no row: no counting period
    const auto memberships = TableFrom<SpecData_Membership>(R"([
        {"Idx": 1, "MembershipType": "VVIP", "ProductIndex": 7},
        {"Idx": 2, "MembershipType": "VIP", "ProductIndex": 8},
        {"Idx": 3, "MembershipType": "VIP", "ProductIndex": 9}])");
    // Two rows are VIP and the first one, Idx 2, wins; the second is still reached through its own
    // product 9.
    EXPECT_EQ(memberships->GetDataByType(EMembershipType::VIP)->Idx, 2);
    EXPECT_EQ(memberships->GetDataByProductIdx(9)->Idx, 3);
    EXPECT_FALSE(memberships->GetDataByType(EMembershipType::None));
}

TEST(ShopTables, SortedPassStepsLeaveTheTableInOrder)
{
    // A table that was given no rows sorts to an empty list.
    EXPECT_TRUE(SpecData_MagicPass().GetSortedDatas().empty());
    const auto pass = TableFrom<SpecData_MagicPass>(
        R"([{"Idx": 1, "PassStep": 3, "Score": 300}, {"Idx": 2, "PassStep": 1, "Score": 100}, {"Idx": 3, "PassStep": 2}])");
    // Steps 3, 1, 2 come out as 1, 2, 3, so the row with Idx 2 leads and the one with Idx 1 ends.
    // The table keeps its own order: datas[0] is still step 3.
    const auto sorted = pass->GetSortedDatas();
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted[0]->Idx, 2);
    EXPECT_EQ(sorted[2]->Idx, 1);
    EXPECT_EQ(pass->datas[0].PassStep, 3);
    EXPECT_EQ(pass->GetDataByStep(1)->Score, 100);
    // GetData goes by Idx and GetDataByStep by PassStep: the number 1 gives 300 points here and
    // 100 points above.
    const SpecRow<IPassData> step = pass->GetData(1);
    EXPECT_EQ(step->Score, 300);
}

TEST(ShopTables, RulesNameUnknownProductsTwinIdentifiersAndFlatPasses)
{
    SpecDataManager store;
    // Each table breaks a rule in a known row, counted from 0 in the messages. The deal's ItemIdx
    // 4 is read as a product because its category is GemShop, and the pass steps 1, 2, 4 hold both
    // a flat score (100 and 100) and a hole at 3.
    store.SpecDataList({
        TableFrom<SpecData_ProductIAP>(
            R"([{"ProductIdx": 1, "ProductId": "mrv_x"}, {"ProductIdx": 2, "ProductId": "mrv_x"}])"),
        TableFrom<SpecData_Package>(R"([{"ProductIdx": 1}, {"ProductIdx": 3}])"),
        TableFrom<SpecData_ShopDailyDeal>(R"([{"CategoryType": "GemShop", "ItemIdx": 4}])"),
        TableFrom<SpecData_MagicPass>(
            R"([{"PassStep": 1, "Score": 100}, {"PassStep": 2, "Score": 100}, {"PassStep": 4, "Score": 400}])"),
    });
    const std::string problems = Joined(SpecDataRules::Check(store));
    ExpectProblems(problems, {
        "ProductIAP.json row 1: store identifier \"mrv_x\" is empty or used twice",
        "Package.json row 1: product 3 has no row in ProductIAP",
        "ShopDailyDeal.json row 0: product 4 has no row in ProductIAP",
        "MagicPass.json: step 2 needs no more points than step 1",
        "MagicPass.json: the pass has no level 3 (next is 4)",
    });
    // Package row 0 names product 1, which exists, so a report on it would be a false alarm.
    EXPECT_EQ(problems.find("Package.json row 0"), std::string::npos);
}

} // namespace
} // namespace Morvane::Template

/*
 * Checks dungeon, PvP, reward box, skin and relic tables loaded from inline JSON. Many of these
 * lookups filter, sort or fill a list the caller hands in, so the tests reuse filled lists to show
 * that old entries are dropped. LoadTable gives the table by value here, and one test replaces a
 * table's rows in place to see that derived lists follow.
 */
#include "game/tables/SpecDataManager.h"
#include "game/tables/TableTesting.h"
#include "game/tables/dungeon/SpecData_DungeonRetakePass.h"
#include "game/tables/dungeon/SpecData_DungeonStageReward.h"
#include "game/tables/dungeon/SpecData_DungeonWaveSpawnRetake.h"
#include "game/tables/pvp/SpecData_PvPReward.h"
#include "game/tables/pvp/SpecData_PvPRewardShop.h"
#include "game/tables/skin/SpecData_CommanderSkin.h"
#include "game/tables/skin/SpecData_HeroSkin.h"
#include "game/tables/stage/SpecData_DifficultyRewardBox.h"
#include "game/tables/stat/SpecData_RelicLevel.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

using Testing::LoadTable;

TEST(DungeonTables, StagesRewardsAndSortedPassSteps)
{
    EXPECT_EQ(
        LoadTable<SpecData_DungeonWaveSpawnRetake>(R"([{"Stage": 3}, {"Stage": 1}, {"Stage": 7}])").GetMaxStage(), 7);
    // An empty table answers 0 and does not raise.
    EXPECT_EQ(SpecData_DungeonWaveSpawnRetake().GetMaxStage(), 0);

    auto rewards
        = LoadTable<SpecData_DungeonStageReward>(R"([{"Stage": 1, "RewardIndex": 5}, {"Stage": 2, "RewardIndex": 5},
        {"Stage": 3, "RewardIndex": 0}, {"Stage": 4, "RewardIndex": 5}, {"Stage": 5, "RewardIndex": 5}])");
    std::vector<int> stages;
    // The range includes both ends. Stage 3 lies inside it but has a RewardIndex of 0 and is left
    // out, which leaves 2 and 4.
    for (const auto& row : rewards.GetRewardsInRange(2, 4))
        stages.push_back(row->Stage);
    EXPECT_EQ(stages, (std::vector<int> { 2, 4 }));

    auto pass = LoadTable<SpecData_DungeonRetakePass>(R"([{"PassStep": 3}, {"PassStep": 1}, {"PassStep": 2}])");
    std::vector<int> steps;
    for (const auto& row : pass.GetSortedDatas())
        steps.push_back(row->PassStep);
    EXPECT_EQ(steps, (std::vector<int> { 1, 2, 3 }));
    // The sorted steps are a separate list; the table keeps its sheet order.
    EXPECT_EQ(pass.datas[0].PassStep, 3);
}

TEST(PvPTables, ShopSeasonsAndPlacings)
{
    // Seasons 0 and -1 are on sale in any season tried here, even 9. The row with season 3 is not
    // on sale in season 2.
    auto shop = LoadTable<SpecData_PvPRewardShop>(R"([{"Idx": 1, "CategoryType": "Normal", "season": 0},
        {"Idx": 2, "CategoryType": "Normal", "season": 3}, {"Idx": 3, "CategoryType": "Special", "season": -1}])");
    EXPECT_TRUE(SpecData_PvPRewardShop::IsOnSale(*shop.GetData(1), 9));
    EXPECT_TRUE(SpecData_PvPRewardShop::IsOnSale(*shop.GetData(3), 9));
    EXPECT_FALSE(SpecData_PvPRewardShop::IsOnSale(*shop.GetData(2), 2));
    // The list starts with an entry of another category. A size of 2 afterwards shows that the
    // call replaces the content; appending would give 3.
    std::vector<SpecRow<PvPRewardShopData>> list = { shop.GetData(3) };
    shop.GetDatasByCategory(EPvPCategoryType::Normal, 3, list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1]->Idx, 2);
    // In season 4 the row tied to season 3 drops out, leaving only the one with season 0.
    shop.GetDatasByCategory(EPvPCategoryType::Normal, 4, list);
    EXPECT_EQ(list.size(), 1u);

    auto rewards
        = LoadTable<SpecData_PvPReward>(R"([{"rank": 1}, {"rank": 2, "item_idx": 7}, {"rank": 2, "item_idx": 8}])");
    // One placing can have several reward rows, and a placing without any gives an empty list.
    EXPECT_EQ(rewards.GetDatas(2).size(), 2u);
    EXPECT_TRUE(rewards.GetDatas(4).empty());
}

TEST(RewardBoxTables, BoxesByCurrency)
{
    auto boxes = LoadTable<SpecData_DifficultyRewardBox>(R"([{"BoxIndex": 5, "Weight": 2}, {"BoxIndex": 3, "Weight": 1},
        {"BoxIndex": 5, "Weight": 3}, {"BoxIndex": 0, "Weight": 9}, {"BoxIndex": 4, "Weight": 1}])");
    // The 99 must vanish. Each box index is listed once, in order of first appearance, and 0 does
    // not count as a box.
    std::vector<int> indices = { 99 };
    boxes.GetBoxCurrencyIndices(indices);
    EXPECT_EQ(indices, (std::vector<int> { 5, 3, 4 }));
    EXPECT_FALSE(boxes.IsBoxCurrency(0));
    EXPECT_TRUE(boxes.IsBoxCurrency(3));
    // Both rows of box 5 count: 2 + 3 = 5.
    EXPECT_EQ(boxes.GetTotalWeight(5), 5);
    EXPECT_EQ(boxes.GetTotalWeight(6), 0);
    std::vector<SpecRow<DifficultyRewardBoxData>> entries;
    boxes.GetEntriesByBoxIndex(3, entries);
    // The second call replaces the single entry of box 3, so 2 remain, not 3.
    boxes.GetEntriesByBoxIndex(5, entries);
    EXPECT_EQ(entries.size(), 2u);
}

TEST(SkinTables, ShownListFollowsAnOverrideAndMissingHeroesShareOneEmptyList)
{
    auto skins
        = LoadTable<SpecData_CommanderSkin>(R"([{"CommanderSkinIdx": 0}, {"CommanderSkinIdx": 5, "IsShow": true}])");
    EXPECT_EQ(skins.GetDefaultSkinIdx(), 5);
    // Skin 5 is no longer shown. A shown list kept from the old rows would still return it as the
    // default; the rebuilt one is empty and the default falls back to 0.
    ApplyTableJson(skins, R"([{"CommanderSkinIdx": 0}, {"CommanderSkinIdx": 5}])");
    EXPECT_TRUE(skins.ShownDatas().empty());
    EXPECT_EQ(skins.GetDefaultSkinIdx(), 0);
    EXPECT_EQ(skins.GetShownOrDefault(5)->CommanderSkinIdx, 0); // the row of index 0, shown or not

    auto heroSkins = LoadTable<SpecData_HeroSkin>(R"([{"HeroSkinIdx": 610001, "HeroIdx": 20100}])");
    EXPECT_EQ(heroSkins.GetByHeroIdx(20100).size(), 1u);
    // Comparing addresses shows that the lookup returns a reference and that heroes without skins
    // share one empty list.
    EXPECT_EQ(&heroSkins.GetByHeroIdx(20200), &heroSkins.GetByHeroIdx(20300));
    EXPECT_TRUE(heroSkins.GetByHeroIdx(20200).empty());
}

TEST(RelicTables, LevelZeroIsNeverTheMaximum)
{
    // Rows for levels 1 and 2 make 3 the maximum, one above the highest row. Level 0 is refused
    // even by a table without rows.
    auto levels = LoadTable<SpecData_RelicLevel>(R"([{"Level": 1}, {"Level": 2}])");
    EXPECT_FALSE(levels.IsMaxLevel(0));
    EXPECT_FALSE(levels.IsMaxLevel(2));
    EXPECT_TRUE(levels.IsMaxLevel(3));
    EXPECT_FALSE(SpecData_RelicLevel().IsMaxLevel(0));
}

} // namespace
} // namespace Morvane::Template

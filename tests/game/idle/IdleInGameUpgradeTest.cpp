/*
 * Tests the upgrades bought during an idle match: their price, the buffs they add up to, and which
 * levels are copied to the in-battle model. The service under test is not part of IdleFixture, so
 * it is built here on the fixture's data, tables and wallet, with a small sheet in place of the
 * shipped one.
 */
#include "IdleFixture.h"
#include "game/idle/IdleInGameUpgradeService.h"
#include "game/player/models/UserInGameModel.h"
#include "game/tables/idle/SpecData_IdleInGameUpgrade.h"

namespace Morvane::Template {
namespace {

using Type = EInGameUpgradeType;

class IdleInGameUpgradeTest : public Testing::IdleFixture {
public:
    void SetUp() override
    {
        IdleFixture::SetUp();
        // Needs the wallet, so it comes after the base SetUp and is reset before the base
        // TearDown.
        upgrades = Engine::New<IdleInGameUpgradeService>(data, tables->Manager(), wallet.Get());
        Rows<SpecData_IdleInGameUpgrade>(R"([
            {"Idx": 1, "UpgradeType": "UpgradeSpellCount", "UpgradeLevel": 1, "RewardIdx": 90038, "Cost": 10, "BuffValue": 0.5},
            {"Idx": 2, "UpgradeType": "UpgradeSpellCount", "UpgradeLevel": 2, "RewardIdx": 90038, "Cost": 20, "BuffValue": 1.0},
            {"Idx": 3, "UpgradeType": "UpgradeSpellCount", "UpgradeLevel": 3, "RewardIdx": 90038, "Cost": 30, "BuffValue": 1.0},
            {"Idx": 4, "UpgradeType": "UpgradeFire", "UpgradeLevel": 1, "RewardIdx": 90039, "Cost": 5, "BuffValue": 0.1},
            {"Idx": 5, "UpgradeType": "UpgradeSummonLevel", "UpgradeLevel": 1, "RewardIdx": 90038, "Cost": 1, "BuffValue": 1}])");
    }
    void TearDown() override
    {
        upgrades.Reset();
        IdleFixture::TearDown();
    }
    Engine::Owned<IdleInGameUpgradeService> upgrades;
};

TEST_F(IdleInGameUpgradeTest, LevelsAreBoughtUpToTheTableAndTheBuffsAddUp)
{
    // Levels start at 1 with no buff; a row's Cost and BuffValue belong to the step that leaves
    // its level.
    EXPECT_EQ(upgrades->GetLevel(Type::UpgradeSpellCount), 1);
    EXPECT_EQ(upgrades->GetBuffRate(Type::UpgradeSpellCount), 0.0f);
    EXPECT_EQ(upgrades->GetMaxSpellCountBonus(), 0);
    EXPECT_EQ(upgrades->TryUpgrade(Type::UpgradeSpellCount), EIdleUpgradeResult::NotEnoughCurrency);
    // Pays 10 and 20 and leaves 10, too little for the third step at 30.
    wallet->Add(Coin, 40, "Test");
    EXPECT_EQ(upgrades->TryUpgrade(Type::UpgradeSpellCount), EIdleUpgradeResult::Success);
    EXPECT_EQ(upgrades->TryUpgrade(Type::UpgradeSpellCount), EIdleUpgradeResult::Success);
    EXPECT_FLOAT_EQ(upgrades->GetBuffRate(Type::UpgradeSpellCount), 1.5f);
    // The summed rate, 0.5 + 1.0, is rounded half to even, so 1.5 gives 2. The third step makes it
    // 2.5, which gives 2 again.
    EXPECT_EQ(upgrades->GetMaxSpellCountBonus(), 2) << "1.5 to even";
    EXPECT_EQ(upgrades->TryUpgrade(Type::UpgradeSpellCount), EIdleUpgradeResult::NotEnoughCurrency);
    EXPECT_EQ(wallet->Get(Coin), 10);
    wallet->Add(Coin, 100, "Test");
    EXPECT_EQ(upgrades->TryUpgrade(Type::UpgradeSpellCount), EIdleUpgradeResult::Success);
    EXPECT_EQ(upgrades->GetMaxSpellCountBonus(), 2) << "2.5 to even";
    EXPECT_TRUE(upgrades->IsMax(Type::UpgradeSpellCount));
    EXPECT_EQ(upgrades->TryUpgrade(Type::UpgradeSpellCount), EIdleUpgradeResult::MaxLevel);
    // At the top there is no next price, and the last row is returned instead of null.
    EXPECT_EQ(upgrades->GetCostData(Type::UpgradeSpellCount)->UpgradeLevel, 3);
    // 10 left over, plus 100, minus 30 for the third step.
    EXPECT_EQ(wallet->Get(Coin), 80);
}

TEST_F(IdleInGameUpgradeTest, OnlyTheMirroredTypesReachTheInBattleModel)
{
    wallet->Add(Coin, 10, "Test");
    wallet->Add(Gem, 10, "Test");
    const auto inGame = data->UserInGameModel();
    // Compared with its earlier value, since this level must not move when the idle one does.
    const int summonBefore = inGame->GetUpgradeLevel(Type::UpgradeSummonLevel);
    EXPECT_EQ(upgrades->TryUpgrade(Type::UpgradeSummonLevel), EIdleUpgradeResult::Success);
    EXPECT_EQ(inGame->GetUpgradeLevel(Type::UpgradeSummonLevel), summonBefore);
    EXPECT_EQ(upgrades->TryUpgrade(Type::UpgradeFire), EIdleUpgradeResult::Success);
    EXPECT_EQ(inGame->GetUpgradeLevel(Type::UpgradeFire), 2);
    // Sets the in-battle copy back by hand, so that the call below has to restore it from the idle
    // levels.
    inGame->SetUpgradeLevel(Type::UpgradeFire, 1);
    upgrades->ApplyLevelsToInGameModel();
    EXPECT_EQ(inGame->GetUpgradeLevel(Type::UpgradeFire), 2);
    EXPECT_ANY_THROW(upgrades->IsMax(Type::UpgradeWater)) << "a type without rows";
}

} // namespace
} // namespace Morvane::Template

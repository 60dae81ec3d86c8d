/*
 * Checks the edge cases of three separate lookups: levels taken from a RuntimePlayer, in-battle
 * upgrade levels, and damage bonuses kept by slot and spell.
 */
#include "game/battle/rules/stats/RemotePlayerStatProvider.h"
#include "game/battle/rules/stats/SlotUpgradeLevelTracker.h"
#include "game/battle/rules/stats/SpellIndexDamageBonusTable.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "simulation/state/RuntimePlayer.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

TEST(RemotePlayerStatProviderTest, PairsUpToTheShorterListAndAsksTheBaseHero)
{
    auto heroes = std::make_shared<SpecData_HeroDef>();
    heroes->datas.Replace(std::vector<HeroDefData> { { .HeroIdx = 10 }, { .HeroIdx = 11, .ParentIdx = 10 } });
    RuntimePlayer player;
    // Hero 30 has no level at its position, so it is left out of the pairing and reads as the
    // default of 1.
    player.HeroIndices = { 10, 20, 30 };
    player.HeroLevels = { 5, 7 };
    player.SpellIndices = { 1, 1 };
    player.SpellLevels = { 3, 4 };

    auto provider = Engine::New<RemotePlayerStatProvider>(player, heroes);
    EXPECT_EQ(provider->GetHeroLevel(11), 5); // a form reads its base hero's level
    EXPECT_EQ(provider->GetHeroLevel(20), 7);
    EXPECT_EQ(provider->GetHeroLevel(30), 1); // its level was missing
    EXPECT_EQ(provider->GetSpellLevel(1), 4); // the later duplicate wins
    EXPECT_EQ(provider->GetSpellLevel(2), 1);
}

TEST(SlotUpgradeLevelTrackerTest, KeepsOnlyLevelsAboveZero)
{
    auto tracker = Engine::New<SlotUpgradeLevelTracker>();
    EXPECT_EQ(tracker->GetUpgradeLevel(EInGameUpgradeType::UpgradeHero), 1);
    tracker->SetUpgradeLevel(EInGameUpgradeType::UpgradeHero, 4);
    // A level of 0 is ignored and does not reset the entry, so 4 stays.
    tracker->SetUpgradeLevel(EInGameUpgradeType::UpgradeHero, 0);
    EXPECT_EQ(tracker->GetUpgradeLevel(EInGameUpgradeType::UpgradeHero), 4);
}

TEST(SpellIndexDamageBonusTableTest, SumsEntriesOfTheSlotAndSpellAndReplacesBySource)
{
    SpellIndexDamageBonusTable table;
    // Only the addresses matter: each variable stands for a different source.
    const int a = 0, b = 0, c = 0;
    EXPECT_EQ(table.GetBonus(0, 5), 0.0f);
    table.Register(&a, 0, 5, 0.25f);
    table.Register(&b, 0, 5, 0.5f);
    table.Register(&c, 1, 5, 2.0f);
    // A null source is not stored; otherwise the sum below would be 9.75.
    table.Register(nullptr, 0, 5, 9.0f);
    EXPECT_FLOAT_EQ(table.GetBonus(0, 5), 0.75f);
    // A source holds one entry, so this moves the 0.25 from spell 5 to spell 6.
    table.Register(&a, 0, 6, 0.25f);
    EXPECT_FLOAT_EQ(table.GetBonus(0, 5), 0.5f);
    table.Unregister(&b);
    EXPECT_EQ(table.GetBonus(0, 5), 0.0f);
    EXPECT_FLOAT_EQ(table.GetBonus(0, 6), 0.25f);
}

} // namespace
} // namespace Morvane::Template

/*
 * Checks how the raw arrays of a SlotBonusSnapshot become relic, awakening, skin and trait
 * bonuses, and how such a snapshot is read from a RuntimePlayer, logged and hashed. The profile
 * tests fill the tables, register a snapshot as the source of slot 1 and ask the calculator.
 * Entries at the same position of related arrays belong together, an index with its level for
 * example. The snapshot tests at the end need neither tables nor a calculator.
 */
#include "StatTables.h"
#include "game/battle/rules/stats/SlotBonusPayloadWriter.h"
#include "simulation/state/RuntimePlayer.h"

namespace Morvane::Template::Testing {
namespace {

using SlotBonusProfileTest = StatCalculatorTest;

TEST_F(SlotBonusProfileTest, RelicsAddBaseAndRaisePerLevelAsRatiosForPercentStats)
{
    SetRows<SpecData_Relic>(R"([
        {"RelicIdx": 1, "StatType": "HeroAttack", "BaseValue": [10], "RaiseValue": [5]},
        {"RelicIdx": 2, "StatType": "StartCoin", "BaseValue": [10], "RaiseValue": [5]},
        {"RelicIdx": 3, "StatType": "HeroAttack", "BaseValue": [40]},
        {"RelicIdx": 4, "StatType": "StartCoin", "BaseValue": []},
        {"RelicIdx": 5, "StatType": "CriticalCoinChance", "BaseValue": [3, 7], "RaiseValue": [1]}])");
    // The second list holds the levels by position: relics 1 and 2 are at level 3, relic 3 at 0,
    // relic 4 at 9 and relic 5 at 2.
    Register(1, Relics({ 1, 2, 3, 4, 5 }, { 3, 3, 0, 9, 2 }));

    // 10 + 5 × (3 − 1) = 20 percent, stored as 0.2. If the raise counted from level 1 on, it would
    // be 0.25.
    EXPECT_FLOAT_EQ(calculator->GetRelicStat(EStatType::HeroAttack, 1), 0.2f); // level 0 of relic 3 adds nothing
    // The same numbers as for relic 1, but StartCoin is no percent stat and stays 20.
    EXPECT_FLOAT_EQ(calculator->GetRelicStat(EStatType::StartCoin, 1), 20.0f); // flat; relic 4 has no values
    // The last argument picks the parameter. The first one grows by 1 for the second level, 3 + 1
    // = 4, and is a percent.
    EXPECT_FLOAT_EQ(calculator->GetRelicStat(EStatType::CriticalCoinChance, 1, 0), 0.04f);
    // The second parameter of this stat is not divided by 100, although the first one is.
    EXPECT_FLOAT_EQ(calculator->GetRelicStat(EStatType::CriticalCoinChance, 1, 1), 7.0f); // no raise for it
    // A parameter position beyond the values reads as 0 instead of failing.
    EXPECT_EQ(calculator->GetRelicStat(EStatType::CriticalCoinChance, 1, 2), 0.0f);
    EXPECT_EQ(calculator->GetRelicStat(EStatType::None, 1), 0.0f);
    EXPECT_EQ(calculator->GetRelicStat(EStatType::HeroAttack, 2), 0.0f); // nothing registered there
}

TEST_F(SlotBonusProfileTest, AwakeningsCountEveryRowUpToTheReachedLevel)
{
    SetRows<SpecData_SpellAwakening>(R"([
        {"AwakeningType": "AType", "Level": 1, "StatType": "HeroAttack", "Value": [1]},
        {"AwakeningType": "AType", "Level": 2, "StatType": "HeroAttack", "Value": [2]},
        {"AwakeningType": "AType", "Level": 3, "StatType": "HeroAttack", "Value": [4]},
        {"AwakeningType": "BType", "Level": 1, "StatType": "HeroAttack", "Value": [8]},
        {"AwakeningType": "AType", "Level": 1, "StatType": "SkillUpgrade", "Value": [900, 0.5, 1.5]}])");
    SlotBonusSnapshot snapshot;
    snapshot.AwakeningTypes = std::vector<int32_t> { 1 };
    // Reaching level 2 includes level 1: 1 + 2 = 3 percent. The 4 of level 3 and the 8 of the type
    // not reached stay out.
    snapshot.AwakeningLevels = std::vector<int32_t> { 2 };
    Register(1, snapshot);

    EXPECT_FLOAT_EQ(calculator->GetAwakeningStat(EStatType::HeroAttack, 1), 0.03f);
    // The first value of a SkillUpgrade row, 900, is the skill it is filed under; the rest are the
    // parameters. The row counts because its level 1 lies below the reached level.
    const std::vector<float>* upgrade = calculator->GetAwakeningSkillUpgradeParams(900, 1);
    ASSERT_TRUE(upgrade);
    EXPECT_EQ(*upgrade, (std::vector<float> { 0.5f, 1.5f }));
}

TEST_F(SlotBonusProfileTest, CaptainSkinsAddOwnedStatsAndTheEquippedSkinsEquipStats)
{
    SetRows<SpecData_CommanderSkin>(R"([
        {"CommanderSkinIdx": 1, "IsShow": true, "OwnedStatType": ["HeroAttack"], "OwnedStartValue": [10],
         "EquipStatType": ["WaterSpellDamage"], "EquipStartValue": [20], "EquipRaiseValue": [10]},
        {"CommanderSkinIdx": 2, "IsShow": false, "OwnedStatType": ["HeroAttack"], "OwnedStartValue": [50]},
        {"CommanderSkinIdx": 3, "IsShow": true, "OwnedStatType": ["None", "FireSpellDamage"], "OwnedStartValue": [7],
         "EquipStatType": ["WaterSpellDamage"], "EquipStartValue": [90]},
        {"CommanderSkinIdx": 4, "IsShow": true, "OwnedStatType": ["StunDamage", "HeroAttack"], "OwnedStartValue": [5]}])");
    SlotBonusSnapshot snapshot;
    snapshot.CommanderSkinIndices = std::vector<int32_t> { 1, 2, 3, 4 };
    snapshot.CommanderSkinLevels = std::vector<int32_t> { 2, 1, 1, 1 };
    snapshot.EquippedCommanderSkinIdx = 1;
    Register(1, snapshot);

    // Skin 4's first stat has no stat-type row: it counts no parameter and leaves the cursor for HeroAttack.
    EXPECT_FLOAT_EQ(calculator->GetCommanderSkinStat(EStatType::HeroAttack, 1), 0.15f);
    // Equip stats come from the equipped skin alone: 20 + 10 × (2 − 1) = 30 percent at level 2.
    // The 90 of skin 3 would show if merely owning it were enough.
    EXPECT_FLOAT_EQ(calculator->GetCommanderSkinStat(EStatType::WaterSpellDamage, 1), 0.3f);
    // The leading None of skin 3 takes no value from the list, so the 7 belongs to
    // FireSpellDamage.
    EXPECT_FLOAT_EQ(calculator->GetCommanderSkinStat(EStatType::FireSpellDamage, 1), 0.07f);
    // Each HeroAttack entry took a single parameter, so there is nothing at position 1.
    EXPECT_EQ(calculator->GetCommanderSkinStat(EStatType::HeroAttack, 1, 1), 0.0f);
}

TEST_F(SlotBonusProfileTest, TraitsAndHeroSkinsAreStoredUnderTheNamedHeroAndFoundFromItsForms)
{
    SetRows<SpecData_Trait>(R"([
        {"Idx": 1, "Grade": "Rare", "StatType": "HeroAttack", "LevelValue01": [10], "LevelValue02": [20]},
        {"Idx": 2, "Grade": "Exclusive", "StatType": "HeroAttack", "ExclusiveHeroIndex": 555, "LevelValue01": [99]},
        {"Idx": 3, "Grade": "Rare", "StatType": "HeroAttack", "LevelValue01": [40]}])");
    SetRows<SpecData_TraitSlot>(R"([{"SlotIndex": 1, "UnlockLevel": 1}, {"SlotIndex": 2, "UnlockLevel": 10}])");
    SetRows<SpecData_HeroSkin>(
        R"([{"HeroSkinIdx": 7, "HeroIdx": 100, "OwnedStatType": ["HeroAttack"], "OwnedValue": [5]}])");
    // Level 5 lies between the unlock levels of the two slots: slot 1 is open, slot 2 is not.
    heroLevels->levels[100] = 5;
    SlotBonusSnapshot snapshot;
    // Read the four arrays by column: trait 1 in slot 1 at level 2, trait 2 in slot 1 at level 1,
    // trait 3 in slot 2 at level 1, all for hero 100.
    snapshot.TraitHeroIndices = std::vector<int32_t> { 100, 100, 100 };
    snapshot.TraitSlotIndices = std::vector<int32_t> { 1, 1, 2 };
    snapshot.TraitIndices = std::vector<int32_t> { 1, 2, 3 };
    snapshot.TraitSlotLevels = std::vector<int32_t> { 2, 1, 1 };
    snapshot.OwnedHeroSkinIndices = std::vector<int32_t> { 7 };
    Register(1, snapshot);

    // The exclusive trait belongs to another hero; slot 2 opens at hero level 10.
    EXPECT_FLOAT_EQ(calculator->GetTraitStat(EStatType::HeroAttack, 1, 101), 0.2f);
    EXPECT_FLOAT_EQ(calculator->GetHeroSkinStat(EStatType::HeroAttack, 1, 101), 0.05f);
    // The exclusive trait was stored under hero 100, so the hero it is meant for gets nothing from
    // it either.
    EXPECT_EQ(calculator->GetTraitStat(EStatType::HeroAttack, 1, 555), 0.0f);
}

TEST_F(SlotBonusProfileTest, HeroBonusGettersAddTheNamedHerosTraitAndNoneWithoutAHero)
{
    SetRows<SpecData_Relic>(R"([
        {"RelicIdx": 1, "StatType": "StunDamage", "BaseValue": [10]},
        {"RelicIdx": 2, "StatType": "DefenseReduce", "BaseValue": [20]},
        {"RelicIdx": 3, "StatType": "AllyEnemyDamage", "BaseValue": [30]},
        {"RelicIdx": 4, "StatType": "SlowAmplify", "BaseValue": [40]}])");
    SetRows<SpecData_Trait>(R"([
        {"Idx": 1, "Grade": "Rare", "StatType": "StunDamage", "LevelValue01": [1]},
        {"Idx": 2, "Grade": "Rare", "StatType": "DefenseReduce", "LevelValue01": [2]},
        {"Idx": 3, "Grade": "Rare", "StatType": "AllyEnemyDamage", "LevelValue01": [3]},
        {"Idx": 4, "Grade": "Rare", "StatType": "SlowAmplify", "LevelValue01": [4]}])");
    SetRows<SpecData_TraitSlot>(R"([{"SlotIndex": 1, "UnlockLevel": 1}])");
    heroLevels->levels[100] = 1;
    // Relics give the tens and traits the ones, such as 10 and 1 for stun. Each expected value
    // therefore shows which of the two parts was added.
    SlotBonusSnapshot snapshot = Relics({ 1, 2, 3, 4 }, { 1, 1, 1, 1 });
    snapshot.TraitHeroIndices = std::vector<int32_t> { 100, 100, 100, 100 };
    snapshot.TraitSlotIndices = std::vector<int32_t> { 1, 1, 1, 1 };
    snapshot.TraitIndices = std::vector<int32_t> { 1, 2, 3, 4 };
    snapshot.TraitSlotLevels = std::vector<int32_t> { 1, 1, 1, 1 };
    Register(1, snapshot);

    struct Case {
        const char* name;
        // Pointing at the getters lets one loop run the same two checks on all of them; each takes
        // the slot and then the hero.
        float (StatCalculator::*getter)(int, int);
        float withHero, withoutHero;
    };
    const Case cases[] = {
        { "stun", &StatCalculator::GetStunDamageBonus, 0.11f, 0.1f },
        { "defense", &StatCalculator::GetDefenseReduceBonus, 0.22f, 0.2f },
        { "ally", &StatCalculator::GetAllyEnemyDamageBonus, 0.33f, 0.3f },
        { "slow", &StatCalculator::GetSlowAmplifyMultiplier, 1.44f, 1.4f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first three getters return the bare bonus, 0.1 + 0.01 = 0.11 for stun. The slow one
        // returns a factor that starts at 1: 1 + 0.4 + 0.04 = 1.44.
        EXPECT_FLOAT_EQ(((*calculator).*c.getter)(1, 100), c.withHero);
        EXPECT_FLOAT_EQ(((*calculator).*c.getter)(1, -1), c.withoutHero);
    }
}

TEST_F(SlotBonusProfileTest, ASecondSourceReplacesTheFirstAndMatchingUnregistrationSparesIt)
{
    SetRows<SpecData_Relic>(R"([{"RelicIdx": 1, "StatType": "StartCoin", "BaseValue": [10], "RaiseValue": [1]}])");
    // The reference is kept so that the first source can still be named after the second has taken
    // its slot.
    RemoteSlotBonusSource& first = Register(1, Relics({ 1 }, { 1 }));
    Register(1, Relics({ 1 }, { 3 }));
    // The slot no longer holds this source, so the call does nothing. That lets an old source be
    // taken down late without removing its successor.
    calculator->UnregisterSlotBonusSourceIfMatches(1, &first);
    // 10 + 1 × (3 − 1) = 12 comes from the second source; the first would give 10, and both
    // together 22.
    EXPECT_FLOAT_EQ(calculator->GetRelicStat(EStatType::StartCoin, 1), 12.0f);
    calculator->UnregisterSlotBonusSource(1);
    EXPECT_EQ(calculator->GetRelicStat(EStatType::StartCoin, 1), 0.0f);
}

TEST(SlotBonusSnapshotTest, EveryArrayOfTheRecordComesBackInItsOwnPlace)
{
    // Every array gets a number of its own, so two fields swapped while reading would show up at
    // their positions in the loop below.
    RuntimePlayer player;
    player.RelicIndices = { 1 };
    player.RelicLevels = { 2 };
    player.AwakeningTypes = { 3 };
    player.AwakeningLevels = { 4 };
    player.CommanderSkinIndices = { 5 };
    player.CommanderSkinLevels = { 6 };
    player.OwnedHeroSkinIndices = { 7 };
    player.TraitHeroIndices = { 8 };
    player.TraitSlotIndices = { 9 };
    player.TraitIndices = { 10 };
    player.TraitSlotLevels = { 11 };
    player.DailyBuffIndices = { 12 };
    const SlotBonusSnapshot snapshot = SlotBonusPayloadWriter::Read(player);
    // This list must keep the order in which the numbers were given out, since position i is
    // expected to hold i + 1.
    const std::vector<SlotBonusSnapshot::IntArray> arrays = { snapshot.RelicIndices, snapshot.RelicLevels,
        snapshot.AwakeningTypes, snapshot.AwakeningLevels, snapshot.CommanderSkinIndices, snapshot.CommanderSkinLevels,
        snapshot.OwnedHeroSkinIndices, snapshot.TraitHeroIndices, snapshot.TraitSlotIndices, snapshot.TraitIndices,
        snapshot.TraitSlotLevels, snapshot.DailyBuffIndices };
    for (int32_t i = 0; i < 12; ++i)
        EXPECT_EQ(arrays[size_t(i)], (std::vector<int32_t> { i + 1 })) << i;
}

TEST(SlotBonusSnapshotTest, ShorterParallelArraysCutTheOthersAndTheHashWrapsOverEveryArray)
{
    RuntimePlayer player;
    player.RelicIndices = { 1, 2, 3 };
    // The third relic has no level. The log still states three relics but lists only the two
    // complete pairs.
    player.RelicLevels = { 4, 5 };
    player.EquippedSkinIdx = 9;
    const SlotBonusSnapshot snapshot = SlotBonusPayloadWriter::Read(player);
    EXPECT_EQ(snapshot.EquippedCommanderSkinIdx, 9);
    EXPECT_TRUE(snapshot.ToDetailLog().starts_with("성유물(3): 1:Lv4, 2:Lv5\n각성(0): \n지휘관스킨(0):  (장착 9)"))
        << snapshot.ToDetailLog();

    // FNV-1a, wrapping: eleven missing arrays, then DailyBuffIndices [5], then an equipped skin of 0.
    SlotBonusSnapshot missing;
    missing.DailyBuffIndices = std::vector<int32_t> { 5 };
    uint32_t expected = 2166136261u;
    // A missing array still takes one multiplication, as if a 0 were mixed in, so the position of
    // an array influences the hash even when others are absent.
    for (int i = 0; i < 11; ++i)
        expected *= 16777619u;
    // An array that is present puts a 1 in ahead of its single element here, and then the element
    // itself. The unsigned arithmetic wraps at 32 bits, as the hash requires.
    expected = (expected ^ 1u) * 16777619u;
    expected = (expected ^ 5u) * 16777619u;
    expected = (expected ^ 0u) * 16777619u;
    EXPECT_EQ(missing.Hash(), expected);
    // The summary shows zero for each kind of bonus it names, since these arrays are missing, and
    // ends with the hash.
    EXPECT_NE(
        missing.ToLogSummary().find("특성 0·성유물 0·각성 0·지휘관스킨 0(장착 0)·영웅스킨 0 hash="), std::string::npos);
}

} // namespace
} // namespace Morvane::Template::Testing

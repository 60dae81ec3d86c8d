/*
 * Supplies the fixture for stat tests: a calculator over small in-memory tables and a way to
 * register remote slots that own chosen relics. The tables are filled first, then handed to the
 * calculator, which is enabled last; a test then writes rows with SetRows and calls Register.
 * Slots registered through the fixture share one hero level provider, so a level written there
 * applies to each of them. GoogleTest builds a new fixture object for each test, so the rows held
 * here do not carry over.
 */
#pragma once

#include "game/battle/rules/RulesTesting.h"
#include "game/battle/rules/stats/IHeroLevelProvider.h"
#include "game/battle/rules/stats/RemoteSlotBonusSource.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/hero/SpecData_HeroLevel.h"
#include "game/tables/hero/SpecData_Skill.h"
#include "game/tables/ingame/SpecData_InGameInfo.h"
#include "game/tables/ingame/SpecData_InGameUpgrade.h"
#include "game/tables/lobby/SpecData_DailyBuff.h"
#include "game/tables/skin/SpecData_CommanderSkin.h"
#include "game/tables/skin/SpecData_HeroSkin.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "game/tables/spell/SpecData_SpellAwakening.h"
#include "game/tables/stage/SpecData_Stage.h"
#include "game/tables/stat/SpecData_Relic.h"
#include "game/tables/stat/SpecData_StatType.h"
#include "game/tables/stat/SpecData_Trait.h"
#include "game/tables/stat/SpecData_TraitSlot.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string_view>

namespace Morvane::Template::Testing {

/// Hero levels of a remote player for the tests, kept like a registered provider.
class FixedHeroLevels final : public Engine::Object, public IHeroLevelProvider {
public:
    int GetHeroLevel(int heroIndex) const override
    {
        // A hero that is not listed is level 1. The lookup uses find because operator[] would
        // insert a 0 and cannot be called on a const map.
        const auto found = levels.find(heroIndex);
        return found == levels.end() ? 1 : found->second;
    }
    std::map<int, int> levels;
};

/// A calculator over small tables, with remote players registered from snapshots as a match start does.
class StatCalculatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // PercentFormat lines up with BaseValue by position: true divides the value by 100, so [0,
        // 5] under CriticalCoinChance reads as a chance of 0 and a plain 5. Tables without rows
        // are still listed, because SetRows dereferences the table it looks up without a check.
        store->SpecDataList({
            TableFrom<SpecData_StatType>(R"([
                {"StatType": "HeroAttack", "PercentFormat": [true]},
                {"StatType": "StartCoin", "PercentFormat": [false]},
                {"StatType": "WaterSpellDamage", "PercentFormat": [true]},
                {"StatType": "FireSpellDamage", "PercentFormat": [true]},
                {"StatType": "AllSpellDamage", "PercentFormat": [true]},
                {"StatType": "AllSpellCoolDownReduce", "PercentFormat": [true]},
                {"StatType": "HeroAttackSpeed", "PercentFormat": [true]},
                {"StatType": "CriticalCoinChance", "PercentFormat": [true, false]},
                {"StatType": "WaveCoinBonus", "PercentFormat": [true]},
                {"StatType": "Slow", "PercentFormat": [true]},
                {"StatType": "MaxSpellCapacity", "PercentFormat": [false]},
                {"StatType": "GambleEpicChance", "PercentFormat": [true]}])"),
            TableFrom<SpecData_HeroDef>(R"([
                {"HeroIdx": 100, "Attack": 50, "SlopRate": 0.1, "Cooldown": 2.0, "AttackRange": 3.0, "DamageType": "Physical"},
                {"HeroIdx": 101, "ParentIdx": 100}])"),
            TableFrom<SpecData_Relic>("[]"),
            TableFrom<SpecData_SpellAwakening>("[]"),
            TableFrom<SpecData_CommanderSkin>("[]"),
            TableFrom<SpecData_HeroSkin>("[]"),
            TableFrom<SpecData_Skill>(R"([{"SkillIndex": 900, "Value": [1, 2]}])"),
            TableFrom<SpecData_Trait>("[]"),
            TableFrom<SpecData_TraitSlot>("[]"),
            TableFrom<SpecData_DailyBuff>("[]"),
            TableFrom<SpecData_InGameUpgrade>("[]"),
            TableFrom<SpecData_InGameInfo>(
                R"([{"MaxSpellCount": 20, "DefaultSummonCost": 50, "SummonIncreaseCost": 2}])"),
            TableFrom<SpecData_Spell>(R"([{"SpellIndex": 1, "SpellElement": "Fire", "Attack": 10}])"),
            TableFrom<SpecData_HeroLevel>("[]"),
            TableFrom<SpecData_Stage>("[]"),
        });
        // SetRows later edits the tables of this same store, so the calculator need not be given
        // it again.
        calculator->SetSpecDataManager(store);
        calculator->Enable();
    }
    // Runs while the store, the sources and the calculator are still alive, as members are
    // destroyed only after TearDown.
    void TearDown() override { calculator->Disable(); }

    template <typename Table> void SetRows(std::string_view json)
    {
        ApplyTableJson(*store->GetSpecData<Table>(), json);
    }

    /// Registers a remote player on `slot` as the match start does, and answers its source.
    RemoteSlotBonusSource& Register(int slot, const SlotBonusSnapshot& snapshot)
    {
        // The vector owns the source and the calculator gets what Get() hands out, so the entry
        // stays in sources for the rest of the test. Bonuses and hero levels are two separate
        // registrations under the same slot number.
        sources.push_back(Engine::New<RemoteSlotBonusSource>(snapshot, Engine::Ref<IHeroLevelProvider>(heroLevels)));
        calculator->RegisterSlotBonusSource(slot, sources.back().Get());
        calculator->RegisterHeroLevelProvider(slot, Engine::Ref<IHeroLevelProvider>(heroLevels));
        return *sources.back();
    }
    // The two lists run in parallel: levels[i] belongs to the relic indices[i], so Relics({ 1, 2
    // }, { 1, 1 }) owns relics 1 and 2, both at level 1. The lengths are not compared here.
    static SlotBonusSnapshot Relics(std::vector<int32_t> indices, std::vector<int32_t> levels)
    {
        SlotBonusSnapshot snapshot;
        snapshot.RelicIndices = std::move(indices);
        snapshot.RelicLevels = std::move(levels);
        return snapshot;
    }

    // Declared first and so destroyed last, after the calculator that was given it.
    std::shared_ptr<SpecDataManager> store = std::make_shared<SpecDataManager>();
    Engine::Owned<StatCalculator> calculator = Engine::New<StatCalculator>();
    Engine::Owned<FixedHeroLevels> heroLevels = Engine::New<FixedHeroLevels>();
    std::vector<Engine::Owned<RemoteSlotBonusSource>> sources;
};

} // namespace Morvane::Template::Testing

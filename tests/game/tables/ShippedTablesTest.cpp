#include "SourceDir.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/dungeon/SpecData_DungeonRetakePass.h"
#include "game/tables/event/SpecData_EventHeroSkinPassSchedule.h"
#include "game/tables/event/SpecData_EventSeasonSkinExchangeShop.h"
#include "game/tables/event/SpecData_EventSeasonSkinSchedule.h"
#include "game/tables/event/SpecData_SpecialEventSchedule.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/hero/SpecData_Skill.h"
#include "game/tables/idle/SpecData_IdleCard.h"
#include "game/tables/ingame/SpecData_InGameSpellChance.h"
#include "game/tables/ingame/SpecData_InGameUpgrade.h"
#include "game/tables/lobby/SpecData_AttendanceCheck.h"
#include "game/tables/pvp/SpecData_PvPPass.h"
#include "game/tables/reward/SpecData_CurrencyDef.h"
#include "game/tables/reward/SpecData_ItemDef.h"
#include "game/tables/reward/SpecData_RewardDef.h"
#include "game/tables/shop/SpecData_ProductIAP.h"
#include "game/tables/shop/SpecData_ShopDailyDeal.h"
#include "game/tables/skin/SpecData_CommanderDef.h"
#include "game/tables/skin/SpecData_CommanderSkin.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "game/tables/stage/SpecData_Stage.h"
#include "game/tables/stage/SpecData_WaveSpawn.h"
#include "game/tables/stat/SpecData_Relic.h"
#include "game/tables/stat/SpecData_Trait.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace Morvane::Template {
namespace {

class ShippedTables : public testing::Test {
protected:
    static void SetUpTestSuite() { store = SpecDataManager::LoadBuiltIn(MorvaneSourceDir() / "content/tables"); }
    template <typename T> static T& Table()
    {
        const auto table = store->GetSpecData<T>();
        EXPECT_TRUE(table);
        return *table;
    }
    static inline std::shared_ptr<SpecDataManager> store;
};

TEST_F(ShippedTables, SpellsFillTheBoardOnePerElementAndGrade)
{
    auto& spells = Table<SpecData_Spell>();
    int index = 100001;
    for (const auto element : { ESpellElement::Fire, ESpellElement::Water, ESpellElement::Lightning })
        for (int grade = 1; grade <= 6; ++grade, ++index) {
            const auto spell = spells.GetSpellByElementAndGrade(element, static_cast<ESpellGrade>(grade));
            ASSERT_TRUE(spell);
            EXPECT_EQ(spell->SpellIndex, index);
            EXPECT_GT(spell->Attack, 0);
            EXPECT_TRUE(Table<SpecData_Skill>().GetSkillData(spell->SkillIndex));
        }
}

TEST_F(ShippedTables, HeroesHaveTheirSkillsAndFormsLeadBackToTheirBase)
{
    auto& heroes = Table<SpecData_HeroDef>();
    auto& skills = Table<SpecData_Skill>();
    for (int hero = 20100; hero <= 21900; hero += 100)
        EXPECT_TRUE(heroes.GetHeroData(hero)) << hero;
    EXPECT_EQ(heroes.GetBaseHeroIdx(20201), 20200);
    EXPECT_EQ(heroes.GetBaseHeroIdx(21403), 21400);
    EXPECT_EQ(heroes.GetBaseHeroIdx(21803), 21800);
    EXPECT_EQ(heroes.GetBaseHeroIdx(12345), 12345);
    EXPECT_EQ(skills.GetSkillData(100072)->PrefabKey, "battle/skills/heroes/Skill - MoleTransform");
    for (const HeroDefData& hero : heroes.datas) {
        EXPECT_TRUE(skills.GetSkillData(hero.DefaultSkillIndex)) << hero.HeroIdx;
        EXPECT_LE(hero.skillIndex.size(), 5u);
        for (int skill : hero.skillIndex)
            EXPECT_TRUE(skills.GetSkillData(skill)) << hero.HeroIdx << " " << skill;
        for (int spell : hero.SpellIndex)
            EXPECT_TRUE(Table<SpecData_Spell>().GetSpellData(spell)) << hero.HeroIdx;
        // The gauge skill comes first and is the only ultimate; mana heroes hit magically, cooldown heroes
        // physically, so that the reduction stats reach the gauge they name.
        ASSERT_FALSE(hero.skillIndex.empty());
        const auto gauge = skills.GetSkillData(hero.skillIndex[0]);
        EXPECT_TRUE(gauge->Ultimate) << hero.HeroIdx;
        EXPECT_EQ(gauge->SkillTriggerCondition == ESkillTriggerCondition::Mana, hero.DamageType == EDamageType::Magical)
            << hero.HeroIdx;
        for (size_t i = 1; i < hero.skillIndex.size(); ++i)
            EXPECT_FALSE(skills.GetSkillData(hero.skillIndex[i])->Ultimate) << hero.HeroIdx;
    }
}

/// A hero's recipe is its price: three Rares are worth some fifteen Commons, and a hero that took them at the attack of
/// one of three Commons was fielded in one summon of twenty-five, as the field's ten cells go to the cheap heroes
/// first. Every base hero whose recipe takes Rares hits harder than every one of Commons and Uncommons, the more Rares
/// the harder, and a form harder than its base.
TEST_F(ShippedTables, HeroesThatTakeRaresHitHarderThanHeroesOfCommons)
{
    auto& heroes = Table<SpecData_HeroDef>();
    const auto rares = [&](const HeroDefData& hero) {
        int count = 0;
        for (int spell : hero.SpellIndex)
            count += Table<SpecData_Spell>().GetSpellData(spell)->SpellGrade >= ESpellGrade::Rare ? 1 : 0;
        return count;
    };
    std::map<int, std::pair<int, int>> attackByRares; // the weakest and strongest base hero of each count
    for (const HeroDefData& hero : heroes.datas) {
        if (hero.ParentIdx != 0) {
            EXPECT_GT(hero.Attack, heroes.GetHeroData(hero.ParentIdx)->Attack) << hero.HeroIdx;
            continue;
        }
        const auto [it, first] = attackByRares.try_emplace(rares(hero), hero.Attack, hero.Attack);
        it->second = { std::min(it->second.first, hero.Attack), std::max(it->second.second, hero.Attack) };
    }
    ASSERT_TRUE(attackByRares.count(0) && attackByRares.count(3));
    for (auto it = std::next(attackByRares.begin()); it != attackByRares.end(); ++it)
        EXPECT_GT(it->second.first, std::prev(it)->second.second) << it->first << " Rares";
}

TEST_F(ShippedTables, EveryDifficultyEndsOnABossThatCannotOutrunAWaypoint)
{
    auto& waves = Table<SpecData_WaveSpawn>();
    for (const auto [difficulty, count] : { std::pair { EDifficultyLevel::Tutorial, 6 },
             { EDifficultyLevel::Normal, 80 }, { EDifficultyLevel::Hard, 80 }, { EDifficultyLevel::Hell, 80 } }) {
        ASSERT_EQ(waves.GetMaxWave(difficulty), count);
        EXPECT_TRUE(Table<SpecData_Stage>().GetStageByDifficulty(difficulty));
        for (int wave = 1; wave <= count; ++wave) {
            const auto row = waves.GetWaveSpawnData(difficulty, wave);
            ASSERT_TRUE(row) << wave;
            EXPECT_LT(row->EnemySpeed * 1.7f, 6.0f);
            EXPECT_LT(row->waveStartGold, 3000);
            if (row->EnemyType == EEnemyType::Boss)
                EXPECT_GE(row->SpawnTerm, row->WaveTime);
        }
        EXPECT_EQ(waves.GetWaveSpawnData(difficulty, count)->EnemyType, EEnemyType::Boss);
    }
}

// Each stage is harder than the one below it at every wave, its last boss included: more hit points and no less
// defence.
TEST_F(ShippedTables, EachStageIsHarderThanTheOneBelowAtEveryWave)
{
    auto& waves = Table<SpecData_WaveSpawn>();
    for (const auto [below, above] : { std::pair { EDifficultyLevel::Normal, EDifficultyLevel::Hard },
             { EDifficultyLevel::Hard, EDifficultyLevel::Hell } }) {
        ASSERT_EQ(waves.GetMaxWave(above), waves.GetMaxWave(below));
        for (int wave = 1; wave <= waves.GetMaxWave(below); ++wave) {
            const auto easier = waves.GetWaveSpawnData(below, wave);
            const auto harder = waves.GetWaveSpawnData(above, wave);
            ASSERT_TRUE(easier && harder) << wave;
            EXPECT_GT(harder->EnemyHp, easier->EnemyHp) << Engine::EnumName(above).value_or("?") << " wave " << wave;
            EXPECT_GE(harder->EnemyDef, easier->EnemyDef) << Engine::EnumName(above).value_or("?") << " wave " << wave;
        }
    }
}

// Defence is counted in points, as many as the wave's number on Normal (80 on its last boss), and a cut is taken off it
// as it stands: the skills that lower it (the fireball's ring, the armour break, Forgeheart's aura) take whole points,
// not the tenth of one that would change no hit.
TEST_F(ShippedTables, SkillsThatLowerDefenceTakeWholePointsOffIt)
{
    const std::map<std::string, size_t> cutValue { { "battle/skills/FireBall", 2 }, { "battle/skills/ArmorBreak", 0 },
        { "battle/skills/heroes/Skill - DefenseAura", 0 } };
    int found = 0;
    for (const SkillData& skill : Table<SpecData_Skill>().datas) {
        const auto cut = cutValue.find(skill.PrefabKey);
        if (cut == cutValue.end())
            continue;
        ++found;
        ASSERT_GT(skill.Value.size(), cut->second) << skill.SkillIndex;
        EXPECT_GE(skill.Value[cut->second], 1.0f) << skill.SkillIndex;
        EXPECT_LE(skill.Value[cut->second], 20.0f) << skill.SkillIndex;
    }
    EXPECT_EQ(found, 3);
}

TEST_F(ShippedTables, RewardIndicesResolveToTheirKind)
{
    auto& rewards = Table<SpecData_RewardDef>();
    struct Case {
        int index;
        ERewardType type;
    };
    for (const Case& c : { Case { 90001, ERewardType::Currency }, { 90039, ERewardType::Currency },
             { 91001, ERewardType::InGameCurrency }, { 92101, ERewardType::Item }, { 100013, ERewardType::Spell },
             { 21403, ERewardType::Hero }, { 30024, ERewardType::Relic }, { 600001, ERewardType::CommanderSkin },
             { 610007, ERewardType::HeroSkin }, { 10000, ERewardType::None } })
        EXPECT_EQ(rewards.GetRewardTypeByIndex(c.index), c.type) << c.index;
    auto& currencies = Table<SpecData_CurrencyDef>();
    EXPECT_EQ(currencies.ConvertType(ECurrencyType::Energy), 90001);
    EXPECT_EQ(currencies.ConvertType(ECurrencyType::IdleGem), 90039);
    EXPECT_EQ(currencies.ConvertType(90002), ECurrencyType::Gold);
}

// An item that is not a random box is stored nowhere when granted: a shop, a product or a day of attendance that
// handed one out would take its price, or the player's visit, for nothing.
TEST_F(ShippedTables, WhatTheShopsAndTheAttendanceHandOutIsKeptOrOpens)
{
    auto& rewards = Table<SpecData_RewardDef>();
    auto& items = Table<SpecData_ItemDef>();
    const auto check = [&](int index, const std::string& where) {
        if (rewards.GetRewardTypeByIndex(index) != ERewardType::Item)
            return;
        const auto item = items.GetItemData(index);
        ASSERT_TRUE(item) << where << ": item " << index;
        EXPECT_TRUE(std::ranges::any_of(item->ValueIdx, [](int value) { return value >= 1; }))
            << where << ": item " << index << " is not a box";
    };
    for (const ShopDailyDealData& deal : Table<SpecData_ShopDailyDeal>().datas)
        check(deal.ItemIdx, "deal " + std::to_string(deal.idx));
    for (const AttendanceCheckData& day : Table<SpecData_AttendanceCheck>().datas)
        check(day.ItemIdx, "attendance day " + std::to_string(day.Day));
    for (const ProductIAPData& product : Table<SpecData_ProductIAP>().datas)
        for (const int index : product.RewardIndex)
            check(index, product.ProductId);
    for (const EventSeasonSkinExchangeShopData& product : Table<SpecData_EventSeasonSkinExchangeShop>().datas)
        for (const int index : product.RewardIndex)
            check(index, "season exchange " + std::to_string(product.Idx));
}

// Every item is a box: one that opens into nothing has no use, and its row and texts are left over.
TEST_F(ShippedTables, EveryItemIsARandomBox)
{
    auto& items = Table<SpecData_ItemDef>();
    ASSERT_FALSE(items.datas.empty());
    for (const ItemDefData& item : items.datas)
        EXPECT_TRUE(std::ranges::any_of(item.ValueIdx, [](int value) { return value >= 1; })) << item.ItemIdx;
}

TEST_F(ShippedTables, CaptainAndItsDefaultSkin)
{
    EXPECT_TRUE(Table<SpecData_CommanderDef>().GetCommanderData(10000));
    auto& skins = Table<SpecData_CommanderSkin>();
    EXPECT_EQ(skins.GetDefaultSkinIdx(), 600001);
    EXPECT_FALSE(skins.IsShown(600003));
    EXPECT_EQ(skins.GetShownOrDefault(600003)->CommanderSkinIdx, 600001);
}

TEST_F(ShippedTables, PassesRelicsTraitsAndChances)
{
    EXPECT_EQ(Table<SpecData_PvPPass>().GetDataByStep(2)->Score, 200);
    const auto sorted = Table<SpecData_DungeonRetakePass>().GetSortedDatas();
    ASSERT_FALSE(sorted.empty());
    const SpecRow<IPassData> first = sorted.front();
    EXPECT_EQ(first->PassStep, 1);
    EXPECT_GE(Table<SpecData_Relic>().datas.size(), 24u);
    for (int grade = 1; grade <= 7; ++grade)
        EXPECT_FALSE(Table<SpecData_Trait>().GetDatasByGrade(static_cast<ETraitGrade>(grade)).empty()) << grade;
    auto& chances = Table<SpecData_InGameSpellChance>();
    EXPECT_EQ(chances.GetMaxLevel(), 7);
    const ISpellChanceSpec& spec = chances;
    EXPECT_GT(spec.GetData(1)->GradeCommon_Weight, 0);
    EXPECT_FALSE(spec.GetData(8));
}

// An icon stands for one thing: rows that mean different things (another stat, another skill, another item) never
// share one, while rows that mean the same thing may.
// Each live event runs one season after another from the first December to the end of 2030; a season may end an hour
// before the next begins, so that a screen open on the old one closes first, but never longer.
template <typename Schedule> void ExpectSeasonsWithoutGaps(const Schedule& schedule, const char* name)
{
    std::vector<std::pair<Engine::DateTime, Engine::DateTime>> periods;
    for (const auto& season : schedule.datas) {
        const auto period = season.TryGetPeriod();
        ASSERT_TRUE(period) << name << " season " << season.SeasonIdx;
        periods.push_back(*period);
    }
    ASSERT_FALSE(periods.empty()) << name;
    std::ranges::sort(periods);
    EXPECT_LE(periods.front().first, Engine::DateTime::FromParts(2026, 12, 1)) << name;
    for (size_t i = 1; i < periods.size(); ++i) {
        EXPECT_LT(periods[i - 1].first, periods[i - 1].second) << name;
        EXPECT_GE(periods[i].first, periods[i - 1].second) << name << ": seasons overlap at " << i;
        EXPECT_LE((periods[i].first - periods[i - 1].second).count(), Engine::DateTime::TicksPerHour)
            << name << ": a gap before the season starting " << periods[i].first.ToIsoText();
    }
    EXPECT_GE(periods.back().second, Engine::DateTime::FromParts(2030, 12, 31, 23)) << name;
}

TEST_F(ShippedTables, EventSeasonsFollowOneAnotherToTheEndOf2030)
{
    ExpectSeasonsWithoutGaps(Table<SpecData_SpecialEventSchedule>(), "SpecialEventSchedule");
    ExpectSeasonsWithoutGaps(Table<SpecData_EventSeasonSkinSchedule>(), "EventSeasonSkinSchedule");
    ExpectSeasonsWithoutGaps(Table<SpecData_EventHeroSkinPassSchedule>(), "EventHeroSkinPassSchedule");
}

TEST_F(ShippedTables, ThingsThatDifferNeverShareAnIcon)
{
    const auto expectOneMeaning = [](const char* table, auto&& rows, auto&& icon, auto&& meaning) {
        std::map<std::string, std::string> meaningOf;
        for (const auto& row : rows) {
            const auto [it, added] = meaningOf.emplace(icon(row), meaning(row));
            EXPECT_EQ(it->second, meaning(row)) << table << ": " << it->first << " stands for two things";
        }
    };
    const auto statOrSkill = [](EStatType stat, bool skillUpgrade, int skill) {
        return skillUpgrade ? "skill " + std::to_string(skill) : std::string(Engine::EnumName(stat).value_or("?"));
    };
    expectOneMeaning(
        "Trait", Table<SpecData_Trait>().datas, [](const TraitData& row) { return row.IconSpriteKey; },
        [&](const TraitData& row) {
            return statOrSkill(row.StatType, row.StatType == EStatType::SkillUpgrade, row.ExclusiveSkillIndex);
        });
    expectOneMeaning(
        "IdleCard", Table<SpecData_IdleCard>().datas, [](const IdleCardData& row) { return row.IconKey; },
        [&](const IdleCardData& row) {
            const bool upgrade = row.EffectType == EIdleCardEffectType::SkillUpgrade;
            return statOrSkill(row.StatType, upgrade, upgrade && !row.Value.empty() ? static_cast<int>(row.Value[0]) : 0);
        });
    expectOneMeaning(
        "ItemDef", Table<SpecData_ItemDef>().datas, [](const ItemDefData& row) { return row.IconSpriteKey; },
        [](const ItemDefData& row) { return std::to_string(row.ItemIdx); });
}

} // namespace
} // namespace Morvane::Template

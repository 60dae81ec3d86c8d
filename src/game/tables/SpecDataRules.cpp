/*
 * Checks the game's data tables against each other and against their record types, and returns
 * plain-text problems instead of stopping at the first one. One entry point reads the JSON files
 * from disk and compares member names with the reflected types. The other works on loaded tables:
 * it builds one collector and hands it by reference to a fixed series of topic checks, each adding
 * to the same list. The topic checks do not change the tables and share nothing but that list, so
 * their order decides only the order of the messages. A check that walks a table skips it when it
 * is absent, while a row that names something in an absent table is mostly reported as naming
 * nothing.
 */
#include "game/tables/SpecDataRules.h"

#include "engine/base/Color.h"
#include "engine/base/Rounding.h"
#include "engine/device/AtomicFile.h"
#include "engine/reflect/JsonValue.h"
#include "game/idle/IdleWallet.h"
#include "game/idle/growth/IdleGachaTable.h"
#include "game/idle/growth/IdleGrowthPool.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/SpecDataRegistry.h"
#include "game/tables/dungeon/SpecData_DungeonWaveSpawnRetake.h"
#include "game/tables/event/SpecData_EventSeasonSkinExchangeShop.h"
#include "game/tables/event/SpecData_EventSeasonSkinGacha.h"
#include "game/tables/event/SpecData_EventSeasonSkinMission.h"
#include "game/tables/event/SpecData_EventSeasonSkinPackage.h"
#include "game/tables/event/SpecData_EventSeasonSkinPity.h"
#include "game/tables/event/SpecData_EventSeasonSkinSchedule.h"
#include "game/tables/event/SpecData_ExchangeHub.h"
#include "game/tables/event/SpecData_SpecialEventAttend.h"
#include "game/tables/event/SpecData_SpecialEventExchangeShop.h"
#include "game/tables/event/SpecData_SpecialEventGachaJackpotReward.h"
#include "game/tables/event/SpecData_SpecialEventGachaPumpkinTower.h"
#include "game/tables/event/SpecData_SpecialEventGachaPumpkinTowerPity.h"
#include "game/tables/event/SpecData_SpecialEventGachaRoulette.h"
#include "game/tables/event/SpecData_SpecialEventMinigamePumpkinBreaker.h"
#include "game/tables/event/SpecData_SpecialEventMinigamePumpkinBreakerSetting.h"
#include "game/tables/event/SpecData_SpecialEventMission.h"
#include "game/tables/event/SpecData_SpecialEventMissionReward.h"
#include "game/tables/event/SpecData_SpecialEventPackage.h"
#include "game/tables/event/SpecData_SpecialEventPass.h"
#include "game/tables/event/SpecData_SpecialEventSchedule.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/hero/SpecData_HeroLevel.h"
#include "game/tables/hero/SpecData_HeroUpgrade.h"
#include "game/tables/hero/SpecData_Skill.h"
#include "game/tables/idle/IdleSheetError.h"
#include "game/tables/idle/SpecData_IdleCard.h"
#include "game/tables/idle/SpecData_IdleExchangeShop.h"
#include "game/tables/idle/SpecData_IdleGacha.h"
#include "game/tables/idle/SpecData_IdleGachaCost.h"
#include "game/tables/idle/SpecData_IdleInGameInfo.h"
#include "game/tables/idle/SpecData_IdleInGameUpgrade.h"
#include "game/tables/idle/SpecData_IdleOfflineReward.h"
#include "game/tables/idle/SpecData_IdlePass.h"
#include "game/tables/idle/SpecData_IdlePatrolSetting.h"
#include "game/tables/idle/SpecData_IdleRankReward.h"
#include "game/tables/idle/SpecData_IdleRelic.h"
#include "game/tables/idle/SpecData_IdleShop.h"
#include "game/tables/idle/SpecData_IdleSpellSellPrice.h"
#include "game/tables/idle/SpecData_IdleSummonChance.h"
#include "game/tables/idle/SpecData_IdleUpgrade.h"
#include "game/tables/idle/SpecData_IdleWaveReachReward.h"
#include "game/tables/idle/SpecData_IdleWaveReward.h"
#include "game/tables/idle/SpecData_IdleWaveSpawn.h"
#include "game/tables/ingame/SpecData_InGameCurrencyDef.h"
#include "game/tables/ingame/SpecData_InGameMission.h"
#include "game/tables/ingame/SpecData_InGameSpellChance.h"
#include "game/tables/ingame/SpecData_InGameUpgrade.h"
#include "game/tables/lobby/SpecData_AttendanceCheck.h"
#include "game/tables/lobby/SpecData_DailyBuff.h"
#include "game/tables/lobby/SpecData_MagicTowerMission.h"
#include "game/tables/lobby/SpecData_MagicTowerRewards.h"
#include "game/tables/lobby/SpecData_MissionDaily.h"
#include "game/tables/lobby/SpecData_MissionDef.h"
#include "game/tables/lobby/SpecData_MissionReward.h"
#include "game/tables/lobby/SpecData_OutGameGachaChance.h"
#include "game/tables/lobby/SpecData_OutGamePlayerLevel.h"
#include "game/tables/lobby/SpecData_Patrol.h"
#include "game/tables/profile/SpecData_Emoticon.h"
#include "game/tables/profile/SpecData_UserProfile.h"
#include "game/tables/pvp/SpecData_PvPBounty.h"
#include "game/tables/pvp/SpecData_PvPRankReward.h"
#include "game/tables/pvp/SpecData_PvPWaveSpawn.h"
#include "game/tables/reward/SpecData_CurrencyDef.h"
#include "game/tables/reward/SpecData_ItemDef.h"
#include "game/tables/reward/SpecData_RewardDef.h"
#include "game/tables/shop/SpecData_MagicPass.h"
#include "game/tables/shop/SpecData_Membership.h"
#include "game/tables/shop/SpecData_Package.h"
#include "game/tables/shop/SpecData_ProductIAP.h"
#include "game/tables/shop/SpecData_ShopDailyDeal.h"
#include "game/tables/shop/SpecData_ShopPeriod.h"
#include "game/tables/skin/SpecData_CommanderSkin.h"
#include "game/tables/skin/SpecData_CommanderSkinUpgrade.h"
#include "game/tables/skin/SpecData_HeroSkin.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "game/tables/spell/SpecData_SpellAwakening.h"
#include "game/tables/spell/SpecData_SpellUpgrade.h"
#include "game/tables/stage/SpecData_Bounty.h"
#include "game/tables/stage/SpecData_EnemySkill.h"
#include "game/tables/stage/SpecData_InGameWaveReward.h"
#include "game/tables/stage/SpecData_Stage.h"
#include "game/tables/stage/SpecData_WaveSpawn.h"
#include "game/tables/stat/SpecData_Relic.h"
#include "game/tables/stat/SpecData_RelicLevel.h"
#include "game/tables/stat/SpecData_StatType.h"
#include "game/tables/stat/SpecData_TraitSlotUpgade.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <map>
#include <set>

namespace Morvane::Template {

namespace {

// Collector that the topic checks share: it fetches tables from the store, holds the rules that
// many tables have in common, and gathers the messages. A broken rule adds a message and returns
// normally, so one bad row does not hide the next.
class Checker {
public:
    // Keeps a reference, so the store must outlive the checker; Check builds the checker on its
    // own stack, which keeps this true.
    explicit Checker(SpecDataManager& store)
        : _store(store)
    {
    }

    // May give null, and callers test the result before they walk the rows. Lookups such as Skill
    // and CheckMission treat null as a row that was not found.
    template <typename T> std::shared_ptr<T> Table() { return _store.GetSpecData<T>(); }
    SpecDataManager& Store() { return _store; }

    // Formats the message first and then puts file and row in front of it: table "HeroDef", row 3
    // and "parent 7 has no row" give "HeroDef.json row 3: parent 7 has no row". The row is the
    // position in `datas`, counted from 0. The format string must be a compile-time constant,
    // because format_string checks it against the arguments.
    template <typename... Args>
    void Fail(std::string_view table, size_t row, fmt::format_string<Args...> format, Args&&... args)
    {
        // The finished inner text goes in as an argument, not as a format string, so braces that
        // came from table data are not read as placeholders.
        problems.push_back(
            fmt::format("{}.json row {}: {}", table, row, fmt::format(format, std::forward<Args>(args)...)));
    }

    /// Every enemy skill a wave gives its enemies must have a row, and a wave gives one at most: an enemy takes the
    /// first skill of its wave that has a row, so any further one would never act.
    void EnemySkills(std::string_view table, size_t row, const std::vector<int>& skills)
    {
        // Too many skills does not end the check: each listed skill is still looked up below, so a
        // wave with two skills of which one has no row gives two problems.
        if (skills.size() > 1)
            Fail(table, row, "an enemy has one skill, not the {} listed", skills.size());
        // Without the EnemySkill table each listed skill is reported, while a wave with an empty
        // list passes.
        const auto enemySkills = Table<SpecData_EnemySkill>();
        for (int skill : skills)
            if (!enemySkills || !enemySkills->GetEnemySkillData(skill))
                Fail(table, row, "enemy skill {} has no row", skill);
    }

    /// A reward index must lie in a range of its kind, and the kind's table must hold a row of that number.
    void Reward(std::string_view table, size_t row, int index)
    {
        // An index of 0 or below stands for no reward and passes, so callers can hand over
        // optional columns without testing them. A table in which the reward is required has to
        // test for that itself, as CheckKeptReward does.
        if (index <= 0)
            return;
        // The number ranges of RewardDef decide the kind, and the kind decides which table is
        // searched. Without RewardDef the kind stays None, so each positive index is reported as
        // lying in no range.
        const auto rewards = Table<SpecData_RewardDef>();
        const ERewardType type = rewards ? rewards->GetRewardTypeByIndex(index) : ERewardType::None;
        // Starts as true, so a kind without a case below passes unchecked; a new reward kind needs
        // its own case before its rows are looked up.
        bool found = true;
        switch (type) {
        case ERewardType::Currency:
            found = Has<SpecData_CurrencyDef>([&](auto& t) { return bool(t.GetCurrencyData(index)); });
            break;
        case ERewardType::InGameCurrency:
            found = Has<SpecData_InGameCurrencyDef>([&](auto& t) { return bool(t.GetByCurrencyIdx(index)); });
            break;
        case ERewardType::Item:
            found = Has<SpecData_ItemDef>([&](auto& t) { return bool(t.GetItemData(index)); });
            break;
        case ERewardType::Spell:
            found = Has<SpecData_Spell>([&](auto& t) { return bool(t.GetSpellData(index)); });
            break;
        case ERewardType::Hero:
            found = Has<SpecData_HeroDef>([&](auto& t) { return bool(t.GetHeroData(index)); });
            break;
        case ERewardType::Relic:
            // Battle relics and idle relics share one reward kind but live in two tables, so a row
            // in either is enough.
            found = Has<SpecData_Relic>([&](auto& t) { return bool(t.GetByRelicIdx(index)); })
                || Has<SpecData_IdleRelic>([&](auto& t) { return bool(t.GetByRelicIdx(index)); });
            break;
        case ERewardType::CommanderSkin:
            found = Has<SpecData_CommanderSkin>([&](auto& t) { return bool(t.Get(index)); });
            break;
        case ERewardType::HeroSkin:
            found = Has<SpecData_HeroSkin>([&](auto& t) { return bool(t.Get(index)); });
            break;
        case ERewardType::Profile:
            found = Has<SpecData_UserProfile>([&](auto& t) { return bool(t.GetByProfileIndex(index)); });
            break;
        case ERewardType::None:
            // Returns here so that an index outside the ranges gives one message and not also the
            // one about a missing row.
            Fail(table, row, "reward index {} lies in no range of RewardDef", index);
            return;
        }
        if (!found)
            Fail(table, row, "reward index {} is a {} without a row", index, Engine::EnumText(type));
    }

    // Unlike Reward, this has no exemption for 0: the number is looked up as it stands. Callers
    // with an optional skill column must decide first whether it applies, as CheckHeroes does
    // through SkillType.
    void Skill(std::string_view table, size_t row, int skill)
    {
        const auto skills = Table<SpecData_Skill>();
        if (!skills || !skills->GetSkillData(skill))
            Fail(table, row, "skill {} has no row in Skill", skill);
    }

    // Compares lengths only, since the lists are read as pairs by position. With 3 indices and 2
    // amounts the third index would have no amount.
    template <typename A, typename B>
    void SameLength(std::string_view table, size_t row, const A& a, const B& b, std::string_view what)
    {
        if (a.size() != b.size())
            Fail(table, row, "{} lists differ in length ({} and {})", what, a.size(), b.size());
    }

    /// Levels must run from `first` upward without a gap.
    void Gapless(std::string_view table, std::string_view group, const std::set<int>& levels, int first)
    {
        // The set is sorted and holds each level once, so a walk beside a counter finds the first
        // gap. With levels 1, 2, 4 and a first of 1 the counter stands at 3 when 4 comes, giving
        // "has no level 3 (next is 4)". Repeated levels have already merged in the set and go
        // unnoticed, and an empty set passes, so a caller that needs at least one level must test
        // for it.
        int expected = first;
        for (int level : levels) {
            if (level != expected) {
                problems.push_back(
                    fmt::format("{}.json: {} has no level {} (next is {})", table, group, expected, level));
                // Stops at the first gap: the counter no longer matches after it, and each later
                // level would be reported as well.
                return;
            }
            ++expected;
        }
    }

    // Tests a single payment against both cheat limits. A gain equal to the limit is already
    // refused. The limits are independent, so a caller that knows the currency passes 0 for the
    // other one.
    void Gain(std::string_view table, size_t row, int coins, int stones)
    {
        if (coins >= SpecDataRules::MaxCoinGain)
            Fail(table, row, "a gain of {} coins at once trips the cheat detector", coins);
        if (stones >= SpecDataRules::MaxStoneGain)
            Fail(table, row, "a gain of {} magic stones at once trips the cheat detector", stones);
    }

    // Tests the speed at the fastest game speed, because that gives an enemy its longest step. A
    // product equal to the limit is refused too.
    void Speed(std::string_view table, size_t row, float speed)
    {
        if (speed * SpecDataRules::MaxGameSpeed >= SpecDataRules::WaypointSpeedLimit)
            Fail(table, row, "speed {} can step past a waypoint at game speed {}", speed, SpecDataRules::MaxGameSpeed);
    }

    /// Whether an in-battle reward index is the magic stone, whose cheat limit differs from the coin's.
    bool IsStone(int index)
    {
        const auto currencies = Table<SpecData_InGameCurrencyDef>();
        const auto row = currencies ? currencies->GetByCurrencyIdx(index) : SpecRow<InGameCurrencyDefData>();
        // A missing table or row gives false, so the amount is then held against the coin limit.
        return row && row->CurrencyType == ECurrencyType::MagicStone;
    }

    /// How many values a stat list consumes: each stat its parameter count.
    size_t ParameterCount(const std::vector<EStatType>& stats)
    {
        // Value lists are flat: the parameters of all stats follow each other, so the list must be
        // as long as the sum. Two stats that take 1 and 2 parameters need 3 values. None adds
        // nothing, and without the catalogue the count is 0, which makes any non-empty value list
        // fail its comparison.
        const auto catalogue = Table<SpecData_StatType>();
        size_t count = 0;
        for (EStatType stat : stats)
            count
                += stat == EStatType::None || !catalogue ? 0 : static_cast<size_t>(catalogue->GetParameterCount(stat));
        return count;
    }

    // Public because findings about a whole file, a group or a level track have no row number, so
    // they are added here directly instead of through Fail.
    std::vector<std::string> problems;

private:
    // Looks for a row in table T. An absent table counts as not found, and the callback runs only
    // with a table that exists, so it can use its argument without a test.
    template <typename T, typename F> bool Has(F&& found)
    {
        const auto table = Table<T>();
        return table && found(*table);
    }

    SpecDataManager& _store;
};

// Follows the references among heroes, spells, skills and hero levels. The hero and spell tables
// are fetched once at the top because the later loops look into them as well as walking them.
void CheckHeroes(Checker& check)
{
    const auto heroes = check.Table<SpecData_HeroDef>();
    const auto spells = check.Table<SpecData_Spell>();
    // The table pointer is tested in the loop condition, so an absent table gives no rounds. The
    // index is kept, rather than a range loop, because the messages need the row number.
    for (size_t i = 0; heroes && i < heroes->datas.size(); ++i) {
        const HeroDefData& hero = heroes->datas[i];
        check.Skill("HeroDef", i, hero.DefaultSkillIndex);
        for (int skill : hero.skillIndex)
            check.Skill("HeroDef", i, skill);
        // A parent of 0 means the hero has none; any other number must be a hero of the same
        // table.
        if (hero.ParentIdx != 0 && !heroes->GetHeroData(hero.ParentIdx))
            check.Fail("HeroDef", i, "parent {} has no row", hero.ParentIdx);
        // Recipe spells have no exemption for 0, so each entry in the list must be a real spell.
        for (int spell : hero.SpellIndex)
            if (!spells || !spells->GetSpellData(spell))
                check.Fail("HeroDef", i, "recipe spell {} has no row", spell);
    }
    for (size_t i = 0; spells && i < spells->datas.size(); ++i) {
        check.Skill("Spell", i, spells->datas[i].SkillIndex);
        if (spells->datas[i].Attack <= 0)
            check.Fail("Spell", i, "a spell needs an attack above 0");
    }
    // SkillType decides which columns of a level row have a meaning, so only those are tested. A
    // stat row must pair its stats with its values, and an unlock or skill upgrade row must name a
    // skill. Rows of another type are tested for their hero alone.
    if (const auto levels = check.Table<SpecData_HeroLevel>())
        for (size_t i = 0; i < levels->datas.size(); ++i) {
            const HeroLevelData& row = levels->datas[i];
            if (!heroes || !heroes->GetHeroData(row.HeroIdx))
                check.Fail("HeroLevel", i, "hero {} has no row", row.HeroIdx);
            // Here the two lists are compared by length, one parameter to one stat, not through
            // ParameterCount as the skin tables are.
            if (row.SkillType == ESkillType::StatUpgrade)
                check.SameLength("HeroLevel", i, row.StatType, row.SkillParameter, "StatType and SkillParameter");
            if (row.SkillType == ESkillType::Unlock || row.SkillType == ESkillType::SkillUpgrade)
                check.Skill("HeroLevel", i, row.SkillIdx);
        }
}

// Collects the levels of each upgrade table and leaves the gap test to Gapless. Tables with one
// track use one set; tables with several tracks use a map from track to set, so that a gap in one
// is not filled by a level of another.
void CheckLevels(Checker& check)
{
    if (const auto table = check.Table<SpecData_HeroUpgrade>()) {
        std::set<int> levels;
        for (const auto& row : table->datas)
            levels.insert(row.Level);
        check.Gapless("HeroUpgrade", "the table", levels, 1);
    }
    if (const auto table = check.Table<SpecData_RelicLevel>()) {
        std::set<int> levels;
        for (const auto& row : table->datas)
            levels.insert(row.Level);
        // Relic levels start at 0, while the other tracks in this function start at 1.
        check.Gapless("RelicLevel", "the table", levels, 0);
    }
    if (const auto table = check.Table<SpecData_TraitSlotUpgade>()) {
        std::set<int> levels;
        for (size_t i = 0; i < table->datas.size(); ++i) {
            levels.insert(table->datas[i].SlotLevel);
            check.SameLength("TraitSlotUpgade", i, table->datas[i].UpgradeCurrencyIndex,
                table->datas[i].UpgradeCurrencyAmount, "UpgradeCurrencyIndex and UpgradeCurrencyAmount");
        }
        check.Gapless("TraitSlotUpgade", "the table", levels, 1);
    }
    if (const auto table = check.Table<SpecData_CommanderSkinUpgrade>()) {
        std::set<int> levels;
        for (const auto& row : table->datas)
            levels.insert(row.Level);
        check.Gapless("CommanderSkinUpgrade", "the table", levels, 1);
    }
    if (const auto table = check.Table<SpecData_InGameSpellChance>()) {
        std::set<int> levels;
        for (const auto& row : table->datas)
            levels.insert(row.Level);
        check.Gapless("InGameSpellChance", "the table", levels, 1);
    }
    if (const auto table = check.Table<SpecData_SpellUpgrade>()) {
        // Only grades that have a row get an entry, so a grade without any is not reported here.
        // Levels 1 and 2 of one grade and level 1 of another pass, as each set is judged alone.
        std::map<ESpellGrade, std::set<int>> levels;
        for (const auto& row : table->datas)
            levels[row.SpellGrade].insert(row.Level);
        for (const auto& [grade, set] : levels)
            check.Gapless("SpellUpgrade", "grade " + Engine::EnumText(grade), set, 1);
    }
    if (const auto table = check.Table<SpecData_SpellAwakening>()) {
        std::map<EAwakeningType, std::set<int>> levels;
        for (const auto& row : table->datas)
            levels[row.AwakeningType].insert(row.Level);
        for (const auto& [type, set] : levels)
            check.Gapless("SpellAwakening", "track " + Engine::EnumText(type), set, 1);
    }
    if (const auto table = check.Table<SpecData_InGameUpgrade>()) {
        // A battle reads the summon level, the heroes' attack and the three elements' attack; a level of any other
        // type raises nothing there, so a row of one would sell nothing.
        constexpr std::array readInBattle { EInGameUpgradeType::UpgradeSummonLevel, EInGameUpgradeType::UpgradeHero,
            EInGameUpgradeType::UpgradeFire, EInGameUpgradeType::UpgradeWater, EInGameUpgradeType::UpgradeLightning };
        // Filled for each type, including the ones a battle does not read, so a row of such a type
        // can be reported for its type and its track for a gap as well.
        std::map<EInGameUpgradeType, std::set<int>> levels;
        for (size_t i = 0; i < table->datas.size(); ++i) {
            const EInGameUpgradeType type = table->datas[i].UpgradeType;
            levels[type].insert(table->datas[i].UpgradeLevel);
            check.Reward("InGameUpgrade", i, table->datas[i].RewardIndex);
            if (std::find(readInBattle.begin(), readInBattle.end(), type) == readInBattle.end())
                check.Fail("InGameUpgrade", i, "a level of {} raises nothing in a battle", Engine::EnumText(type));
        }
        for (const auto& [type, set] : levels)
            check.Gapless("InGameUpgrade", "type " + Engine::EnumText(type), set, 1);
    }
}

// Checks the waves and bounties of the normal stages, PvP and the retake dungeon for speed, gains,
// skills and rewards. Rules about a whole difficulty, such as numbering and the closing boss, have
// to wait until all its rows have been collected.
void CheckWaves(Checker& check)
{
    const auto waves = check.Table<SpecData_WaveSpawn>();
    // Wave numbers by difficulty, filled row by row and judged after the loop.
    std::map<EDifficultyLevel, std::set<int>> numbers;
    for (size_t i = 0; waves && i < waves->datas.size(); ++i) {
        const WaveSpawnData& wave = waves->datas[i];
        numbers[wave.Difficulty_Level].insert(wave.Wave);
        check.Speed("WaveSpawn", i, wave.EnemySpeed);
        // The start amount and the enemy's amount are separate gains, so the larger of the two
        // stands for both: 500 at the start and 20 for an enemy test 500, not 520.
        check.Gain("WaveSpawn", i, std::max(wave.waveStartGold, wave.EnemyGold),
            std::max(wave.waveStartMagic, wave.MagicStone));
        // The remaining tests still run for a wave without an enemy, so its other problems show in
        // the same pass.
        if (wave.EnemyIndex.empty())
            check.Fail("WaveSpawn", i, "a wave needs an enemy");
        // Co-op spawns for as long as the wave lasts: a boss walks alone only when its term outlasts the wave.
        if (wave.EnemyType == EEnemyType::Boss && wave.SpawnTerm < wave.WaveTime)
            check.Fail(
                "WaveSpawn", i, "a boss wave spawns again after {} s of a {} s wave", wave.SpawnTerm, wave.WaveTime);
        check.EnemySkills("WaveSpawn", i, wave.EnemySkill);
    }
    // The map has entries only if the wave table exists, so `waves` can be used inside this loop
    // without another null test. For the same reason no set here is empty, and `rbegin` is valid.
    for (const auto& [difficulty, set] : numbers) {
        check.Gapless("WaveSpawn", "difficulty " + Engine::EnumText(difficulty), set, 1);
        // The set is sorted, so its last element is the highest wave number of the difficulty,
        // whatever the order of the rows in the table.
        const auto last = waves->GetWaveSpawnData(difficulty, *set.rbegin());
        if (last && last->EnemyType != EEnemyType::Boss)
            check.problems.push_back(
                fmt::format("WaveSpawn.json: the last wave of {} is no boss, so any survivor loses the stage",
                    Engine::EnumText(difficulty)));
        // Runs from waves to stages only: a stage whose difficulty has no waves is not reported.
        if (const auto stages = check.Table<SpecData_Stage>(); !stages || !stages->GetStageByDifficulty(difficulty))
            check.problems.push_back(
                fmt::format("Stage.json: difficulty {} has waves but no stage", Engine::EnumText(difficulty)));
    }
    if (const auto stages = check.Table<SpecData_Stage>())
        for (size_t i = 0; i < stages->datas.size(); ++i)
            check.SameLength("Stage", i, stages->datas[i].StatType, stages->datas[i].Value, "StatType and Value");
    if (const auto bounties = check.Table<SpecData_Bounty>())
        for (size_t i = 0; i < bounties->datas.size(); ++i) {
            const BountyData& bounty = bounties->datas[i];
            check.Speed("Bounty", i, bounty.EnemySpeed);
            check.Reward("Bounty", i, bounty.RewardIndex);
            // The reward index tells which cheat limit the amount belongs to, and the other side
            // gets 0. A reward that is not the magic stone is held against the coin limit.
            const bool stones = check.IsStone(bounty.RewardIndex);
            check.Gain("Bounty", i, stones ? 0 : bounty.RewardAmount, stones ? bounty.RewardAmount : 0);
        }
    // PvP waves get the tests of a single row only; their numbering and their last wave are not
    // judged here.
    if (const auto pvp = check.Table<SpecData_PvPWaveSpawn>())
        for (size_t i = 0; i < pvp->datas.size(); ++i) {
            check.Speed("PvPWaveSpawn", i, pvp->datas[i].EnemySpeed);
            check.EnemySkills("PvPWaveSpawn", i, pvp->datas[i].EnemySkill);
            check.Gain("PvPWaveSpawn", i, std::max(pvp->datas[i].waveStartGold, pvp->datas[i].EnemyGold),
                std::max(pvp->datas[i].waveStartMagic, pvp->datas[i].MagicStone));
        }
    if (const auto dungeon = check.Table<SpecData_DungeonWaveSpawnRetake>()) {
        // The retake dungeon plays its stages one after another from the first.
        std::set<int> stages;
        for (size_t i = 0; i < dungeon->datas.size(); ++i) {
            stages.insert(dungeon->datas[i].Stage);
            check.EnemySkills("DungeonWaveSpawnRetake", i, dungeon->datas[i].EnemySkill);
        }
        check.Gapless("DungeonWaveSpawnRetake", "the retake dungeon", stages, 1);
    }
    if (const auto pvp = check.Table<SpecData_PvPBounty>())
        for (size_t i = 0; i < pvp->datas.size(); ++i) {
            check.Speed("PvPBounty", i, pvp->datas[i].EnemySpeed);
            check.SameLength(
                "PvPBounty", i, pvp->datas[i].RewardIndex, pvp->datas[i].RewardAmount, "RewardIndex and RewardAmount");
            // Stops at the end of the shorter list, so only complete pairs are looked up; the
            // difference in length has already been reported above.
            for (size_t k = 0; k < pvp->datas[i].RewardIndex.size() && k < pvp->datas[i].RewardAmount.size(); ++k)
                check.Reward("PvPBounty", i, pvp->datas[i].RewardIndex[k]);
        }
}

// Checks rewards paid in and after battles, the contents of items, and the stat lists of skins and
// relics. What they share is an index that must lead to a row, or a value list whose length must
// fit its neighbour.
void CheckRewards(Checker& check)
{
    if (const auto missions = check.Table<SpecData_InGameMission>())
        for (size_t i = 0; i < missions->datas.size(); ++i) {
            const InGameMissionData& mission = missions->datas[i];
            check.Reward("InGameMission", i, mission.RewardIndex);
            // A mission pays one currency, so its amount goes to the limit of that currency, in
            // the same way as for a bounty.
            const bool stones = check.IsStone(mission.RewardIndex);
            check.Gain("InGameMission", i, stones ? 0 : mission.RewardAmount, stones ? mission.RewardAmount : 0);
        }
    if (const auto rewards = check.Table<SpecData_InGameWaveReward>())
        for (size_t i = 0; i < rewards->datas.size(); ++i) {
            check.SameLength("InGameWaveReward", i, rewards->datas[i].RewardIndex, rewards->datas[i].RewardAmount,
                "RewardIndex and RewardAmount");
            for (int index : rewards->datas[i].RewardIndex)
                check.Reward("InGameWaveReward", i, index);
        }
    if (const auto tiers = check.Table<SpecData_PvPRankReward>())
        for (size_t i = 0; i < tiers->datas.size(); ++i) {
            check.SameLength("PvPRankReward", i, tiers->datas[i].Reward_Idx, tiers->datas[i].Reward_Amount,
                "Reward_Idx and Reward_Amount");
            for (int index : tiers->datas[i].Reward_Idx)
                check.Reward("PvPRankReward", i, index);
        }
    // Looks one level deep: an item inside an item must have a row, and its own contents are
    // tested when the loop reaches that row.
    if (const auto items = check.Table<SpecData_ItemDef>())
        for (size_t i = 0; i < items->datas.size(); ++i)
            for (int index : items->datas[i].ValueIdx)
                check.Reward("ItemDef", i, index);
    if (const auto skins = check.Table<SpecData_HeroSkin>())
        for (size_t i = 0; i < skins->datas.size(); ++i) {
            const HeroSkinData& skin = skins->datas[i];
            // The length must fit the sum of the parameters, not the number of stats: one stat
            // that takes 2 parameters needs 2 values.
            if (check.ParameterCount(skin.OwnedStatType) != skin.OwnedValue.size())
                check.Fail("HeroSkin", i, "OwnedValue holds {} values for stats that take {}", skin.OwnedValue.size(),
                    check.ParameterCount(skin.OwnedStatType));
            check.Reward("HeroSkin", i, skin.PurchaseCurrencyIdx);
        }
    if (const auto skins = check.Table<SpecData_CommanderSkin>())
        for (size_t i = 0; i < skins->datas.size(); ++i) {
            const CommanderSkinData& skin = skins->datas[i];
            // Runs the same test for the owned and the equipped stats. The tuples hold pointers,
            // so the lists are not copied. The first entry must spell out std::tuple, because the
            // element type of the list is deduced from it and a bare brace gives nothing to deduce
            // from.
            for (const auto& [stats, start, raise, what] :
                { std::tuple { &skin.OwnedStatType, &skin.OwnedStartValue, &skin.OwnedRaiseValue, "Owned" },
                    { &skin.EquipStatType, &skin.EquipStartValue, &skin.EquipRaiseValue, "Equip" } }) {
                // The start values and the raise values must both fit the same stats. Either
                // mismatch leads to one message, which names the group but not which of the two
                // lists is off.
                const size_t count = check.ParameterCount(*stats);
                if (start->size() != count || raise->size() != count)
                    check.Fail(
                        "CommanderSkin", i, "{} values do not match the {} parameters of its stats", what, count);
            }
        }
    // A relic has a single stat, wrapped into a one-element list so that ParameterCount can serve
    // here too.
    if (const auto relics = check.Table<SpecData_Relic>())
        for (size_t i = 0; i < relics->datas.size(); ++i)
            if (relics->datas[i].BaseValue.size() != check.ParameterCount({ relics->datas[i].StatType }))
                check.Fail("Relic", i, "BaseValue does not match the parameters of its stat");
}

// Finds a field by its exact, case-sensitive name in a record or its bases and hands out its type.
// The output pointer is written only when true is returned.
bool HasField(const Engine::RecordInfo& record, std::string_view name, const Engine::TypeInfo** type)
{
    // Goes from the record itself up through its bases, so inherited fields count as known and,
    // with equal names, the one nearest to the record wins.
    for (const Engine::RecordInfo* at = &record; at; at = at->base)
        for (const auto& field : at->fields)
            if (field.name == name) {
                *type = &field.Type();
                return true;
            }
    return false;
}

/// Walks a JSON value along its type and names every member the type does not know.
void CheckMembers(const Engine::JsonValue& value, const Engine::TypeInfo& type, const std::string& path,
    std::vector<std::string>& problems)
{
    // Recursion follows the type, not the value: lists and optionals are opened here, records
    // below, and anything else ends the walk. Each level extends the path, so a finding can read
    // "HeroDef.json[3]: ... has no field", which points at the element.
    if ((type.kind == Engine::TypeKind::List || type.kind == Engine::TypeKind::Optional) && type.element) {
        const Engine::TypeInfo& element = type.element();
        // An optional has no level of its own in JSON, so the path stays as it is.
        if (type.kind == Engine::TypeKind::Optional)
            return CheckMembers(value, element, path, problems);
        // If the type is a list but the value is no array, the loop does not run and nothing is
        // reported; this walk judges member names, not the kinds of values.
        for (size_t i = 0; value.IsArray() && i < value.Size(); ++i)
            CheckMembers(value.At(i), element, fmt::format("{}[{}]", path, i), problems);
        return;
    }
    // Plain values end the walk here, and so does a value that is no object where a record is
    // expected.
    if (type.kind != Engine::TypeKind::Record || !type.record || !value.IsObject())
        return;
    // Goes over the members that the file has, so a misspelled name is found, while a field the
    // file leaves out is not reported. Below an unknown member there is no type to follow, so the
    // walk does not enter it.
    for (const std::string& name : value.MemberNames()) {
        const Engine::TypeInfo* member = nullptr;
        if (HasField(*type.record, name, &member))
            CheckMembers(value.Member(name), *member, path + "." + name, problems);
        else
            problems.push_back(fmt::format("{}: {} has no field \"{}\"", path, type.record->name, name));
    }
}

} // namespace

// Works on the files themselves and not on loaded tables. Each registered table is read, parsed
// and compared with its type, and afterwards the folder is searched for files that belong to no
// table. A broken file costs one message and the loop goes on with the next table.
std::vector<std::string> SpecDataRules::CheckFiles(const std::filesystem::path& tablesFolder)
{
    std::vector<std::string> problems;
    // Expected file names, kept for the search for stray files at the end.
    std::set<std::string> known;
    for (const auto& entry : SpecDataRegistry::Entries()) {
        // Cuts the prefix off by length without comparing it, so registered class names have to
        // begin with "SpecData_": "SpecData_HeroDef" becomes "HeroDef" and then "HeroDef.json". A
        // name shorter than the prefix would make `substr` throw, and this line stands outside the
        // try block.
        const std::string name(entry.className.substr(std::string_view("SpecData_").size()));
        known.insert(name + ".json");
        const std::string file = name + ".json";
        const auto text = Engine::AtomicFile::ReadText(tablesFolder / file);
        if (!text) {
            // Without its file a table loads empty and nothing says so; an empty table ships as "[]".
            problems.push_back(file + ": missing; every table ships a file of its own");
            continue;
        }
        // The new table is used only for its type descriptions; no rows are loaded into it.
        const auto table = entry.create();
        // Catches per table, so that text which does not parse is reported under its file name and
        // the other tables are still read.
        try {
            const Engine::JsonValue json = Engine::JsonValue::Parse(*text);
            // A table file has one of two shapes. A bare array holds the rows directly and is
            // complete after this step; an object holds named settings, possibly with the rows
            // among them.
            if (json.IsArray() && table->RowListType()) {
                CheckMembers(json, *table->RowListType(), file, problems);
                continue;
            }
            // An array also ends up here when its table has no row type.
            if (!json.IsObject()) {
                problems.push_back(file + ": a table file is an array of rows or an object of settings");
                continue;
            }
            // The members of the outer object are matched one by one, because rows and settings
            // take their types from different descriptions.
            for (const std::string& member : json.MemberNames()) {
                const Engine::TypeInfo* type = nullptr;
                // "datas" is tested first since its type comes from RowListType. Without a row
                // type, even "datas" has to be a declared member like any other.
                if (member == "datas" && table->RowListType())
                    CheckMembers(json.Member(member), *table->RowListType(), file + ".datas", problems);
                else if (table->MemberType() && HasField(*table->MemberType()->record, member, &type))
                    CheckMembers(json.Member(member), *type, file + "." + member, problems);
                else
                    problems.push_back(fmt::format("{}: {} has no member \"{}\"", file, entry.className, member));
            }
        } catch (const std::exception& error) {
            problems.push_back(file + ": " + error.what());
        }
    }
    // With an error code, a folder that cannot be opened gives an empty iteration instead of an
    // exception, so no stray files are reported then.
    std::error_code error;
    // The type of the entry is not looked at, so a subfolder is reported as well. The names must
    // match exactly, including upper and lower case.
    for (const auto& entry : std::filesystem::directory_iterator(tablesFolder, error))
        if (!known.contains(entry.path().filename().string()))
            problems.push_back(entry.path().filename().string() + ": names no table");
    return problems;
}

/// Every kind of decoration needs a default (a new player shows it, and the title's default means none), profile
/// items must be rewards of kind Profile, and an emote number must name one row.
void CheckProfiles(Checker& check)
{
    // The defaults are judged for the table as a whole, the other rules row by row.
    if (const auto profiles = check.Table<SpecData_UserProfile>()) {
        for (EProfileType type : { EProfileType::Profile, EProfileType::Frame, EProfileType::Title,
                 EProfileType::Prefix, EProfileType::Suffix })
            if (!profiles->GetDefaultByType(type))
                check.problems.push_back(
                    fmt::format("UserProfile.json: no default row of type {}", Engine::EnumText(type)));
        const auto rewards = check.Table<SpecData_RewardDef>();
        // `insert(...).second` is false for a number already present, so the second row and any
        // later one with that number are reported, not the first.
        std::set<int> seen;
        for (size_t i = 0; i < profiles->datas.size(); ++i) {
            const UserProfileData& row = profiles->datas[i];
            if (!seen.insert(row.ProfileIndex).second)
                check.Fail("UserProfile", i, "profile index {} is used twice", row.ProfileIndex);
            // Asks only for the range and not for a row as Reward does, since the row at hand is
            // itself the profile row.
            if (!rewards || rewards->GetRewardTypeByIndex(row.ProfileIndex) != ERewardType::Profile)
                check.Fail("UserProfile", i, "profile index {} lies outside the Profile range", row.ProfileIndex);
            if (row.IsGradation && row.ColorString.size() < 2)
                check.Fail("UserProfile", i, "a gradient needs two colours");
        }
    }
    if (const auto emoticons = check.Table<SpecData_Emoticon>()) {
        std::set<int> seen;
        for (size_t i = 0; i < emoticons->datas.size(); ++i) {
            const EmoticonData& row = emoticons->datas[i];
            if (!seen.insert(row.Id).second)
                check.Fail("Emoticon", i, "emoticon {} is used twice", row.Id);
            // Written as a negated comparison so that NaN fails along with 0 and negative numbers;
            // `Duration <= 0` would let NaN through.
            if (!(row.Duration > 0.0f))
                check.Fail("Emoticon", i, "an emoticon must stay shown for some time");
        }
    }
}

/// A mission number must name a mission definition.
void CheckMission(Checker& check, std::string_view table, size_t row, int missionIdx)
{
    // A mission number of 0 is not exempt. Callers whose mission is optional must test it first,
    // as CheckLobby does for profiles.
    const auto missions = check.Table<SpecData_MissionDef>();
    if (!missions || !missions->GetMissionData(missionIdx))
        check.Fail(table, row, "mission {} has no row in MissionDef", missionIdx);
}

/// Reward pairs of a row: equal lengths, and every index a reward with a row.
void CheckRewardList(Checker& check, std::string_view table, size_t row, const std::vector<int>& indices,
    const std::vector<int>& amounts)
{
    // Unequal lengths do not end the check: each index is still looked up, including one that has
    // no amount. An index of 0 passes, as Reward skips it.
    check.SameLength(table, row, indices, amounts, "reward and amount");
    for (int index : indices)
        check.Reward(table, row, index);
}

/// The lobby's progress tables: rewards that exist, missions that are defined, levels, days and patrol stages from
/// 1 without a gap (a missing level reads as the top), buffs whose values fit their stat, and draws that can draw.
void CheckLobby(Checker& check)
{
    // Each table is judged alone, so an absent one does not hold up the rest.
    if (const auto daily = check.Table<SpecData_MissionDaily>())
        for (size_t i = 0; i < daily->datas.size(); ++i) {
            CheckMission(check, "MissionDaily", i, daily->datas[i].MissionIdx);
            check.Reward("MissionDaily", i, daily->datas[i].RewardIndex);
        }
    if (const auto tower = check.Table<SpecData_MagicTowerMission>())
        for (size_t i = 0; i < tower->datas.size(); ++i) {
            CheckMission(check, "MagicTowerMission", i, tower->datas[i].MissionIdx);
            check.Reward("MagicTowerMission", i, tower->datas[i].RewardIdx);
        }
    if (const auto milestones = check.Table<SpecData_MissionReward>())
        for (size_t i = 0; i < milestones->datas.size(); ++i)
            check.Reward("MissionReward", i, milestones->datas[i].RewardIndex);
    if (const auto days = check.Table<SpecData_AttendanceCheck>()) {
        // Rewards are tested inside the loop while the days are only collected, because a gap
        // shows only when the whole calendar is known.
        std::set<int> seen;
        for (size_t i = 0; i < days->datas.size(); ++i) {
            check.Reward("AttendanceCheck", i, days->datas[i].ItemIdx);
            seen.insert(days->datas[i].Day);
        }
        check.Gapless("AttendanceCheck", "the calendar", seen, 1);
    }
    if (const auto levels = check.Table<SpecData_OutGamePlayerLevel>()) {
        std::set<int> seen;
        for (size_t i = 0; i < levels->datas.size(); ++i) {
            const OutGamePlayerLevelData& level = levels->datas[i];
            CheckRewardList(check, "OutGamePlayerLevel", i, level.Reward_Idx, level.Reward_Amount);
            // A requirement of 0 would let the level be passed without earning anything.
            if (level.Required_XP_Player < 1)
                check.Fail("OutGamePlayerLevel", i, "a level needs some experience to pass");
            seen.insert(level.Level);
        }
        check.Gapless("OutGamePlayerLevel", "the account", seen, 1);
    }
    if (const auto patrol = check.Table<SpecData_Patrol>()) {
        std::set<int> seen;
        for (size_t i = 0; i < patrol->datas.size(); ++i) {
            CheckRewardList(check, "Patrol", i, patrol->datas[i].RewardIndex, patrol->datas[i].RewardAmount);
            if (patrol->datas[i].RewardIndex.size() < 2)
                check.Fail("Patrol", i, "a patrol pays at least two rewards");
            seen.insert(patrol->datas[i].StageClear);
        }
        check.Gapless("Patrol", "the cleared stages", seen, 1);
    }
    if (const auto buffs = check.Table<SpecData_DailyBuff>()) {
        for (size_t i = 0; i < buffs->datas.size(); ++i)
            if (buffs->datas[i].Value.size() != check.ParameterCount({ buffs->datas[i].StatType }))
                check.Fail("DailyBuff", i, "Value does not match the parameters of its stat");
        // An empty table is accepted, but rows that together weigh less than 1 are not, since a
        // draw over them could give nothing.
        if (!buffs->datas.empty() && buffs->GetTotalWeight() < 1)
            check.problems.push_back("DailyBuff.json: no buff can be drawn");
    }
    if (const auto gacha = check.Table<SpecData_OutGameGachaChance>()) {
        for (size_t i = 0; i < gacha->datas.size(); ++i)
            check.Reward("OutGameGachaChance", i, gacha->datas[i].ItemIdx);
        if (!gacha->datas.empty() && gacha->GetTotalWeight() < 1)
            check.problems.push_back("OutGameGachaChance.json: nothing can be drawn");
    }
    if (const auto wishes = check.Table<SpecData_MagicTowerRewards>()) {
        for (size_t i = 0; i < wishes->datas.size(); ++i)
            check.Reward("MagicTowerRewards", i, wishes->datas[i].RewardIdx);
        if (!wishes->datas.empty() && wishes->GetTotalWeight() < 1)
            check.problems.push_back("MagicTowerRewards.json: no wish can be drawn");
    }
    // A profile is tied to a mission only when the number is above 0. Others are skipped here
    // because CheckMission would report them.
    if (const auto profiles = check.Table<SpecData_UserProfile>())
        for (size_t i = 0; i < profiles->datas.size(); ++i)
            if (profiles->datas[i].MissionIdx > 0)
                CheckMission(check, "UserProfile", i, profiles->datas[i].MissionIdx);
}

/// A product number must name a store product.
void CheckProduct(Checker& check, std::string_view table, size_t row, int productIdx)
{
    // As with CheckMission, 0 is not exempt, so a caller must know that the row really sells a
    // store product.
    const auto products = check.Table<SpecData_ProductIAP>();
    if (!products || !products->GetByProductIdx(productIdx))
        check.Fail(table, row, "product {} has no row in ProductIAP", productIdx);
}

/// Pass steps run from 1 without a gap, and a later step needs more points than an earlier one.
template <typename Pass> void CheckPass(Checker& check, std::string_view table, const Pass& pass)
{
    // Works over two orders. The sorted rows allow each step to be compared with the one before
    // it, and the plain `datas` loop afterwards gives reward messages their row number in the
    // table.
    std::set<int> steps;
    const auto sorted = pass.GetSortedDatas();
    for (size_t i = 0; i < sorted.size(); ++i) {
        steps.insert(sorted[i]->PassStep);
        // Equal scores are refused too: with 10, 20 and 20 points the third step is reported, as
        // it would be reached together with the second.
        if (i > 0 && sorted[i]->Score <= sorted[i - 1]->Score)
            check.problems.push_back(fmt::format("{}.json: step {} needs no more points than step {}", table,
                sorted[i]->PassStep, sorted[i - 1]->PassStep));
    }
    check.Gapless(table, "the pass", steps, 1);
    for (size_t i = 0; i < pass.datas.size(); ++i) {
        check.Reward(table, i, pass.datas[i].NormalRewardIndex);
        check.Reward(table, i, pass.datas[i].PremiumRewardIndex);
    }
}

/// What the shops sell: products with unique store identifiers and rewards that exist, and packages, periods,
/// memberships and gem deals that name a product.
void CheckShops(Checker& check)
{
    if (const auto products = check.Table<SpecData_ProductIAP>()) {
        std::set<std::string> ids;
        for (size_t i = 0; i < products->datas.size(); ++i) {
            const ProductIAPData& product = products->datas[i];
            // The empty test comes first, so an empty identifier is not put into the set, and each
            // such row is reported for itself.
            if (product.ProductId.empty() || !ids.insert(product.ProductId).second)
                check.Fail("ProductIAP", i, "store identifier \"{}\" is empty or used twice", product.ProductId);
            CheckRewardList(check, "ProductIAP", i, product.RewardIndex, product.RewardAmount);
            // The rate is a percent: the price before the discount is the store's price over (1 - rate / 100). A
            // half written as 0.5 showed $5.02 as the price before a discount to $4.99.
            if (product.DiscountRate != 0 && !(product.DiscountRate >= 1 && product.DiscountRate < 100))
                check.Fail("ProductIAP", i, "discount rate {} is not a percent from 1 to 99", product.DiscountRate);
        }
    }
    if (const auto packages = check.Table<SpecData_Package>())
        for (size_t i = 0; i < packages->datas.size(); ++i)
            CheckProduct(check, "Package", i, packages->datas[i].ProductIdx);
    if (const auto periods = check.Table<SpecData_ShopPeriod>())
        for (size_t i = 0; i < periods->datas.size(); ++i)
            CheckProduct(check, "ShopPeriod", i, periods->datas[i].ProductIdx);
    if (const auto memberships = check.Table<SpecData_Membership>())
        for (size_t i = 0; i < memberships->datas.size(); ++i) {
            const MembershipData& membership = memberships->datas[i];
            CheckProduct(check, "Membership", i, membership.ProductIndex);
            check.Reward("Membership", i, membership.InstantRewardIndex);
            check.Reward("Membership", i, membership.DailyRewardIndex);
        }
    if (const auto deals = check.Table<SpecData_ShopDailyDeal>())
        for (size_t i = 0; i < deals->datas.size(); ++i) {
            const ShopDailyDealData& deal = deals->datas[i];
            // The gem shop sells store products: its item is a product number.
            if (deal.CategoryType == EShopType::GemShop) {
                CheckProduct(check, "ShopDailyDeal", i, deal.ItemIdx);
                // The gem shop shows a product's first reward.
                const auto products = check.Table<SpecData_ProductIAP>();
                // A number without a product gives an empty row here. CheckProduct has already
                // reported that, so the next test speaks only about products that exist but have
                // nothing to show.
                const auto product = products ? products->GetByProductIdx(deal.ItemIdx) : SpecRow<ProductIAPData> {};
                if (product && (product->RewardIndex.empty() || product->RewardAmount.empty()))
                    check.Fail("ShopDailyDeal", i, "gem product {} grants nothing", deal.ItemIdx);
            } else
                check.Reward("ShopDailyDeal", i, deal.ItemIdx);
            // The price currency applies to gem shop rows as well as to the others, so it stands
            // after the branch; 0 passes as no requirement.
            check.Reward("ShopDailyDeal", i, deal.RequiredItem);
        }
    if (const auto pass = check.Table<SpecData_MagicPass>())
        CheckPass(check, "MagicPass", *pass);
}

/// Whether some hero uses the skill, as its basic attack or one of its skills, or some spell does.
bool IsHeroOrSpellSkill(Checker& check, int skillIndex)
{
    // Searches both tables row by row and returns at the first match. An absent table contributes
    // no match, so without heroes and spells the answer is false.
    if (const auto heroes = check.Table<SpecData_HeroDef>())
        for (const HeroDefData& hero : heroes->datas)
            if (hero.DefaultSkillIndex == skillIndex
                || std::ranges::find(hero.skillIndex, skillIndex) != hero.skillIndex.end())
                return true;
    if (const auto spells = check.Table<SpecData_Spell>())
        for (const SpellData& spell : spells->datas)
            if (spell.SkillIndex == skillIndex)
                return true;
    return false;
}

/// The idle tables raise on a row they need, so every such row must exist: the settings row, waves that validate,
/// each upgrade type from level 1 without a gap, both summon types and every spell grade's price.
void CheckIdle(Checker& check)
{
    // The idle speed used for the wave test further down. It stays 1 without a settings row and is
    // raised by the premium rate otherwise, so the settings have to be read before the waves.
    // `max` keeps it from falling below 1 when the rate itself is out of range.
    int speedRate = 1;
    if (const auto info = check.Table<SpecData_IdleInGameInfo>()) {
        if (info->datas.empty())
            check.problems.push_back("IdleInGameInfo.json: the idle mode needs its settings row");
        else {
            // Only the first row counts as the settings; further rows are not looked at.
            const IdleInGameInfoData& row = info->datas[0];
            // A retry delay of 0 is allowed, while the rates, time limits and the repair cost must
            // be at least 1.
            if (row.SkillAccelRate < 1 || row.NormalTimeLimit < 1 || row.BossTimeLimit < 1 || row.RetryDelay < 0
                || row.Premium_IdleSpeedRate < 1 || row.BlockRepairCost < 1)
                check.Fail("IdleInGameInfo", 0, "a rate, time limit or repair cost is out of range");
            CheckProduct(check, "IdleInGameInfo", 0, row.PassProductIdx);
            speedRate = std::max(speedRate, row.Premium_IdleSpeedRate);
        }
    }
    if (const auto waves = check.Table<SpecData_IdleWaveSpawn>()) {
        try {
            // Called for its validation alone and its result is dropped. It reports by throwing,
            // so one run shows only the first fault in the sheet.
            waves->GetWaveOrderedList();
        } catch (const IdleSheetError& error) {
            check.problems.push_back(fmt::format("IdleWaveSpawn.json: {}", error.what()));
        }
        // Idle speeds are whole multiples; the premium rate is the fastest.
        for (size_t i = 0; i < waves->datas.size(); ++i) {
            // Uses the idle rate in place of MaxGameSpeed, so Checker::Speed does not fit here.
            // With a premium rate of 3, a speed of 2 is tested as 6.
            if (waves->datas[i].EnemySpeed * static_cast<float>(speedRate) >= SpecDataRules::WaypointSpeedLimit)
                check.Fail("IdleWaveSpawn", i, "speed {} can step past a waypoint at idle speed {}",
                    waves->datas[i].EnemySpeed, speedRate);
            check.EnemySkills("IdleWaveSpawn", i, waves->datas[i].EnemySkill);
        }
    }
    if (const auto upgrades = check.Table<SpecData_IdleInGameUpgrade>()) {
        std::map<EInGameUpgradeType, std::set<int>> levels;
        for (size_t i = 0; i < upgrades->datas.size(); ++i) {
            levels[upgrades->datas[i].UpgradeType].insert(upgrades->datas[i].UpgradeLevel);
            check.Reward("IdleInGameUpgrade", i, upgrades->datas[i].RewardIdx);
        }
        // Counts through the numeric values of the enum from 1 to UpgradeSpellCount. A type added
        // after that value is not demanded until this bound is moved.
        for (int type = 1; type <= static_cast<int>(EInGameUpgradeType::UpgradeSpellCount); ++type) {
            const auto upgrade = static_cast<EInGameUpgradeType>(type);
            const std::string name(Engine::EnumText(upgrade));
            // Gapless accepts an empty set, so a type without any row has to be caught here.
            if (!levels.contains(upgrade))
                check.problems.push_back(fmt::format("IdleInGameUpgrade.json: no row of {}", name));
            else
                check.Gapless("IdleInGameUpgrade", name, levels[upgrade], 1);
        }
    }
    if (const auto chances = check.Table<SpecData_IdleSummonChance>())
        for (EIdleSummonType type : { EIdleSummonType::Normal, EIdleSummonType::Special })
            try {
                // Called only to see whether it throws. The try block stands inside the loop, so a
                // missing Normal row does not hide a missing Special one.
                chances->Get(type);
            } catch (const IdleSheetError& error) {
                check.problems.push_back(fmt::format("IdleSummonChance.json: {}", error.what()));
            }
    // Asks for each grade from value 1 up to Mythic, so the enum values between them must be
    // consecutive grades, and a grade after Mythic would need a new bound.
    if (const auto prices = check.Table<SpecData_IdleSpellSellPrice>())
        for (int grade = 1; grade <= static_cast<int>(ESpellGrade::Mythic); ++grade)
            try {
                prices->GetByGrade(static_cast<ESpellGrade>(grade));
            } catch (const IdleSheetError& error) {
                check.problems.push_back(fmt::format("IdleSpellSellPrice.json: {}", error.what()));
            }
    if (const auto cards = check.Table<SpecData_IdleCard>())
        for (size_t i = 0; i < cards->datas.size(); ++i) {
            const IdleCardData& card = cards->datas[i];
            // Only stat cards are held to the parameter count; skill cards follow the rule below.
            if (card.EffectType == EIdleCardEffectType::Stat
                && card.Value.size() != check.ParameterCount({ card.StatType }))
                check.Fail("IdleCard", i, "Value does not match the parameters of its stat");
            // A skill card names its skill first, then what it adds to the skill's values.
            if (card.EffectType == EIdleCardEffectType::SkillUpgrade
                && (card.Value.size() < 2 || !IsHeroOrSpellSkill(check, Engine::TruncateToInt(card.Value[0]))))
                check.Fail(
                    "IdleCard", i, "a skill card needs a hero's or a spell's skill in Value[0] and a value after it");
        }
}

/// An idle lookup that raises on a broken sheet, as a problem of the file.
template <typename F> void IdleLookup(Checker& check, std::string_view table, F&& lookup)
{
    // Turns the one exception type of the idle sheets into a message and lets others pass through.
    // A throw ends the rest of the lambda, so callers wrap each lookup separately when they want
    // one message per missing row. Problems added before the throw stay in the list.
    try {
        lookup();
    } catch (const IdleSheetError& error) {
        check.problems.push_back(fmt::format("{}.json: {}", table, error.what()));
    }
}

/// The idle growth, reward and shop tables: every row the idle services read must exist, and every reward too.
void CheckIdleGrowth(Checker& check)
{
    // The table is tested twice: row by row for values and rewards, then as a whole by running the
    // builder that turns it into draw entries.
    if (const auto gacha = check.Table<SpecData_IdleGacha>()) {
        if (gacha->datas.empty())
            check.problems.push_back("IdleGacha.json: Idle_Gacha 시트가 비어 있음");
        for (size_t i = 0; i < gacha->datas.size(); ++i) {
            if (gacha->datas[i].ItemValue < 1)
                check.Fail("IdleGacha", i, "Idle_Gacha Idx {}: ItemValue는 1 이상", gacha->datas[i].Idx);
            check.Reward("IdleGacha", i, gacha->datas[i].ItemIdx);
        }
        // The summon builds its table this way: each item a hero, spell or idle relic of its growth pool.
        std::map<EIdleGachaCategory, std::vector<int>> pools;
        // Catches std::logic_error, a wider type than IdleSheetError in the other idle checks. The
        // entries themselves are dropped, as only the success of the build matters.
        try {
            IdleGachaTable::BuildEntries(check.Store(), [&](EIdleGachaCategory category) -> const std::vector<int>& {
                // Each pool is collected once and then served from the map. The lambda returns a
                // reference into it, which std::map keeps valid when further categories are added,
                // so `pools` must not become a container that moves its elements.
                if (!pools.contains(category))
                    pools[category] = IdleGrowthPool::Collect(check.Store(), category);
                return pools[category];
            });
        } catch (const std::logic_error& error) {
            check.problems.push_back(fmt::format("IdleGacha.json: {}", error.what()));
        }
    }
    if (const auto costs = check.Table<SpecData_IdleGachaCost>())
        for (EIdleGachaDrawType type : { EIdleGachaDrawType::Normal, EIdleGachaDrawType::Special })
            IdleLookup(check, "IdleGachaCost", [&] {
                // The lookup inside IdleLookup reports a draw type without a row. As it gives no
                // position, the reward message below uses row 0 whichever row was found.
                const int currency = costs->Get(type)->CostItemIdx;
                check.Reward("IdleGachaCost", 0, currency);
                // The summon pays through the idle wallet, which refuses every other currency.
                if (currency < IdleWallet::POINT_IDX || currency > IdleWallet::GEM_IDX)
                    check.problems.push_back(
                        fmt::format("IdleGachaCost.json: the {} summon costs {}, not an idle currency",
                            Engine::EnumText(type), currency));
            });
    if (const auto upgrades = check.Table<SpecData_IdleUpgrade>()) {
        std::map<EIdleGachaCategory, std::set<int>> levels;
        for (const IdleUpgradeData& row : upgrades->datas)
            levels[row.UpgradeCategory].insert(row.Level);
        // Goes through a fixed list of categories and not through the map, so a category without
        // rows is looked up too.
        for (EIdleGachaCategory category :
            { EIdleGachaCategory::Hero, EIdleGachaCategory::Relic, EIdleGachaCategory::Spell })
            IdleLookup(check, "IdleUpgrade", [&] {
                // Must stay before the next line: `begin()` may only be read from a set that has
                // levels, and this call is the one that can leave the lambda first. The track may
                // start at any level, since its own lowest one is taken as the first: 2, 3, 5 is
                // reported for 4, not for 1.
                upgrades->GetMaxLevel(category);
                check.Gapless("IdleUpgrade", Engine::EnumText(category), levels[category], *levels[category].begin());
            });
    }
    if (const auto relics = check.Table<SpecData_IdleRelic>())
        for (size_t i = 0; i < relics->datas.size(); ++i)
            if (relics->datas[i].BaseValue.size() != check.ParameterCount({ relics->datas[i].StatType }))
                check.Fail("IdleRelic", i, "BaseValue does not match the parameters of its stat");
    if (const auto pass = check.Table<SpecData_IdlePass>())
        IdleLookup(check, "IdlePass", [&] {
            // Steps are compared in sorted order, so the row number in the reward messages below
            // is the place in that order and not the place in the file.
            const auto steps = pass->GetSortedDatas();
            for (size_t i = 0; i < steps.size(); ++i) {
                if (i > 0 && steps[i]->Wave <= steps[i - 1]->Wave)
                    check.problems.push_back(fmt::format(
                        "IdlePass.json: step {} needs no later wave than the one before", steps[i]->PassStep));
                for (int index :
                    { steps[i]->NormalRewardIndex, steps[i]->MiddleRewardIndex, steps[i]->PremiumRewardIndex })
                    check.Reward("IdlePass", i, index);
            }
        });
    // Fetched outside the next condition because the reward table is judged against the waves;
    // without either of the two the test is skipped.
    const auto waves = check.Table<SpecData_IdleWaveSpawn>();
    if (const auto rewards = check.Table<SpecData_IdleWaveReward>(); rewards && waves) {
        // One IdleLookup for each wave, so that each wave without a reward gets its own message
        // instead of the first one ending the loop.
        for (const IdleWaveSpawnData& wave : waves->datas)
            IdleLookup(check, "IdleWaveReward", [&] { rewards->GetDataByWave(wave.Wave); });
        for (size_t i = 0; i < rewards->datas.size(); ++i)
            for (int index : rewards->datas[i].RewardIdx)
                check.Reward("IdleWaveReward", i, index);
    }
    if (const auto reach = check.Table<SpecData_IdleWaveReachReward>())
        IdleLookup(check, "IdleWaveReachReward", [&] {
            // The sort itself may raise, so it runs inside the lookup. The sorted rows carry no
            // file position, and rewards are reported under row 0.
            for (const auto& row : reach->GetSortedDatas())
                check.Reward("IdleWaveReachReward", 0, row->RewardIdx);
        });
    if (const auto offline = check.Table<SpecData_IdleOfflineReward>()) {
        // Wave 1 is the lowest a player can have, so the lookup must already find a row there.
        IdleLookup(check, "IdleOfflineReward", [&] { offline->GetDataByWave(1); });
        for (size_t i = 0; i < offline->datas.size(); ++i)
            CheckRewardList(check, "IdleOfflineReward", i, offline->datas[i].RewardIdx, offline->datas[i].RewardAmount);
    }
    if (const auto patrol = check.Table<SpecData_IdlePatrolSetting>()) {
        // Tests for emptiness before reading `datas[0]`, the only row that is used.
        if (patrol->datas.empty())
            check.problems.push_back("IdlePatrolSetting.json: the patrol needs its settings row");
        else if (patrol->datas[0].QuickPatrol_Minutes < 1 || patrol->datas[0].GemPatrol_Cost < 1)
            check.Fail("IdlePatrolSetting", 0, "a quick patrol's minutes and a gem patrol's cost must be above 0");
    }
    if (const auto ranks = check.Table<SpecData_IdleRankReward>())
        for (size_t i = 0; i < ranks->datas.size(); ++i)
            CheckRewardList(check, "IdleRankReward", i, ranks->datas[i].RewardIdx, ranks->datas[i].RewardAmount);
    if (const auto shop = check.Table<SpecData_IdleShop>()) {
        // One premium row is enough, and its place in the table does not matter.
        const auto premium
            = shop->datas.First([](const IdleShopData& row) { return row.ShopCategory == EIdleShopCategory::Premium; });
        if (!premium)
            check.problems.push_back("IdleShop.json: Idle_Shop에 Premium 행이 없음 - 시트 확인 필요");
        for (size_t i = 0; i < shop->datas.size(); ++i) {
            const IdleShopData& row = shop->datas[i];
            // These two categories are bought through the store and need a product. For the others
            // the product number is not looked at.
            if (row.ShopCategory == EIdleShopCategory::Premium || row.ShopCategory == EIdleShopCategory::Currency)
                CheckProduct(check, "IdleShop", i, row.ProductIdx);
            CheckRewardList(check, "IdleShop", i, row.RewardIdx, row.RewardAmount);
            check.Reward("IdleShop", i, row.CostIdx);
            // The idle wallet spends only the idle point, coin and gem, and throws for any other currency.
            if (row.ShopCategory == EIdleShopCategory::Exchange
                && (row.CostIdx < 90037 || row.CostIdx > 90039 || row.CostAmount < 1 || row.PatrolMinutes < 1))
                check.Fail("IdleShop", i, "an exchange costs an idle currency (90037 to 90039) and pays minutes");
        }
    }
    if (const auto exchange = check.Table<SpecData_IdleExchangeShop>())
        for (size_t i = 0; i < exchange->datas.size(); ++i) {
            check.Reward("IdleExchangeShop", i, exchange->datas[i].ItemIdx);
            check.Reward("IdleExchangeShop", i, exchange->datas[i].RequiredItem);
        }
}

/// An exchange product: a price in a currency that exists, rewards paired with amounts, and a price below the
/// exchange screen's million.
void CheckExchangeProduct(Checker& check, std::string_view table, size_t row, const IExchangeShopData& product)
{
    // Shared by the three exchange shops, so a rule added here applies to the hub, the season shop
    // and the special event shop.
    CheckRewardList(check, table, row, product.RewardIndex, product.RewardAmount);
    check.Reward(table, row, product.CostCurrencyIdx);
    // Needed on its own: with two empty lists the lengths agree and there is no index to look up,
    // so the pair check passes.
    if (product.RewardIndex.empty())
        check.Fail(table, row, "an exchange product must give something");
    if (product.CostAmount < 1 || product.CostAmount >= 1000000)
        check.Fail(table, row, "price {} lies outside 1 to 999,999", product.CostAmount);
}

// Hub rows are first converted to the common product form, while the event rows already fit it.
// The hub also has rules for its index: with the stored key of type x 1,000,000 + idx, type 2 with
// idx 15 gives 2,000,015, but an idx of 1,000,000 would give 3,000,000, the key of type 3 with idx
// 0.
void CheckExchangeShops(Checker& check)
{
    if (const auto hub = check.Table<SpecData_ExchangeHub>())
        for (size_t i = 0; i < hub->datas.size(); ++i) {
            const ExchangeHubData& row = hub->datas[i];
            CheckExchangeProduct(check, "ExchangeHub", i, row.ToExchangeShopData());
            // Counts are stored under shop type x 1,000,000 + idx, and a row without a reset type has no period.
            if (row.idx < 0 || row.idx >= 1000000)
                check.Fail("ExchangeHub", i, "idx {} lies outside 0 to 999,999", row.idx);
            if (row.ResetType == EExchangeHubResetType::None)
                check.Fail("ExchangeHub", i, "a hub product needs a reset type");
        }
    if (const auto skin = check.Table<SpecData_EventSeasonSkinExchangeShop>())
        for (size_t i = 0; i < skin->datas.size(); ++i)
            CheckExchangeProduct(check, "EventSeasonSkinExchangeShop", i, skin->datas[i]);
    if (const auto special = check.Table<SpecData_SpecialEventExchangeShop>())
        for (size_t i = 0; i < special->datas.size(); ++i)
            CheckExchangeProduct(check, "SpecialEventExchangeShop", i, special->datas[i]);
}

/// The special event: seasons whose periods read and do not overlap, with currencies of their kind and the content
/// their groups name; missions that are defined and pay event points; attendance days and tower steps from 1 without
/// a gap; draws that can draw; boxes that hold a currency; passes whose steps rise.
void CheckSpecialEventSeasons(Checker& check)
{
    // Without a schedule no season can name any content, so nothing else is looked at.
    const auto schedule = check.Table<SpecData_SpecialEventSchedule>();
    if (!schedule)
        return;
    const auto currencies = check.Table<SpecData_CurrencyDef>();
    const auto missions = check.Table<SpecData_SpecialEventMission>();
    const auto track = check.Table<SpecData_SpecialEventMissionReward>();
    const auto attend = check.Table<SpecData_SpecialEventAttend>();
    const auto tower = check.Table<SpecData_SpecialEventGachaPumpkinTower>();
    const auto wheel = check.Table<SpecData_SpecialEventGachaRoulette>();
    const auto minigame = check.Table<SpecData_SpecialEventMinigamePumpkinBreakerSetting>();
    const auto products = check.Table<SpecData_ProductIAP>();
    // Whether a table has at least one row of the group. An absent table gives false, so a season
    // that names a group in it is reported.
    const auto hasGroup = [](const auto& table, int group) {
        return table
            && static_cast<bool>(table->datas.First([group](const auto& row) { return row.GroupIdx == group; }));
    };
    std::set<int> seasons;
    // Start and end come first in the pair, so a plain sort puts the seasons in order of time; the
    // season number is carried along for the message.
    std::vector<std::pair<std::pair<Engine::DateTime, Engine::DateTime>, int>> periods;
    for (size_t i = 0; i < schedule->datas.size(); ++i) {
        const SpecialEventScheduleData& season = schedule->datas[i];
        // A number below 1 is refused before it reaches the set, so it is not counted as listed.
        if (season.SeasonIdx < 1 || !seasons.insert(season.SeasonIdx).second)
            check.Fail("SpecialEventSchedule", i, "season {} is below 1 or listed twice", season.SeasonIdx);
        const auto period = season.TryGetPeriod();
        // Start and end must differ, and the start must come first. Periods that fail are left out
        // of the overlap test, where they would lead to misleading messages.
        if (!period || !(period->first < period->second))
            check.Fail("SpecialEventSchedule", i, "the period \"{}\" to \"{}\" does not read or is empty",
                season.StartDate, season.EndDate);
        else
            periods.emplace_back(*period, season.SeasonIdx);
        // A currency below 1 means the season has none, and any other needs a row. Without
        // CurrencyDef each currency in use is reported.
        for (const int currency : { season.GachaCurrencyIdx, season.ExchangeCurrencyIdx,
                 season.ExchangeCurrencyPremiumIdx, season.MinigameCurrencyIdx, season.MissionCurrencyIdx })
            if (currency >= 1 && (!currencies || !currencies->GetCurrencyData(currency)))
                check.Fail("SpecialEventSchedule", i, "currency {} has no row in CurrencyDef", currency);
        // The mission currency must also have the right type, because event missions are expected
        // to pay points of that type. The test is skipped without the currency table, as the loop
        // above has then reported the number already.
        if (season.MissionCurrencyIdx >= 1 && currencies
            && currencies->ConvertType(season.MissionCurrencyIdx) != ECurrencyType::SpecialEventMissionPoint)
            check.Fail("SpecialEventSchedule", i, "mission currency {} does not count as event points",
                season.MissionCurrencyIdx);
        CheckRewardList(check, "SpecialEventSchedule", i, season.FreeRewardIndex, season.FreeRewardAmount);
        if (season.MissionGroupIdx > 0 && !hasGroup(missions, season.MissionGroupIdx))
            check.Fail("SpecialEventSchedule", i, "mission group {} has no row", season.MissionGroupIdx);
        if (season.MissionRewardGroupIdx > 0 && !hasGroup(track, season.MissionRewardGroupIdx))
            check.Fail("SpecialEventSchedule", i, "score track group {} has no row", season.MissionRewardGroupIdx);
        if (season.AttendGroupIdx > 0 && !hasGroup(attend, season.AttendGroupIdx))
            check.Fail("SpecialEventSchedule", i, "attendance group {} has no row", season.AttendGroupIdx);
        // The column is a plain integer, so it is compared with the enum values as numbers. The
        // kind decides which table must hold the group; a kind other than these two is not
        // checked.
        const bool isTower = season.GachaType == static_cast<int>(ESpecialEventGachaType::StepTower);
        const bool isWheel = season.GachaType == static_cast<int>(ESpecialEventGachaType::Roulette);
        if ((isTower && !hasGroup(tower, season.GachaGroupIdx)) || (isWheel && !hasGroup(wheel, season.GachaGroupIdx)))
            check.Fail("SpecialEventSchedule", i, "gacha group {} has no row of its kind", season.GachaGroupIdx);
        // A type of 0 means no minigame. For any other type the group must exist even when it is
        // 0.
        if (season.MinigameType != 0 && !hasGroup(minigame, season.MinigameGroupIdx))
            check.Fail("SpecialEventSchedule", i, "minigame group {} has no settings row", season.MinigameGroupIdx);
        // The pass is named by its store identifier, a string, so it cannot go through
        // CheckProduct, which takes a number.
        if (!season.PassProductId.empty() && (!products || !products->datas.First([&](const ProductIAPData& p) {
                return p.ProductId == season.PassProductId;
            })))
            check.Fail("SpecialEventSchedule", i, "pass product \"{}\" has no row in ProductIAP", season.PassProductId);
    }
    std::ranges::sort(periods);
    // After the sort it is enough to compare neighbours: if a season reaches into any later one,
    // it also reaches into the next. A season may start at the very moment the one before it ends:
    // day 1 to 10 and day 10 to 20 pass, while a start on day 9 is reported.
    for (size_t i = 1; i < periods.size(); ++i)
        if (periods[i].first.first < periods[i - 1].first.second)
            check.problems.push_back(fmt::format("SpecialEventSchedule.json: season {} starts before season {} ends",
                periods[i].second, periods[i - 1].second));
}

/// Rows drawn over a group: rewards that exist and weights that can draw; `allPositive` refuses any weight below 1,
/// and a `maxRows` above 0 caps the rows of a group.
template <typename Table>
void CheckDrawRows(Checker& check, std::string_view name, const Table& table, bool allPositive, size_t maxRows)
{
    // For each group the sum of the weights and the number of rows. The sum has 64 bits so that
    // many large weights do not overflow it.
    std::map<int, std::pair<int64_t, size_t>> groups;
    for (size_t i = 0; i < table.datas.size(); ++i) {
        const auto& row = table.datas[i];
        check.Reward(name, i, row.RewardIndex);
        if (allPositive && row.Weight < 1)
            check.Fail(name, i, "weight {} must be above 0", row.Weight);
        // The first row of a group creates its entry with both numbers at 0.
        auto& group = groups[row.GroupIdx];
        group.first += row.Weight;
        ++group.second;
    }
    for (const auto& [group, totals] : groups) {
        // Single weights of 0 pass unless `allPositive` is set, but the group as a whole needs a
        // weight above 0 to be drawn from.
        if (totals.first < 1)
            check.problems.push_back(fmt::format("{}.json: nothing of group {} can be drawn", name, group));
        if (maxRows > 0 && totals.second > maxRows)
            check.problems.push_back(
                fmt::format("{}.json: group {} has {} rows, more than {}", name, group, totals.second, maxRows));
    }
}

// Checks the rows behind the seasons: missions, attendance, tower, jackpot boxes, wheel, minigame,
// packages and passes. Rows are taken whether or not a season names their group, so content
// prepared for later is tested too.
void CheckSpecialEventContent(Checker& check)
{
    if (const auto missions = check.Table<SpecData_SpecialEventMission>()) {
        const auto currencies = check.Table<SpecData_CurrencyDef>();
        for (size_t i = 0; i < missions->datas.size(); ++i) {
            const SpecialEventMissionData& row = missions->datas[i];
            CheckMission(check, "SpecialEventMission", i, row.MissionIdx);
            CheckRewardList(check, "SpecialEventMission", i, row.RewardIndex, row.RewardValue);
            if (row.Day < 1)
                check.Fail("SpecialEventMission", i, "day {} never counts", row.Day);
            // One reward of the point type is enough, and a mission may pay other things beside
            // it. Without CurrencyDef no reward can be recognised, so each mission is reported.
            const bool paysPoints = currencies && std::ranges::any_of(row.RewardIndex, [&](int index) {
                return currencies->ConvertType(index) == ECurrencyType::SpecialEventMissionPoint;
            });
            if (!paysPoints)
                check.Fail("SpecialEventMission", i, "a mission must pay event points");
        }
    }
    if (const auto track = check.Table<SpecData_SpecialEventMissionReward>())
        for (size_t i = 0; i < track->datas.size(); ++i)
            CheckRewardList(
                check, "SpecialEventMissionReward", i, track->datas[i].RewardIndex, track->datas[i].RewardAmount);
    if (const auto attend = check.Table<SpecData_SpecialEventAttend>()) {
        // Days are kept by group, so each calendar has to run from 1 on its own.
        std::map<int, std::set<int>> days;
        for (size_t i = 0; i < attend->datas.size(); ++i) {
            check.Reward("SpecialEventAttend", i, attend->datas[i].ItemIdx);
            days[attend->datas[i].GroupIdx].insert(attend->datas[i].Day);
        }
        for (const auto& [group, seen] : days)
            check.Gapless("SpecialEventAttend", fmt::format("calendar {}", group), seen, 1);
    }
    // Fetched before the tower because the tower's jackpot cells name boxes of this table, which
    // is itself checked further down.
    const auto boxes = check.Table<SpecData_SpecialEventGachaJackpotReward>();
    if (const auto tower = check.Table<SpecData_SpecialEventGachaPumpkinTower>()) {
        std::map<int, std::map<int, std::pair<int64_t, bool>>> steps; // group, step: weight, a step-up cell
        std::map<int, int> tops;
        // The highest step of each group is found in a loop of its own, because the next loop
        // compares rows with it and rows may come in any order.
        for (const auto& row : tower->datas)
            tops[row.GroupIdx] = std::max(tops[row.GroupIdx], row.StepIndex);
        for (size_t i = 0; i < tower->datas.size(); ++i) {
            const SpecialEventGachaPumpkinTowerData& row = tower->datas[i];
            check.Reward("SpecialEventGachaPumpkinTower", i, row.RewardIndex);
            auto& step = steps[row.GroupIdx][row.StepIndex];
            step.first += row.Weight;
            // A step-up cell with a weight of 0 could not be drawn, so it does not count as a way
            // up.
            step.second = step.second || (row.IsStepUp && row.Weight > 0);
            if (!row.IsMiniJackpot)
                continue;
            // For a mini jackpot cell the reward index is also the number of its box. The top step
            // must have none, and on other steps the box needs at least one row.
            if (row.StepIndex == tops[row.GroupIdx])
                check.Fail("SpecialEventGachaPumpkinTower", i, "the top step holds no jackpot box");
            if (!boxes || !boxes->datas.First([&](const auto& r) { return r.BoxIndex == row.RewardIndex; }))
                check.Fail("SpecialEventGachaPumpkinTower", i, "jackpot box {} has no row", row.RewardIndex);
        }
        for (const auto& [group, groupSteps] : steps) {
            std::set<int> seen;
            for (const auto& [index, step] : groupSteps) {
                seen.insert(index);
                if (step.first < 1)
                    check.problems.push_back(fmt::format(
                        "SpecialEventGachaPumpkinTower.json: nothing of group {} step {} can be drawn", group, index));
                // Each step below the top must offer a way up. In a tower of steps 1 to 3, steps 1
                // and 2 need a step-up cell with a weight, and step 3 does not.
                if (index < tops[group] && !step.second)
                    check.problems.push_back(fmt::format(
                        "SpecialEventGachaPumpkinTower.json: group {} step {} cannot move up", group, index));
            }
            check.Gapless("SpecialEventGachaPumpkinTower", fmt::format("tower {}", group), seen, 1);
        }
    }
    if (boxes) {
        const auto rewards = check.Table<SpecData_RewardDef>();
        // For each box the sum of its weights and whether one of its rows is a currency. Both are
        // known only after all rows, so they are judged in the loop below.
        std::map<int, std::pair<int64_t, bool>> totals; // weight, a currency
        for (size_t i = 0; i < boxes->datas.size(); ++i) {
            const SpecialEventGachaJackpotRewardData& row = boxes->datas[i];
            check.Reward("SpecialEventGachaJackpotReward", i, row.RewardIndex);
            auto& box = totals[row.BoxIndex];
            box.first += row.Weight;
            box.second
                = box.second || (rewards && rewards->GetRewardTypeByIndex(row.RewardIndex) == ERewardType::Currency);
        }
        // Two rules share one message: the weights must sum to at least 1, and at least one row
        // must be a currency.
        for (const auto& [box, total] : totals)
            if (total.first < 1 || !total.second)
                check.problems.push_back(fmt::format(
                    "SpecialEventGachaJackpotReward.json: box {} must hold a currency and draw something", box));
    }
    if (const auto pity = check.Table<SpecData_SpecialEventGachaPumpkinTowerPity>())
        for (size_t i = 0; i < pity->datas.size(); ++i)
            check.Reward("SpecialEventGachaPumpkinTowerPity", i, pity->datas[i].RewardIndex);
    // The wheel allows rows with a weight of 0 and sets no limit on the number of rows.
    if (const auto wheel = check.Table<SpecData_SpecialEventGachaRoulette>())
        CheckDrawRows(check, "SpecialEventGachaRoulette", *wheel, false, 0);
    // The minigame lays out at most 28 cells.
    if (const auto pool = check.Table<SpecData_SpecialEventMinigamePumpkinBreaker>())
        CheckDrawRows(check, "SpecialEventMinigamePumpkinBreaker", *pool, true, 28);
    if (const auto packages = check.Table<SpecData_SpecialEventPackage>())
        for (size_t i = 0; i < packages->datas.size(); ++i)
            CheckProduct(check, "SpecialEventPackage", i, packages->datas[i].ProductIdx);
    if (const auto pass = check.Table<SpecData_SpecialEventPass>()) {
        // Group numbers are collected first, so that each pass is sorted and judged once.
        std::set<int> groups;
        for (const auto& row : pass->datas)
            groups.insert(row.GroupIdx);
        std::vector<SpecRow<SpecialEventPassData>> sorted;
        for (const int group : groups) {
            pass->GetGroupSorted(group, sorted);
            std::set<int> steps;
            for (size_t i = 0; i < sorted.size(); ++i) {
                steps.insert(sorted[i]->PassStep);
                // Scores are compared within a group only; another pass may start low again. Equal
                // scores are refused, as in CheckPass.
                if (i > 0 && sorted[i]->Score <= sorted[i - 1]->Score)
                    check.problems.push_back(fmt::format("SpecialEventPass.json: group {} step {} needs no more "
                                                         "boxes than step {}",
                        group, sorted[i]->PassStep, sorted[i - 1]->PassStep));
            }
            check.Gapless("SpecialEventPass", fmt::format("pass {}", group), steps, 1);
        }
        // Rewards are tested in table order and outside the group loop, so that the row numbers in
        // the messages are those of the file.
        for (size_t i = 0; i < pass->datas.size(); ++i) {
            check.Reward("SpecialEventPass", i, pass->datas[i].NormalRewardIndex);
            check.Reward("SpecialEventPass", i, pass->datas[i].PremiumRewardIndex);
        }
    }
}

/// An event prize that is kept: items are shown but not stored, so they may only be sold as shop boxes.
void CheckKeptReward(Checker& check, std::string_view table, size_t row, int index, int amount)
{
    // Only the kind is tested here; whether the reward has a row is left to Reward, which the
    // callers run too.
    const auto rewards = check.Table<SpecData_RewardDef>();
    if (rewards && rewards->GetRewardTypeByIndex(index) == ERewardType::Item)
        check.Fail(table, row, "item {} would be shown and never stored", index);
    // Stricter than Reward, which lets 0 pass as no reward: a prize that is handed out needs a
    // real index and at least 1 of it.
    if (index < 1 || amount < 1)
        check.Fail(table, row, "a prize needs a reward and an amount above 0");
}

/// A season event currency: none (the default of its type), or a currency row of that type, else the season's
/// currency would not take its type's place.
void CheckSeasonCurrency(Checker& check, size_t row, int currencyIdx, ECurrencyType type)
{
    // Returns without a message, since leaving the currency out is a valid choice.
    if (currencyIdx < 1)
        return;
    const auto currencies = check.Table<SpecData_CurrencyDef>();
    const auto found = currencies ? currencies->GetCurrencyData(currencyIdx) : SpecRow<CurrencyDefData>();
    // A row that does not exist and a row of another type are equally useless for the season and
    // give the same message.
    if (!found || found->CurrencyType != type)
        check.Fail("EventSeasonSkinSchedule", row, "currency {} is no {} row of CurrencyDef", currencyIdx,
            Engine::EnumText(type));
}

/// The season-skin seasons: numbered from 1 and unique, periods that read and run forwards, a captain skin, a pool
/// that can be drawn, and groups that exist; prizes, milestones, missions and packages that can be paid out.
void CheckSeasonSkinEvent(Checker& check)
{
    // The tables are fetched once for two uses: first each season looks up its groups in them,
    // then their rows are walked on their own, including rows no season names.
    const auto seasons = check.Table<SpecData_EventSeasonSkinSchedule>();
    const auto gacha = check.Table<SpecData_EventSeasonSkinGacha>();
    const auto pity = check.Table<SpecData_EventSeasonSkinPity>();
    const auto missions = check.Table<SpecData_EventSeasonSkinMission>();
    const auto packages = check.Table<SpecData_EventSeasonSkinPackage>();
    const auto exchange = check.Table<SpecData_EventSeasonSkinExchangeShop>();
    if (seasons) {
        std::set<int> numbers;
        for (size_t i = 0; i < seasons->datas.size(); ++i) {
            const EventSeasonSkinScheduleData& season = seasons->datas[i];
            constexpr std::string_view table = "EventSeasonSkinSchedule";
            if (season.SeasonIdx < 1 || !numbers.insert(season.SeasonIdx).second)
                check.Fail(table, i, "season {} must be above 0 and unique", season.SeasonIdx);
            // Nothing can be compared when a date does not read, so that case is reported first.
            // An end equal to the start is refused as well. Seasons are not compared with each
            // other here.
            const auto period = season.TryGetPeriod();
            if (!period)
                check.Fail(table, i, "period {} to {} does not read", season.StartDate, season.EndDate);
            else if (period->second <= period->first)
                check.Fail(table, i, "the season ends before it starts");
            check.Reward(table, i, season.SkinIdx);
            const auto rewards = check.Table<SpecData_RewardDef>();
            // Reward accepts any kind that has a row and lets 0 pass, so the kind is tested
            // separately.
            if (!rewards || rewards->GetRewardTypeByIndex(season.SkinIdx) != ERewardType::CommanderSkin)
                check.Fail(table, i, "skin {} is no captain skin", season.SkinIdx);
            if (gacha && gacha->GetTotalWeight(season.GachaGroupIdx) <= 0)
                check.Fail(table, i, "gacha group {} has nothing to draw", season.GachaGroupIdx);
            // This list and the three below start empty and are filled only when their table
            // exists, so an absent table and an unknown group end in the same message.
            std::vector<SpecRow<EventSeasonSkinPityData>> milestones;
            if (pity)
                pity->GetGroupSorted(season.PityGroupIdx, milestones);
            if (milestones.empty())
                check.Fail(table, i, "pity group {} has no milestone", season.PityGroupIdx);
            std::vector<SpecRow<EventSeasonSkinMissionData>> dailies;
            if (missions)
                missions->GetGroup(season.MissionGroupIdx, dailies);
            if (dailies.empty())
                check.Fail(table, i, "mission group {} has no mission", season.MissionGroupIdx);
            std::vector<SpecRow<EventSeasonSkinExchangeShopData>> products;
            if (exchange)
                exchange->GetGroupSorted(season.ExchangeGroupIdx, products);
            if (products.empty())
                check.Fail(table, i, "exchange group {} sells nothing", season.ExchangeGroupIdx);
            std::vector<SpecRow<EventSeasonSkinPackageData>> sold;
            if (packages)
                packages->GetGroupSorted(season.PackageGroupIdx, sold);
            if (sold.empty())
                check.Fail(table, i, "package group {} sells nothing", season.PackageGroupIdx);
            CheckRewardList(check, table, i, season.FreeRewardIndex, season.FreeRewardAmount);
            // Goes over complete pairs only; a difference in length was reported by
            // CheckRewardList just above.
            for (size_t pair = 0; pair < std::min(season.FreeRewardIndex.size(), season.FreeRewardAmount.size());
                ++pair)
                CheckKeptReward(check, table, i, season.FreeRewardIndex[pair], season.FreeRewardAmount[pair]);
            CheckSeasonCurrency(check, i, season.TicketCurrencyIdx, ECurrencyType::SeasonSkinTicket);
            CheckSeasonCurrency(check, i, season.TokenCurrencyIdx, ECurrencyType::SeasonSkinToken);
            CheckSeasonCurrency(check, i, season.TokenPremiumCurrencyIdx, ECurrencyType::SeasonSkinTokenPremium);
            // An empty code means no colour of its own. The leading '#' is optional in the table
            // and added before parsing, so "FF8800" is tested as "#FF8800".
            if (!season.TitleColorCode.empty()
                && !Engine::Color::ParseHtml(
                    season.TitleColorCode.starts_with('#') ? season.TitleColorCode : "#" + season.TitleColorCode))
                check.Fail(table, i, "title colour {} is no HTML colour", season.TitleColorCode);
        }
    }
    if (gacha) {
        // Looks up the rewards and judges the group sums, with zero weights allowed; the loop
        // below adds what this event needs beyond that.
        CheckDrawRows(check, "EventSeasonSkinGacha", *gacha, false, 0);
        for (size_t i = 0; i < gacha->datas.size(); ++i) {
            const EventSeasonSkinGachaData& prize = gacha->datas[i];
            CheckKeptReward(check, "EventSeasonSkinGacha", i, prize.RewardIndex, prize.RewardAmount);
            // A weight of 0 only keeps a prize from being drawn. A negative one would lower the
            // group's sum, which could stay above 0 and hide it, so it is refused by row.
            if (prize.Weight < 0)
                check.Fail("EventSeasonSkinGacha", i, "weight {} is below 0", prize.Weight);
        }
    }
    if (pity)
        for (size_t i = 0; i < pity->datas.size(); ++i) {
            const EventSeasonSkinPityData& milestone = pity->datas[i];
            check.Reward("EventSeasonSkinPity", i, milestone.RewardIndex);
            CheckKeptReward(check, "EventSeasonSkinPity", i, milestone.RewardIndex, milestone.RewardAmount);
            if (milestone.DrawCount < 1)
                check.Fail("EventSeasonSkinPity", i, "a milestone of {} draws is never listed", milestone.DrawCount);
        }
    if (missions) {
        // `Idx` must be unique over the whole table, not just within a mission group.
        std::set<int> keys;
        for (size_t i = 0; i < missions->datas.size(); ++i) {
            const EventSeasonSkinMissionData& mission = missions->datas[i];
            if (!keys.insert(mission.Idx).second)
                check.Fail("EventSeasonSkinMission", i, "Idx {} is not unique", mission.Idx);
            CheckMission(check, "EventSeasonSkinMission", i, mission.MissionIdx);
            check.Reward("EventSeasonSkinMission", i, mission.RewardIndex);
            CheckKeptReward(check, "EventSeasonSkinMission", i, mission.RewardIndex, mission.RewardValue);
            if (mission.TargetValue < 1)
                check.Fail("EventSeasonSkinMission", i, "a target of {} is done before it starts", mission.TargetValue);
        }
    }
    if (packages)
        for (size_t i = 0; i < packages->datas.size(); ++i)
            CheckProduct(check, "EventSeasonSkinPackage", i, packages->datas[i].ProductIdx);
}

// Runs all topic checks over the loaded tables and returns what they found; an empty list means
// that no rule was broken. The files on disk are a separate matter for CheckFiles, which this does
// not call. A new topic check takes effect only once it is listed here.
std::vector<std::string> SpecDataRules::Check(SpecDataManager& store)
{
    Checker check(store);
    CheckHeroes(check);
    CheckLevels(check);
    CheckWaves(check);
    CheckRewards(check);
    CheckProfiles(check);
    CheckLobby(check);
    CheckShops(check);
    CheckIdle(check);
    CheckIdleGrowth(check);
    CheckExchangeShops(check);
    CheckSpecialEventSeasons(check);
    CheckSpecialEventContent(check);
    CheckSeasonSkinEvent(check);
    // The explicit move is needed: `problems` is a member of a local object, and returning it
    // plainly would copy the list.
    return std::move(check.problems);
}

} // namespace Morvane::Template

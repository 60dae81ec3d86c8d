/*
 * Sums the battle bonuses a player's possessions give, with one cache for each kind. The caches
 * are built lazily: a read calls EnsureCache, which joins the source's entries with the design
 * tables, and the totals then stand until Invalidate drops them. Relics, awakenings and daily
 * buffs turn percent values into ratios while building; skins and traits keep raw sums and scale
 * them in Get. Skill upgrades are kept apart by skill index and handed out unscaled, as pointers
 * into the cache that must not be kept past Invalidate.
 */
#include "game/battle/rules/stats/BonusCaches.h"

#include "game/battle/rules/stats/BonusSpecContext.h"
#include "game/player/hero/UserCommanderSkinModel.h"
#include "game/player/hero/UserHeroSkinModel.h"
#include "game/player/spell/UserRelicModel.h"
#include "game/player/spell/UserTraitModel.h"
#include "game/tables/hero/SpecData_Skill.h"
#include "game/tables/lobby/SpecData_DailyBuff.h"
#include "game/tables/skin/SpecData_CommanderSkin.h"
#include "game/tables/skin/SpecData_HeroSkin.h"
#include "game/tables/spell/SpecData_SpellAwakening.h"
#include "game/tables/stat/SpecData_Relic.h"
#include "game/tables/stat/SpecData_Trait.h"
#include "game/tables/stat/SpecData_TraitSlot.h"

#include <algorithm>

namespace Morvane::Template {

namespace {

// A stat nobody contributed to and a parameter outside its array both read as 0, so callers need
// not know an array's length.
float ReadParam(const StatArrayMap& stats, EStatType type, int paramIndex)
{
    const auto found = stats.find(type);
    if (found == stats.end() || paramIndex < 0 || paramIndex >= static_cast<int>(found->second.size()))
        return 0.0f;
    return found->second[size_t(paramIndex)];
}

// Lengthens with zeros and never shortens, so rows of different lengths can add to one stat: three
// values arriving after one keep the first sum and start the other two at 0.
std::vector<float>& Grown(std::vector<float>& values, size_t length)
{
    if (values.size() < length)
        values.resize(length, 0.0f);
    return values;
}

/// Adds one row's values to the stat's array, each percent parameter as a ratio.
void AddScaled(const BonusSpecContext& specs, StatArrayMap& stats, EStatType type, const std::vector<float>& values)
{
    std::vector<float>& target = Grown(stats[type], values.size());
    for (size_t p = 0; p < values.size(); ++p) {
        const float value = values[p];
        // The percent flag is asked for each parameter, as one stat can mix both kinds: 25 adds
        // 0.25 to a percent parameter and 25 to a flat one.
        target[p]
            += specs.IsPercentStat(type, static_cast<int>(p)) ? value * BonusSpecContext::PERCENT_TO_RATIO : value;
    }
}

// Null means no upgrade for that skill; otherwise the result points at the map's own array.
const std::vector<float>* FindSkill(const SkillUpgradeMap& map, int skillIndex)
{
    const auto found = map.find(skillIndex);
    return found == map.end() ? nullptr : &found->second;
}

// Lets a raise array be shorter than its start array: a missing raise counts as 0.
float At(const std::vector<float>& values, size_t index)
{
    return index < values.size() ? values[index] : 0.0f;
}

} // namespace

// Relics.

RelicBonusCache::RelicBonusCache(BonusSpecContext& specs, ISlotBonusSource& source)
    : _specs(specs)
    , _source(source)
{
}

void RelicBonusCache::EnsureCache()
{
    // Without the table or the list nothing is emplaced, so Get answers 0 and the next read tries
    // again. An empty list does build the cache.
    if (_stats || !_specs.Relic)
        return;
    const std::vector<UserRelicData>* relics = _source.GetRelicDataList();
    if (!relics)
        return;
    StatArrayMap& stats = _stats.emplace();
    for (const UserRelicData& relic : *relics) {
        // Also keeps level - 1 below from turning negative and subtracting raises.
        if (relic._level < 1)
            continue;
        const SpecRow<RelicData> row = _specs.Relic->GetByRelicIdx(relic._relicIdx);
        if (!row || row->StatType == EStatType::None || row->BaseValue.empty())
            continue;
        std::vector<float>& target = Grown(stats[row->StatType], row->BaseValue.size());
        for (size_t p = 0; p < row->BaseValue.size(); ++p) {
            // Base 10 with raise 2 at level 4 gives 10 + 2 × 3 = 16, which a percent parameter
            // stores as 0.16.
            float value = row->BaseValue[p] + At(row->RaiseValue, p) * static_cast<float>(relic._level - 1);
            if (_specs.IsPercentStat(row->StatType, static_cast<int>(p)))
                value *= BonusSpecContext::PERCENT_TO_RATIO;
            target[p] += value;
        }
    }
}

float RelicBonusCache::Get(EStatType type, int paramIndex)
{
    EnsureCache();
    return _stats ? ReadParam(*_stats, type, paramIndex) : 0.0f;
}

// Awakenings.

AwakeningBonusCache::AwakeningBonusCache(BonusSpecContext& specs, ISlotBonusSource& source)
    : _specs(specs)
    , _source(source)
{
}

void AwakeningBonusCache::EnsureCache()
{
    // An empty table is treated like a missing one: the cache stays unbuilt and a later read tries
    // again.
    if (_stats || !_specs.Awakening || _specs.Awakening->datas.size() == 0)
        return;
    StatArrayMap& stats = _stats.emplace();
    _skillUpgrades.clear();
    for (const SpellAwakeningData& row : _specs.Awakening->datas) {
        if (row.StatType == EStatType::None || row.Value.empty() || row.Level < 1)
            continue;
        // Rows add up rather than replace each other: at reached level 3 the rows of levels 1, 2
        // and 3 all count, and the row of level 4 does not.
        if (_source.GetAwakeningLevel(row.AwakeningType) < row.Level)
            continue;
        if (row.StatType == EStatType::SkillUpgrade) {
            // The first value is the skill index and the rest are its upgrades, so a row needs two
            // at least. Values 7, 5, 2 add 5 and 2 to parameters 0 and 1 of skill 7.
            if (row.Value.size() < 2)
                continue;
            std::vector<float>& target = Grown(_skillUpgrades[static_cast<int>(row.Value[0])], row.Value.size() - 1);
            for (size_t i = 1; i < row.Value.size(); ++i)
                target[i - 1] += row.Value[i];
            // Upgrades stay out of the stat map, so Get never reports them.
            continue;
        }
        AddScaled(_specs, stats, row.StatType, row.Value);
    }
}

float AwakeningBonusCache::Get(EStatType type, int paramIndex)
{
    EnsureCache();
    return _stats ? ReadParam(*_stats, type, paramIndex) : 0.0f;
}

const std::vector<float>* AwakeningBonusCache::GetSkillUpgradeParams(int skillIndex)
{
    EnsureCache();
    return FindSkill(_skillUpgrades, skillIndex);
}

// Daily buffs.

DailyBuffBonusCache::DailyBuffBonusCache(BonusSpecContext& specs, ISlotBonusSource& source)
    : _specs(specs)
    , _source(source)
{
}

void DailyBuffBonusCache::EnsureCache()
{
    if (_stats)
        return;
    // Emplaced before the early return, because Get dereferences _stats without a check.
    StatArrayMap& stats = _stats.emplace();
    const auto table = _specs.DailyBuff();
    const std::vector<int>* buffs = _source.GetDailyBuffIndexList();
    if (!table || !buffs)
        return;
    // An index listed twice adds its values twice.
    for (const int index : *buffs) {
        const SpecRow<DailyBuffData> row = table->GetData(index);
        if (!row || row->StatType == EStatType::None || row->Value.empty())
            continue;
        AddScaled(_specs, stats, row->StatType, row->Value);
    }
}

float DailyBuffBonusCache::Get(EStatType type, int paramIndex)
{
    EnsureCache();
    return ReadParam(*_stats, type, paramIndex);
}

// Captain skins.

CommanderSkinBonusCache::CommanderSkinBonusCache(BonusSpecContext& specs, ISlotBonusSource& source)
    : _specs(specs)
    , _source(source)
{
}

// Walks the flat start and raise arrays with one cursor, as the values of all the stats lie there
// one after another. A plain stat uses the first of its positions and skips the rest; a skill
// upgrade takes a skill index followed by that skill's parameters. Two plain stats with parameter
// counts 2 and 1 therefore read positions 0 and 2.
void CommanderSkinBonusCache::Accumulate(std::map<EStatType, float>& target, const std::vector<EStatType>& stats,
    const std::vector<float>& start, const std::vector<float>& raise, int level)
{
    // Level 1 gives the start values alone, and lower levels count as level 1.
    const float steps = static_cast<float>(std::max(0, level - 1));
    size_t cursor = 0;
    for (const EStatType stat : stats) {
        // An empty stat entry takes up no position in the value arrays.
        if (stat == EStatType::None)
            continue;
        if (stat == EStatType::SkillUpgrade) {
            if (cursor >= start.size() || !_specs.Skill) {
                ++cursor;
                continue;
            }
            const SpecRow<SkillData> skill = _specs.Skill->GetSkillData(static_cast<int>(start[cursor]));
            if (!skill || skill->Value.empty()) {
                ++cursor;
                continue;
            }
            // The skill's own row tells how many positions the upgrade covers. With the index at
            // position 4 and three parameters, the loop reads 5 to 7 and the cursor goes on at 8,
            // even if the start array ends sooner.
            const size_t count = skill->Value.size();
            std::vector<float>& upgrade = Grown(_skillUpgrades[static_cast<int>(start[cursor])], count);
            for (size_t i = 0; i < count && cursor + 1 + i < start.size(); ++i)
                upgrade[i] += start[cursor + 1 + i] + At(raise, cursor + 1 + i) * steps;
            cursor += count + 1;
            continue;
        }
        const int count = _specs.GetParamCount(stat);
        if (count > 0 && cursor < start.size())
            target[stat] += start[cursor] + At(raise, cursor) * steps;
        // Moves past the stat's whole block, though only its first value was used; otherwise the
        // next stat would read this one's second parameter.
        cursor += size_t(std::max(0, count));
    }
}

void CommanderSkinBonusCache::EnsureCache()
{
    if (_built || !_specs.CommanderSkin)
        return;
    const std::vector<UserCommanderSkinData>* skins = _source.GetCommanderSkinDataList();
    if (!skins)
        return;
    // Set only once both the table and the list are there, so earlier reads leave the cache open
    // for another try.
    _built = true;
    for (const UserCommanderSkinData& skin : *skins) {
        const SpecRow<CommanderSkinData> row = _specs.CommanderSkin->Get(skin._skinIdx);
        // A hidden skin gives nothing, even when it is equipped.
        if (!row || !row->IsShow)
            continue;
        Accumulate(_owned, row->OwnedStatType, row->OwnedStartValue, row->OwnedRaiseValue, skin._level);
        // An equipped skin counts twice over, with its owned and its equipped stats. Skill
        // upgrades from both go into the same map.
        if (skin._isEquipped)
            Accumulate(_equipped, row->EquipStatType, row->EquipStartValue, row->EquipRaiseValue, skin._level);
    }
}

float CommanderSkinBonusCache::Get(EStatType type)
{
    EnsureCache();
    const auto owned = _owned.find(type);
    const auto equipped = _equipped.find(type);
    const float value
        = (owned == _owned.end() ? 0.0f : owned->second) + (equipped == _equipped.end() ? 0.0f : equipped->second);
    if (value == 0.0f)
        return 0.0f;
    // Scaled once, after both sums are joined: owned 10 and equipped 5 give 0.15 for a percent
    // stat. Parameter 0 decides, being the one kept for each stat.
    return _specs.IsPercentStat(type, 0) ? value * BonusSpecContext::PERCENT_TO_RATIO : value;
}

const std::vector<float>* CommanderSkinBonusCache::GetSkillUpgradeParams(int skillIndex)
{
    EnsureCache();
    return FindSkill(_skillUpgrades, skillIndex);
}

// Replaces the contents of results with the owned sums alone, in stat order and without the
// percent ratio.
void CommanderSkinBonusCache::GetOwnedStats(std::vector<std::pair<EStatType, float>>& results)
{
    EnsureCache();
    results.clear();
    for (const auto& [stat, value] : _owned)
        results.emplace_back(stat, value);
}

// Hero skins.

HeroSkinBonusCache::HeroSkinBonusCache(BonusSpecContext& specs, ISlotBonusSource& source)
    : _specs(specs)
    , _source(source)
{
}

void HeroSkinBonusCache::EnsureCache()
{
    if (_heroes)
        return;
    // Emplaced before any early return, because both readers dereference _heroes without a check.
    auto& heroes = _heroes.emplace();
    const std::vector<UserHeroSkinData>* skins = _source.GetHeroSkinDataList();
    if (!_specs.HeroSkin || !skins)
        return;
    for (const UserHeroSkinData& skin : *skins) {
        const SpecRow<HeroSkinData> row = _specs.HeroSkin->Get(skin._skinIdx);
        if (!row)
            continue;
        // Skins of the same hero share this entry, so their stats add up.
        std::map<EStatType, float>& stats = heroes[row->HeroIdx];
        size_t cursor = 0;
        for (const EStatType stat : row->OwnedStatType) {
            if (stat == EStatType::None)
                continue;
            const int count = _specs.GetParamCount(stat);
            if (count > 0 && cursor < row->OwnedValue.size())
                stats[stat] += row->OwnedValue[cursor];
            // The cursor passes all of the stat's parameters, though only the first is summed.
            cursor += size_t(std::max(0, count));
        }
    }
}

float HeroSkinBonusCache::Get(EStatType type, int heroIdx)
{
    EnsureCache();
    // A hero form reads the skin bonuses stored under its base hero.
    const auto hero = _heroes->find(_specs.GetBaseHeroIdx(heroIdx));
    if (hero == _heroes->end())
        return 0.0f;
    const auto found = hero->second.find(type);
    if (found == hero->second.end() || found->second == 0.0f)
        return 0.0f;
    return _specs.IsPercentStat(type, 0) ? found->second * BonusSpecContext::PERCENT_TO_RATIO : found->second;
}

// Uses heroIdx as the key directly, with no step to the base hero, and returns raw sums; a hero
// without an entry leaves results empty.
void HeroSkinBonusCache::GetOwnedStats(int heroIdx, std::vector<std::pair<EStatType, float>>& results)
{
    EnsureCache();
    results.clear();
    const auto hero = _heroes->find(heroIdx);
    if (hero == _heroes->end())
        return;
    for (const auto& [stat, value] : hero->second)
        results.emplace_back(stat, value);
}

// Traits.

TraitBonusCache::TraitBonusCache(BonusSpecContext& specs, ISlotBonusSource& source)
    : _specs(specs)
    , _source(source)
{
}

// Whatever cannot be looked up counts as unlocked: no slot table, no row for the slot, or a hero
// level the source cannot tell. Otherwise an unlock level of 10 admits level 10 and refuses level
// 9.
bool TraitBonusCache::IsSlotUnlocked(int heroIdx, int slotIndex) const
{
    const auto slots = const_cast<BonusSpecContext&>(_specs).TraitSlot();
    if (!slots)
        return true;
    const SpecRow<TraitSlotData> row = slots->GetData(slotIndex);
    if (!row)
        return true;
    const std::optional<int> level = _source.TryGetHeroLevel(heroIdx);
    return !level || *level >= row->UnlockLevel;
}

void TraitBonusCache::EnsureCache()
{
    if (_heroes)
        return;
    auto& heroes = _heroes.emplace();
    _skillUpgrades.clear();
    const std::vector<UserTraitData>* traits = _source.GetTraitDataList();
    if (!_specs.Trait || !traits)
        return;
    for (const UserTraitData& entry : *traits) {
        if (!entry._hasTrait || !IsSlotUnlocked(entry._heroIdx, entry._slotIndex))
            continue;
        const SpecRow<TraitData> row = _specs.Trait->GetData(entry._traitIdx);
        const std::vector<float>* values = row ? SpecData_Trait::GetLevelValues(row, entry._slotLevel) : nullptr;
        if (!values || values->empty())
            continue;
        // An exclusive trait counts only on the hero its row names.
        if (row->Grade == ETraitGrade::Exclusive && row->ExclusiveHeroIndex != entry._heroIdx)
            continue;
        if (row->StatType == EStatType::SkillUpgrade) {
            if (row->ExclusiveSkillIndex < 1)
                continue;
            // Keyed by skill alone, so every trait that names the same skill adds to one array.
            std::vector<float>& target = Grown(_skillUpgrades[row->ExclusiveSkillIndex], values->size());
            for (size_t i = 0; i < values->size(); ++i)
                target[i] += (*values)[i];
            continue;
        }
        StatArrayMap& stats = heroes[entry._heroIdx];
        // The zeroed array is made only for a new stat; an existing one keeps its sums.
        auto [slot, isNew] = stats.try_emplace(row->StatType, values->size(), 0.0f);
        // The first values to reach a stat fix its length.
        for (size_t i = 0; i < slot->second.size() && i < values->size(); ++i)
            slot->second[i] += (*values)[i];
    }
}

float TraitBonusCache::Get(EStatType type, int heroIdx, int paramIndex)
{
    EnsureCache();
    // Repeated questions about one hero skip both the base lookup and the map search. The table
    // pointer is compared because another hero table may give another base hero. _lastHero points
    // into _heroes, so the flag has to fall whenever that map is dropped, or the pointer would
    // dangle.
    if (!_lastHeroKept || _lastHeroIdx != heroIdx || _lastHeroTable != _specs.Hero.get()) {
        const auto hero = _heroes->find(_specs.GetBaseHeroIdx(heroIdx));
        _lastHero = hero == _heroes->end() ? nullptr : &hero->second;
        _lastHeroIdx = heroIdx;
        _lastHeroTable = _specs.Hero.get();
        _lastHeroKept = true;
    }
    if (!_lastHero)
        return 0.0f;
    const float value = ReadParam(*_lastHero, type, paramIndex);
    if (value == 0.0f)
        return 0.0f;
    return _specs.IsPercentStat(type, paramIndex) ? value * BonusSpecContext::PERCENT_TO_RATIO : value;
}

const std::vector<float>* TraitBonusCache::GetSkillUpgradeParams(int skillIndex)
{
    EnsureCache();
    return FindSkill(_skillUpgrades, skillIndex);
}

} // namespace Morvane::Template

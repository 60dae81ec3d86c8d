/*
 * Walks from seed heroes through their skills to the heroes those skills lead to, and records what
 * each recognised skill offers. BuildAsync drives the walk and awaits ResolveInteractionAsync for
 * one skill at a time; that loads the skill's template, tests its component's class and hands the
 * row to the matching Build method. Those methods read the row's Value list, whose positions mean
 * something different for each skill class. A None entry is the common answer for anything
 * unusable and is not stored, so a lookup cannot tell an unsuitable skill from an unknown one.
 */
#include "game/battle/bots/BotInteractionSkillCache.h"

#include "engine/base/Rounding.h"
#include "engine/scene/Template.h"
#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/impl/FlameApotheosisSkill.h"
#include "game/battle/skills/impl/FlameUpgradeSkill.h"
#include "game/battle/skills/impl/HammerEnhanceSkill.h"
#include "game/battle/skills/impl/IronManTransformSkill.h"
#include "game/battle/skills/impl/OverclockSkill.h"
#include "game/battle/skills/impl/RandomSodaThrowSkill.h"
#include "game/battle/skills/impl/SpellSacrificeSkill.h"
#include "game/core/resource/IPrefabService.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/hero/SpecData_Skill.h"

#include <algorithm>
#include <deque>
#include <set>

namespace Morvane::Template {

namespace {

int IntOf(float value)
{
    return Engine::TruncateToInt<int32_t>(value);
}

// The shared starting point of the Build methods: certain success, one level, no target and no
// costs. Each method then sets only what differs for its kind.
BotInteractionEntry Entry(const SkillData& skill, EHeroInteractionType type)
{
    BotInteractionEntry entry;
    entry.Type = type;
    entry.SkillIndex = skill.SkillIndex;
    entry.SuccessChance = 1.0f;
    entry.MaxLevel = 1;
    return entry;
}

/// Marks the cache ready however the build ends.
struct ReadyOnExit {
    // A plain pointer, so the cache has to outlive the build that holds this guard.
    BotInteractionSkillCache* cache;
    ~ReadyOnExit() { cache->MarkReady(); }
};

} // namespace

bool BotInteractionSkillCache::TryGet(int skillIndex, BotInteractionEntry& entry) const
{
    const auto found = _entries.find(skillIndex);
    // The output is overwritten on a miss too, so a caller's earlier value does not survive a
    // failed lookup.
    entry = found == _entries.end() ? BotInteractionEntry::None() : found->second;
    return found != _entries.end();
}

Engine::Task<> BotInteractionSkillCache::BuildAsync(std::vector<int> seedHeroIndices,
    std::shared_ptr<SpecData_HeroDef> heroTable, std::shared_ptr<SpecData_Skill> skillTable,
    Engine::Ref<IPrefabService> prefabs)
{
    _isReady = false;
    _entries.clear();
    // Created after the reset and before the first exit, so that a build that stops early or
    // throws still ends as ready.
    const ReadyOnExit ready { this };
    if (!heroTable || !skillTable || !prefabs)
        co_return;
    std::deque<int> queue;
    std::set<int> visited;
    for (const int hero : seedHeroIndices)
        if (visited.insert(hero).second)
            queue.push_back(hero);
    // Kept apart from the visited heroes because several heroes may share a skill. An index goes
    // in before its template is loaded, so a skill that yields nothing is not loaded again.
    std::set<int> tried;
    while (!queue.empty()) {
        const int heroIndex = queue.front();
        queue.pop_front();
        const SpecRow<HeroDefData> hero = heroTable->GetHeroData(heroIndex);
        if (!hero || hero->skillIndex.empty())
            continue;
        // The copy belongs to the coroutine, so the loop does not lean on the row's own list
        // across the wait below.
        const std::vector<int> skills = hero->skillIndex;
        for (const int skillIndex : skills) {
            if (skillIndex < 1 || !tried.insert(skillIndex).second)
                continue;
            const SpecRow<SkillData> skill = skillTable->GetSkillData(skillIndex);
            if (!skill || skill->PrefabKey.empty())
                continue;
            const BotInteractionEntry entry = co_await ResolveInteractionAsync(skill, prefabs);
            if (entry.Type == EHeroInteractionType::None)
                continue;
            _entries.emplace(skillIndex, entry);
            // If hero 5 transforms into 9 and 9 back into 5, then 9 is queued once and 5 is
            // refused as visited, which ends the cycle.
            if (entry.TargetHeroIdx >= 1 && visited.insert(entry.TargetHeroIdx).second)
                queue.push_back(entry.TargetHeroIdx);
        }
    }
}

Engine::Task<BotInteractionEntry> BotInteractionSkillCache::ResolveInteractionAsync(
    SpecRow<SkillData> skill, Engine::Ref<IPrefabService> prefabs)
{
    if (!skill || !prefabs)
        co_return BotInteractionEntry::None();
    const std::shared_ptr<const Engine::Template> prefab = co_await prefabs->LoadAsync(skill->PrefabKey);
    if (!prefab)
        co_return BotInteractionEntry::None();
    // A skill component on the template's root wins over one further down.
    Engine::Ref<BaseSkill> component = prefab->GetComponent<BaseSkill>();
    if (!component)
        component = prefab->GetComponentInChildren<BaseSkill>();
    if (!component)
        co_return BotInteractionEntry::None();
    BaseSkill* base = component.Get();
    // The first matching class decides, so a class derived from another one tested here would have
    // to come before it.
    if (dynamic_cast<OverclockSkill*>(base))
        co_return BuildOverclock(*skill);
    if (dynamic_cast<IronManTransformSkill*>(base))
        co_return BuildIronMan(*skill);
    if (auto* hammer = dynamic_cast<HammerEnhanceSkill*>(base))
        co_return BuildHammerEnhance(*skill, hammer);
    if (dynamic_cast<FlameUpgradeSkill*>(base))
        co_return BuildFlameUpgrade(*skill);
    if (dynamic_cast<FlameApotheosisSkill*>(base))
        co_return BuildFlameApotheosis(*skill);
    if (dynamic_cast<SpellSacrificeSkill*>(base))
        co_return BuildSpellSacrifice(*skill);
    if (dynamic_cast<RandomSodaThrowSkill*>(base))
        co_return BuildSodaZoneChange(*skill);
    co_return BotInteractionEntry::None();
}

BotInteractionEntry BotInteractionSkillCache::BuildOverclock(const SkillData& skill)
{
    // Value[0] is the chance in percent and Value[2] the target hero: 35 and 12 give chance 0.35
    // and hero 12, while 150 percent is clamped to 1. Without a positive target there is no
    // interaction.
    if (skill.Value.size() < 3 || IntOf(skill.Value[2]) <= 0)
        return BotInteractionEntry::None();
    BotInteractionEntry entry = Entry(skill, EHeroInteractionType::Overclock);
    entry.TargetHeroIdx = IntOf(skill.Value[2]);
    entry.SuccessChance = std::clamp(skill.Value[0] / 100.0f, 0.0f, 1.0f);
    return entry;
}

BotInteractionEntry BotInteractionSkillCache::BuildIronMan(const SkillData& skill)
{
    // Value[0] is the magic stone cost and Value[1] the target hero, which must be positive.
    if (skill.Value.size() < 2 || IntOf(skill.Value[1]) <= 0)
        return BotInteractionEntry::None();
    BotInteractionEntry entry = Entry(skill, EHeroInteractionType::IronManTransform);
    entry.TargetHeroIdx = IntOf(skill.Value[1]);
    entry.MagicStoneCost = IntOf(skill.Value[0]);
    return entry;
}

BotInteractionEntry BotInteractionSkillCache::BuildHammerEnhance(
    const SkillData& skill, const HammerEnhanceSkill* component)
{
    BotInteractionEntry entry = Entry(skill, EHeroInteractionType::HammerEnhance);
    // The level cap comes from the template's component and not from the row, which is why this
    // method takes both.
    entry.MaxLevel = component ? component->MaxLevel() : 1;
    return entry;
}

BotInteractionEntry BotInteractionSkillCache::BuildFlameUpgrade(const SkillData& skill)
{
    // Value[1] is the highest level and Value[3] the cost, so four values are needed even though
    // two are read.
    if (skill.Value.size() < 4)
        return BotInteractionEntry::None();
    BotInteractionEntry entry = Entry(skill, EHeroInteractionType::FlameUpgrade);
    entry.MagicStoneCost = IntOf(skill.Value[3]);
    entry.MaxLevel = IntOf(skill.Value[1]);
    return entry;
}

BotInteractionEntry BotInteractionSkillCache::BuildFlameApotheosis(const SkillData& skill)
{
    return Entry(skill, EHeroInteractionType::MythicApotheosis);
}

BotInteractionEntry BotInteractionSkillCache::BuildSpellSacrifice(const SkillData& skill)
{
    // Value[0] names the spell to consume; without a positive index there would be nothing to
    // sacrifice.
    if (skill.Value.empty() || IntOf(skill.Value[0]) <= 0)
        return BotInteractionEntry::None();
    BotInteractionEntry entry = Entry(skill, EHeroInteractionType::SpellSacrifice);
    entry.MaxLevel = BotInteractionEntry::Unlimited;
    entry.MaterialSpellIndex = IntOf(skill.Value[0]);
    return entry;
}

BotInteractionEntry BotInteractionSkillCache::BuildSodaZoneChange(const SkillData& skill)
{
    // Value[0] is a cost here, so unlike the target and spell indices above it may be 0.
    if (skill.Value.empty())
        return BotInteractionEntry::None();
    BotInteractionEntry entry = Entry(skill, EHeroInteractionType::SodaZoneChange);
    entry.MagicStoneCost = IntOf(skill.Value[0]);
    entry.MaxLevel = BotInteractionEntry::Unlimited;
    return entry;
}

} // namespace Morvane::Template

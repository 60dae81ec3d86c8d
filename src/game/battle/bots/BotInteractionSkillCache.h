#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "game/tables/SpecRow.h"

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <vector>

namespace Morvane::Template {

class HammerEnhanceSkill;
class IPrefabService;
class SpecData_HeroDef;
class SpecData_Skill;
struct SkillData;

/// The active choices a hero skill can offer beside its hero.
enum class EHeroInteractionType : int32_t {
    None = 0,
    Overclock = 1,
    IronManTransform = 2,
    Reinforce = 10,
    HammerEnhance = 11,
    FlameUpgrade = 12,
    MythicApotheosis = 13,
    SpellSacrifice = 14,
    SodaZoneChange = 15,
};

/// One hero skill's interaction as a bot sees it.
struct BotInteractionEntry {
    static constexpr int Unlimited = std::numeric_limits<int>::max();

    EHeroInteractionType Type = EHeroInteractionType::None;
    int SkillIndex = 0;
    /// The hero a transform turns the hero into; 0 otherwise.
    int TargetHeroIdx = 0;
    /// 0..1; 1 for all but overclock.
    float SuccessChance = 0.0f;
    int MagicStoneCost = 0;
    int CoinCost = 0;
    /// Highest enhance or upgrade level; 1 for one-shot interactions, `Unlimited` for unlimited ones.
    int MaxLevel = 0;
    /// The spell consumed per use (spell sacrifice); 0 otherwise.
    int MaterialSpellIndex = 0;

    static constexpr BotInteractionEntry None() { return {}; }
};

/// The interactions of the heroes a bot may field, by skill index. Found once per match by loading each candidate
/// skill's template and recognising its skill class, since no table says which skill is which kind; until the build
/// ends lookups simply find fewer entries.
class BotInteractionSkillCache final : public Engine::Object {
public:
    bool TryGet(int skillIndex, BotInteractionEntry& entry) const;
    const std::map<int, BotInteractionEntry>& Entries() const { return _entries; }
    int EntryCount() const { return static_cast<int>(_entries.size()); }
    /// A build has ended, successfully or not.
    bool IsReady() const { return _isReady; }
    void MarkReady() { _isReady = true; }

    /// Breadth first from the seed heroes: each hero visited once, each skill index tried once, and the heroes a
    /// transform leads to are visited as well. Marks the cache ready however it ends.
    Engine::Task<> BuildAsync(std::vector<int> seedHeroIndices, std::shared_ptr<SpecData_HeroDef> heroTable,
        std::shared_ptr<SpecData_Skill> skillTable, Engine::Ref<IPrefabService> prefabs);
    /// The interaction offered by the skill of this row, recognised from its template's skill component.
    static Engine::Task<BotInteractionEntry> ResolveInteractionAsync(
        SpecRow<SkillData> skill, Engine::Ref<IPrefabService> prefabs);

    static BotInteractionEntry BuildOverclock(const SkillData& skill);
    static BotInteractionEntry BuildIronMan(const SkillData& skill);
    static BotInteractionEntry BuildHammerEnhance(const SkillData& skill, const HammerEnhanceSkill* component);
    static BotInteractionEntry BuildFlameUpgrade(const SkillData& skill);
    static BotInteractionEntry BuildFlameApotheosis(const SkillData& skill);
    static BotInteractionEntry BuildSpellSacrifice(const SkillData& skill);
    static BotInteractionEntry BuildSodaZoneChange(const SkillData& skill);

private:
    std::map<int, BotInteractionEntry> _entries;
    bool _isReady = false;
};

} // namespace Morvane::Template

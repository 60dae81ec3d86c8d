#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/scene/Component.h"
#include "game/battle/units/heroes/HeroSkinAppearanceResolver.h"
#include "game/tables/hero/SpecData_Skill.h"

#include <memory>
#include <optional>
#include <vector>

namespace Morvane::Template {

class AttackCountSkillBase;
class BaseSkill;
class CooldownSkillBase;
class IAttackOverrideSkill;
class IEnemy;
class ISequencedFireSkill;
class ISkillFireSyncSkill;
class ManaSkillBase;
class ProbabilitySkillBase;
class IUnit;
class ProjectileManager;
class SkillFactory;
class SpecData_HeroLevel;
class StatCalculator;
struct HeroDefData;
struct SkillContext;

/// The skills of one hero view: creates them at set-up (also after a rejoin), lets them react to each basic attack
/// of the hero, ultimates first, and to projectile hits that ask for it, and removes them. An ultimate that fires
/// blocks the later non-ultimate triggers of the same attack.
class HeroSkillHandler final : public Engine::Component {
public:
    FIELDS(HeroSkillHandler)

    /// The one skill created even while its level has not unlocked it.
    static constexpr int MoleTransformSkillIndex = 100072;

    void Initialize(Engine::Owned<SkillFactory> skillFactory, std::shared_ptr<const SpecData_Skill> specSkill,
        std::shared_ptr<const SpecData_HeroLevel> specHeroLevel, const HeroDefData& heroData,
        Engine::Ref<StatCalculator> statCalculator, Engine::Owned<ProjectileManager> projectileManager,
        int localPlayerIndex, int ownerHeroBaseIdx, int ownerHeroLevel, bool isRejoinRestore);
    /// The skill index whose animation the attack plays, or 0 when no skill took the attack.
    int OnBasicAttack(const Engine::Ref<IEnemy>& target);
    void TriggerProbabilitySkills(const Engine::Ref<IEnemy>& target);
    void RefreshAuthority();
    void RefreshGaugeRequirements();
    void SetUIVisible(bool visible);
    bool HasPendingResult() const;
    void Clear();

    bool IsRejoinRestore() const noexcept { return _isRejoinRestore; }
    bool IsInitialized() const noexcept { return _initialized; }
    const std::vector<Engine::Ref<BaseSkill>>& Skills() const noexcept { return _skills; }
    /// The first skill of type T, or none.
    template <typename T> Engine::Ref<T> GetSkill() const
    {
        for (const auto& skill : _skills)
            if (auto found = Engine::RefCast<T>(skill))
                return found;
        return {};
    }

protected:
    void OnDestroy() override { Clear(); }

private:
    /// A skill and what an attack asks of it, read from its class once, when it joins the list: a skill keeps its
    /// class, so the attacks, many a second, need not ask again. The pointers are into the skill, for while it lives.
    struct SkillEntry {
        Engine::Ref<BaseSkill> skill;
        bool passive = false;
        ManaSkillBase* mana = nullptr;
        CooldownSkillBase* cooldown = nullptr;
        AttackCountSkillBase* counted = nullptr;
        ProbabilitySkillBase* probability = nullptr;
        IAttackOverrideSkill* attackOverride = nullptr;
        ISequencedFireSkill* sequenced = nullptr;
        ISkillFireSyncSkill* fireSync = nullptr;
        bool animated = true;
    };
    static SkillEntry EntryOf(const Engine::Ref<BaseSkill>& skill);
    /// Makes `_entries` the list, and `_skills` follow it.
    void SetEntries(std::vector<SkillEntry> entries);

    Engine::Task<> CreateSkillsAsync(std::vector<int> skillIndexes, Engine::CancellationToken lifetime);
    Engine::Task<> CreateSkillAsync(int skillIndex, Engine::CancellationToken lifetime);
    SkillContext BuildContext(int skillIndex) const;
    void SortUltimateFirst();
    void NotifySkillFireSync(const Engine::Ref<IEnemy>& target);
    int OwnerSlot() const;

    Engine::Owned<SkillFactory> _skillFactory;
    std::shared_ptr<const SpecData_Skill> _specSkill;
    std::vector<SkillEntry> _entries; // the skills with their classes; every change of the list goes through here
    std::vector<Engine::Ref<BaseSkill>> _skills; // the same skills in the same order
    bool _initialized = false;
    int _defaultSkillIndex = 0;
    std::shared_ptr<const SpecData_HeroLevel> _specHeroLevel;
    int _ownerHeroBaseIdx = -1;
    HeroSkinAppearanceResolver _skinAppearance; // the skin's own templates and projectiles of skills
    int _ownerHeroLevel = 0;
    bool _isRejoinRestore = false;
    std::optional<Engine::CancellationSource> _lifetimeCts;
    Engine::Ref<StatCalculator> _statCalculator;
    Engine::Owned<ProjectileManager> _projectileManager;
    int _localPlayerIndex = -1;
    bool _isLocalOwner = false;
};

} // namespace Morvane::Template

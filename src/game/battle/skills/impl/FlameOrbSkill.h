#pragma once

#include "engine/base/Task.h"
#include "game/battle/skills/families/IdleSkillStateStore.h"
#include "game/battle/skills/families/PassiveSkillBase.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace Morvane::Template {

class IFlameOrbInitializable;
class ProjectileController;

/// A ring of flame orbs circling the hero. Other skills of the hero decide its size: sacrifice stacks give extra base
/// orbs, won rolls give probability orbs, both permanent; transient orbs with a life time come on request. The
/// authority sets the ring's size and tells the other clients, which only rebuild to the size they are told.
/// Value 0: orb damage in percent of the final attack.
class FlameOrbSkill final : public PassiveSkillBase {
public:
    FIELDS(FlameOrbSkill, _triggerProbabilityOnHit)

    static constexpr int32_t ActionSetBaseCount = 0;
    static constexpr int32_t ActionAddBonus = 1;
    static constexpr int32_t BonusDurationCentisecondScale = 100;
    static constexpr int32_t NoPendingBaseOrbTarget = -1;
    /// The largest ring a peer may ask for; a peer's size is clamped to 0 to this.
    static constexpr int32_t MaxRingSize = 64;

    bool RequiresTarget() const override { return false; }

    void SetExtraBaseOrbCount(int extraCount);
    void AddProbabilityOrb(int delta, int maxCount);
    Engine::Task<> RequestSpawnTransientOrbsAsync(int count, float duration);

    int ExtraBaseOrbCount() const noexcept { return _extraBaseOrbCount; }
    int ProbabilityOrbCount() const noexcept { return _probabilityOrbCount; }
    int CountBaseOrbs() const;

    static int32_t EncodeBonusPayload(int count, float duration);
    /// (count, duration in seconds)
    static std::pair<int, float> DecodeBonusPayload(int32_t payload);

protected:
    void OnPassiveActivate() override;
    void OnPassiveDeactivate() override;
    void OnEquip(const Engine::Ref<IUnit>& owner) override;
    void OnUnequip(const Engine::Ref<IUnit>& owner) override;
    void HandleRemoteInteraction(const EventSkillInteractionEvent& interaction) override;

private:
    struct OrbEntry {
        Engine::Ref<ProjectileController> Ctrl;
        bool IsBase = false;
        Engine::Ref<IFlameOrbInitializable> Initializable;
    };

    Engine::Task<> RefreshBaseOrbsAsync();
    Engine::Task<> RefreshBaseOrbsToTargetAsync(int target);
    Engine::Task<bool> SpawnOrbInternalAsync(float lifeTime, bool isBase);
    Engine::Task<> SpawnBonusOrbsLocalAsync(int count, float duration);
    void RebalancePhaseAngles();
    void HandleOrbCompleted(const Engine::Ref<ProjectileController>& orb);
    void RemoveLastBaseOrb();
    void ClearAllOrbs();

    bool _triggerProbabilityOnHit = false;
    float _damageRate = 0.0f;
    std::vector<OrbEntry> _orbs;
    // Survive pooling on purpose: counts are set again by the feeding skills after every activation.
    int _extraBaseOrbCount = 0;
    int _probabilityOrbCount = 0;
    std::optional<IdleSkillStateStore> _stateStore;
    bool _isRefreshingBaseOrbs = false;
    int _pendingBaseOrbTarget = NoPendingBaseOrbTarget;
};

} // namespace Morvane::Template

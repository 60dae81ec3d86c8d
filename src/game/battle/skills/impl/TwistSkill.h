#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Task.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/ProbabilitySkillBase.h"
#include "game/battle/skills/families/RowProjectileSkill.h"
#include "game/battle/units/common/DebuffInfo.h"
#include "game/core/effects/EEffectType.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Morvane::Template {

class EffectEventChannel;
class IEffect;

/// By chance at a basic attack, the hero spins inside a soda burst that follows it, hitting and chilling what it
/// touches each second. Every client casts its own burst from the one command; only the authority's hits. Values:
/// 0 chance in percent, 1 burst seconds, 2 damage rate in percent, 3 chill value.
class TwistSkill final : public RowProjectileSkill<ProbabilitySkillBase>, public IDebuffSkill {
public:
    FIELDS(TwistSkill, _castDelay, _burstEffectType)

    static constexpr float BurstTickInterval = 1.0f; // seconds of game time
    static constexpr float IceDebuffDuration = 1.0f;
    static constexpr int32_t ActionTwistCast = 102;

    DebuffInfo GetDebuffInfo() const override { return _iceDebuffInfo; }

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    float TriggerChance() const override { return GetSkillLevelValue(0) / 100.0f; }
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override;
    void HandleRemoteInteraction(const EventSkillInteractionEvent& interaction) override;
    void OnLateUpdate() override;

private:
    void Cast();
    Engine::Task<> CastAfterAsync(float delay, Engine::CancellationToken token);
    void Burst();
    void AddFollowEffect(Engine::Ref<IEffect> effect);
    Engine::Task<> ExpireAsync(Engine::Ref<IEffect> effect, float seconds, Engine::CancellationToken token);
    void FinishEffects();

    float _castDelay = 0.0f; // seconds of game time
    EEffectType _burstEffectType = EEffectType::Effect_Skill_SparklingBear_Twist;

    DebuffInfo _iceDebuffInfo;
    std::shared_ptr<const std::vector<float>> _burstValues;
    std::vector<Engine::Ref<IEffect>> _followEffects;
    Engine::Ref<EffectEventChannel> _effectEventChannel;
    std::optional<Engine::CancellationSource> _cts;
};

} // namespace Morvane::Template

#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Task.h"
#include "game/battle/skills/impl/ChanceStrikeSkillBase.h"
#include "game/core/effects/EEffectType.h"

#include <optional>

namespace Morvane::Template {

/// By chance at a basic attack, a dark strike falls on the target 0.3 s of game time later, with the attack of that
/// moment, and shows a bolt on the target and a swing on the hero.
class PowerStrikeSkill final : public ChanceStrikeSkillBase {
public:
    FIELDS(PowerStrikeSkill, _targetEffectType, _ownerEffectType)

    static constexpr int StrikeDelayMilliseconds = 300;

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override;

private:
    Engine::Task<> StrikeAsync(Engine::Ref<IEnemy> target, Engine::CancellationToken token);

    EEffectType _targetEffectType = EEffectType::Effect_Skill_DarkChoco_Lightening;
    EEffectType _ownerEffectType = EEffectType::Effect_Skill_DarkChoco_PowerStrike;
    std::optional<Engine::CancellationSource> _cts;
};

} // namespace Morvane::Template

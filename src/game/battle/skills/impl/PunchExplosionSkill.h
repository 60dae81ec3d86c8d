#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Task.h"
#include "game/battle/skills/SkillEffect.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/CooldownSkillBase.h"
#include "game/battle/skills/families/RowProjectileSkill.h"
#include "game/battle/units/common/IUnit.h"
#include "game/core/effects/EEffectType.h"

#include <optional>

namespace Morvane::Template {

class UnitBuffHandler;

/// When the cooldown has run out, a punch explodes at the hero's fist and the hero's attack rises for a while; a new
/// punch restarts both. Values: 0 damage rate in percent, 1 buff seconds, 2 attack buff in percent.
class PunchExplosionSkill final : public RowProjectileSkill<CooldownSkillBase>, public IBuffSkill, public IUnit {
public:
    FIELDS(PunchExplosionSkill, _fireDelay, _buffEffectType)

    BuffInfo GetBuffInfo() const override;
    Engine::Ref<Engine::Node> GetTransform() const override { return NodeRef(); }
    Engine::Ref<Engine::Node> GetFirePoint() const override { return NodeRef(); }

protected:
    void OnCooldownActivate() override;
    void OnCooldownDeactivate() override;
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override;

private:
    Engine::Task<> ExplodeAsync(Engine::Ref<IEnemy> target, Engine::CancellationToken token);
    Engine::Task<> ExpireBuffAsync(Engine::CancellationToken token);
    void EndBuff();

    float _fireDelay = 0.0f; // seconds of game time
    EEffectType _buffEffectType = EEffectType::None;

    float _damageRate = 0.0f;
    float _buffSeconds = 0.0f;
    float _attackBuffRate = 0.0f;
    Engine::Ref<UnitBuffHandler> _buffHandler;
    std::optional<Engine::CancellationSource> _explosionCts;
    std::optional<Engine::CancellationSource> _expiryCts;
    SkillEffect _buffEffect;
};

} // namespace Morvane::Template

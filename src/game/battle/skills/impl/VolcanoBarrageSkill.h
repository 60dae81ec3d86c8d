#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Task.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/CooldownSkillBase.h"

#include <optional>

namespace Morvane::Template {

/// When its cooldown is up, a barrage of shots at the target, turning to the nearest enemy whenever the target is
/// gone. Values: 0 shot count (rounded half to even, at least 1), 1 damage rate in percent.
class VolcanoBarrageSkill final : public CooldownSkillBase, public IProjectileSkill {
public:
    FIELDS(VolcanoBarrageSkill, _fireDelay, _shotInterval)

    std::string ProjectileKey() const override { return GetSkillData().ProjectileKey; }
    int ProjectileCount() const override;

protected:
    void OnCooldownActivate() override;
    void OnCooldownDeactivate() override;
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override;

private:
    Engine::Task<> FireBarrageAsync(Engine::Ref<IEnemy> target, Engine::CancellationToken token);
    Engine::Ref<IEnemy> ResolveTarget(const Engine::Ref<IEnemy>& current) const;

    float _fireDelay = 0.2f;
    float _shotInterval = 0.12f;
    std::optional<Engine::CancellationSource> _cts;
};

} // namespace Morvane::Template

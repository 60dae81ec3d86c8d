#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Task.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/CooldownSkillBase.h"

#include <glm/vec3.hpp>
#include <optional>

namespace Morvane::Template {

/// When its cooldown is ready, the ghost charges and then sprays cards onto random points around where the attacked
/// enemy stands. Values: 0 damage per card in percent of attack, 1 cards.
class ScatterShotSkill final : public CooldownSkillBase, public IProjectileSkill, public IAreaSkill {
public:
    FIELDS(ScatterShotSkill, _chargeDelay, _bulletInterval, _areaRadius)

    std::string ProjectileKey() const override { return GetSkillData().ProjectileKey; }
    int ProjectileCount() const override { return _bulletCount; }
    float AreaRadius() const override { return _areaRadius; }

protected:
    void OnCooldownActivate() override;
    void OnCooldownDeactivate() override;
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override;

private:
    Engine::Task<> SprayAsync(glm::vec3 spot, int64_t damage, Engine::CancellationToken token);

    float _chargeDelay = 0.5f; // seconds of game time
    float _bulletInterval = 0.1f; // seconds of game time
    float _areaRadius = 1.5f; // world units
    float _damageRate = 0.0f;
    int _bulletCount = 0;
    std::optional<Engine::CancellationSource> _cts;
};

} // namespace Morvane::Template

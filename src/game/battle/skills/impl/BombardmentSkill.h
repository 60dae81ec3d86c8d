#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Task.h"
#include "game/battle/skills/SkillEffect.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/CooldownSkillBase.h"
#include "game/battle/skills/families/RowProjectileSkill.h"

#include <glm/vec3.hpp>
#include <memory>
#include <optional>

namespace Morvane::Template {

class ISoundService;

/// The admiral calls in a bombing on where the attacked enemy stands: after a short wait a marker shows on the spot
/// and bombs fall at random points around it at a fixed pace for a while. Values: 0 damage per bomb in percent of
/// attack, 1 seconds of the strike, 2 seconds between bombs (at least 0.01).
class BombardmentSkill final : public RowProjectileSkill<CooldownSkillBase> {
public:
    FIELDS(BombardmentSkill, _scatterRadius, _castDelay, _bombardEffectType)

    /// floor(seconds ÷ interval) + 1 bombs, at least one.
    static int BombCount(float seconds, float interval);

protected:
    void OnCooldownActivate() override;
    void OnCooldownDeactivate() override;
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override;

private:
    Engine::Task<> BombardRoutineAsync(glm::vec3 spot, Engine::CancellationToken token);
    /// The strike's marker shows on the spot after the cast delay and goes when the strike ends, even before it
    /// has spawned.
    Engine::Task<> DropBombsAsync(glm::vec3 spot, std::shared_ptr<SkillEffect> marker, Engine::CancellationToken token);
    void SpawnBombAt(glm::vec3 spot, int64_t damage);

    float _scatterRadius = 2.0f; // world units
    float _castDelay = 0.0f; // seconds of game time
    EEffectType _bombardEffectType = EEffectType::None;

    float _damageRate = 0.0f;
    Engine::Ref<ISoundService> _soundService;
    std::optional<Engine::CancellationSource> _cts;
};

} // namespace Morvane::Template

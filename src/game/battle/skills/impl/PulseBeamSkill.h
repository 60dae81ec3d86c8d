#pragma once

#include "engine/base/Task.h"
#include "game/battle/skills/impl/ProbabilityShotSkillBase.h"

#include <glm/vec3.hpp>

namespace Morvane::Template {

/// On a lucky attack, a short train of pulses from where the hero stood at the attacked enemy. Values: 0 chance in
/// percent, 1 pulses (below 2: one), 2 damage per pulse in percent.
class PulseBeamSkill final : public ProbabilityShotSkillBase {
public:
    FIELDS(PulseBeamSkill, _initialDelay, _shotInterval)

    int ProjectileCount() const override;

protected:
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override;

private:
    void FireFrom(const Engine::Ref<IEnemy>& target, glm::vec3 spawn) const;
    Engine::Task<> FireTrainAsync(Engine::Ref<IEnemy> target, glm::vec3 spawn, Engine::CancellationToken token);

    float _initialDelay = 0.1f; // seconds of game time
    float _shotInterval = 0.08f; // seconds of game time
};

} // namespace Morvane::Template

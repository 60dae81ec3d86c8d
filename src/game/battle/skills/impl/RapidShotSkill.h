#pragma once

#include "engine/base/Task.h"
#include "game/battle/skills/impl/ProbabilityShotSkillBase.h"

namespace Morvane::Template {

/// On a lucky attack, a few quick shots worth the hero's basic attack each, queued behind the other sequenced skills
/// of the same attack; it stops when its target falls. Value 0: chance in percent.
class RapidShotSkill final : public ProbabilityShotSkillBase, public ISequencedFireSkill {
public:
    FIELDS(RapidShotSkill, _shotCount, _fireDelay, _shotInterval)

    int ProjectileCount() const override { return _shotCount; }
    float FireDuration() const override;
    void SetFireStartDelay(float delay) override { _startDelay = delay; }

protected:
    void OnShotActivate() override { _startDelay = 0.0f; }
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override;

private:
    Engine::Task<> FireShotsAsync(Engine::Ref<IEnemy> target, Engine::CancellationToken token);

    int32_t _shotCount = 3;
    float _fireDelay = 0.1f; // seconds of game time
    float _shotInterval = 0.12f; // seconds of game time
    float _startDelay = 0.0f;
};

} // namespace Morvane::Template

#pragma once

#include "engine/base/Task.h"
#include "game/battle/skills/impl/ProbabilityShotSkillBase.h"

namespace Morvane::Template {

/// On a lucky attack, a charged cactus spine that pierces through enemies. Values: 0 chance in percent, 1 damage in
/// percent.
class CactusShotSkill final : public ProbabilityShotSkillBase, public IPiercingSkill {
public:
    FIELDS(CactusShotSkill, _chargeDelay)

    int MaxPierceCount() const override { return -1; }

protected:
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override;

private:
    Engine::Task<> FireAfterChargeAsync(Engine::Ref<IEnemy> target, int64_t damage, Engine::CancellationToken token);

    float _chargeDelay = 0.5f; // seconds of game time
};

} // namespace Morvane::Template

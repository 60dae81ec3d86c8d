#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Task.h"
#include "game/battle/skills/families/CooldownSkillBase.h"

#include <optional>

namespace Morvane::Template {

class EffectEventChannel;
class ISoundService;

/// Each time its cooldown is ready, the mole mines a random number of magic stones for its owner, sometimes with a
/// bonus, handed over a moment later. Values: 0 least stones, 1 most stones, 2 bonus chance in percent, 3 bonus stones.
class BurrowSkill final : public CooldownSkillBase {
public:
    FIELDS(BurrowSkill, _grantDelaySeconds)

    bool RequiresTarget() const override { return false; }

protected:
    void OnCooldownActivate() override;
    void OnCooldownDeactivate() override;
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override;

private:
    Engine::Task<> GrantAfterDelay(int amount, Engine::CancellationToken token);
    void Grant(int amount);

    float _grantDelaySeconds = 1.0f; // seconds of game time
    int _minMagicStone = 0;
    int _maxMagicStone = 0;
    float _bonusChance = 0.0f;
    int _bonusAmount = 0;
    Engine::Ref<EffectEventChannel> _effectEventChannel;
    Engine::Ref<ISoundService> _soundService;
    std::optional<Engine::CancellationSource> _cts;
};

} // namespace Morvane::Template

#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Task.h"
#include "game/battle/skills/impl/ChanceStrikeSkillBase.h"

#include <optional>

namespace Morvane::Template {

/// By chance at a basic attack, the hero slams the ground a moment later, and by a second chance once more. Values:
/// 0 chance in percent, 1 damage rate in percent, 2 second-slam chance in percent.
class GroundSlamPunchSkill final : public ChanceStrikeSkillBase {
public:
    FIELDS(GroundSlamPunchSkill, _spawnDelay, _extraSpawnInterval)

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override;

private:
    Engine::Task<> SlamAsync(float delay, Engine::CancellationToken token);

    float _spawnDelay = 0.3f; // seconds of game time
    float _extraSpawnInterval = 0.25f; // seconds after the first slam
    float _secondSlamChance = 0.0f;
    std::optional<Engine::CancellationSource> _cts;
};

} // namespace Morvane::Template

#pragma once

#include "engine/base/Task.h"
#include "game/battle/skills/impl/ProbabilityShotSkillBase.h"
#include "game/core/sound/ESoundType.h"

namespace Morvane::Template {

class ISoundService;

/// On a lucky attack, a cast sound and, after an optional wait, a laser blade at the attacked enemy. Values:
/// 0 chance in percent (read again on each roll), 1 damage in percent.
class LaserBladeSkill final : public ProbabilityShotSkillBase {
public:
    FIELDS(LaserBladeSkill, _spawnDelay, _castSoundType)

protected:
    float TriggerChance() const override { return GetSkillLevelValue(0) / 100.0f; }
    void OnShotActivate() override;
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override;

private:
    float _spawnDelay = 0.0f; // seconds of game time
    ESoundType _castSoundType = ESoundType::None;
    Engine::Ref<ISoundService> _soundService;
};

} // namespace Morvane::Template

#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Task.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/ProbabilitySkillBase.h"
#include "game/battle/skills/families/RowProjectileSkill.h"

#include <glm/vec3.hpp>
#include <optional>

namespace Morvane::Template {

/// On a lucky attack, the fox swings its tail toward where the enemy stood, hitting what is there; the swing is not
/// re-aimed. Values: 0 chance in percent, 1 damage in percent of attack.
class TailSwingSkill final : public RowProjectileSkill<ProbabilitySkillBase> {
public:
    FIELDS(TailSwingSkill, _swingDelay)

protected:
    float TriggerChance() const override { return GetSkillLevelValue(0) / 100.0f; }
    void OnActivate() override;
    void OnDeactivate() override;
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override;

private:
    void Swing(glm::vec3 direction);
    Engine::Task<> SwingAfterAsync(glm::vec3 direction, Engine::CancellationToken token);

    float _swingDelay = 0.15f; // seconds of game time
    std::optional<Engine::CancellationSource> _cts;
};

} // namespace Morvane::Template

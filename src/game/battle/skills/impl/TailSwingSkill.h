#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Task.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/ProbabilitySkillBase.h"

#include <glm/vec3.hpp>
#include <optional>

namespace Morvane::Template {

/// On a lucky attack, the fox swings its tail toward where the enemy stood, hitting what is there; the swing is not
/// re-aimed. Values: 0 chance in percent, 1 damage in percent of attack.
class TailSwingSkill final : public ProbabilitySkillBase, public IProjectileSkill {
public:
    FIELDS(TailSwingSkill, _swingDelay)

    std::string ProjectileKey() const override { return GetSkillData().ProjectileKey; }
    int ProjectileCount() const override { return 1; }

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

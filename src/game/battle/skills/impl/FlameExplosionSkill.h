#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Task.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/ProbabilitySkillBase.h"
#include "game/battle/skills/families/RowProjectileSkill.h"

#include <glm/vec3.hpp>
#include <optional>
#include <string>

namespace Morvane::Template {

/// By chance on an attack, a strike on the target and, `_explosionDelay` game seconds later, a blast where it stood.
/// The blast is this client's own (no skill index): peers see only the strike. Values: 0 chance in percent, 1 strike
/// rate, 2 blast rate, both in percent.
class FlameExplosionSkill final : public RowProjectileSkill<ProbabilitySkillBase> {
public:
    FIELDS(FlameExplosionSkill, _explosionProjectileKey, _explosionDelay)

protected:
    float TriggerChance() const override { return GetSkillLevelValue(0) / 100.0f; }
    void OnActivate() override;
    void OnDeactivate() override;
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override;

private:
    Engine::Task<> FireExplosionAsync(glm::vec3 position, int64_t damage, Engine::CancellationToken token);

    std::string _explosionProjectileKey;
    float _explosionDelay = 1.0f; // game seconds
    std::optional<Engine::CancellationSource> _cts;
};

} // namespace Morvane::Template

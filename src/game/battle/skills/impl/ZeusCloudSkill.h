#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Task.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/ManaSkillBase.h"
#include "game/battle/skills/families/RowProjectileSkill.h"

#include <optional>
#include <vector>

namespace Morvane::Template {

/// A full mana gauge gathers a thundercloud over the enemy nearest to the hero, within its range, a moment later.
/// Values: 0 damage rate in percent; the cloud reads the rest.
class ZeusCloudSkill final : public RowProjectileSkill<ManaSkillBase> {
public:
    FIELDS(ZeusCloudSkill, _castDelay)

protected:
    void OnManaActivate() override;
    void OnDeactivate() override;
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override;

private:
    Engine::Task<> CastAsync(Engine::CancellationToken token);
    void SpawnCloud();

    float _castDelay = 1.0f; // seconds of game time
    float _damageRate = 0.0f;
    std::optional<Engine::CancellationSource> _cts;
    std::vector<Engine::Ref<IEnemy>> _enemies;
};

} // namespace Morvane::Template

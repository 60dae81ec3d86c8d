#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Task.h"
#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/SkillInterfaces.h"

#include <optional>

namespace Morvane::Template {

/// Meteors dropped one after another where the target is, or where it was last seen. Values: 0 damage rate in
/// percent, 1 meteor count, 2 seconds between meteors (game time).
class MeteorSkill final : public BaseSkill, public IProjectileSkill, public IAreaSkill {
public:
    FIELDS(MeteorSkill, _areaRadius)

    std::string ProjectileKey() const override { return GetSkillData().ProjectileKey; }
    int ProjectileCount() const override;
    float AreaRadius() const override { return _areaRadius; }

protected:
    void OnActivate() override;
    void OnExecute(const Engine::Ref<IEnemy>& target) override;
    void OnDeactivate() override;

private:
    Engine::Task<> FireSequenceAsync(Engine::Ref<IEnemy> target, int64_t damage, Engine::CancellationToken token);

    float _areaRadius = 0.0f;
    std::optional<Engine::CancellationSource> _cts;
};

} // namespace Morvane::Template

#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Task.h"
#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/RowProjectileSkill.h"

#include <optional>

namespace Morvane::Template {

/// A storm of strikes, each on the enemy then nearest to where the owner stood when it began, 0.3 s of game time
/// apart; it ends early once no enemy is left. Values: 0 strike count, 1 damage rate in percent.
class StormSkill final : public RowProjectileSkill<BaseSkill> {
public:
    FIELDS(StormSkill)

    static constexpr float StrikeInterval = 0.3f; // seconds of game time

    bool RequiresTarget() const override { return false; }

protected:
    void OnActivate() override;
    void OnExecute(const Engine::Ref<IEnemy>& target) override;
    void OnDeactivate() override;

private:
    Engine::Task<> StormAsync(Engine::CancellationToken token);

    int _strikeCount = 0;
    float _damageRate = 0.0f;
    std::optional<Engine::CancellationSource> _cts;
};

} // namespace Morvane::Template

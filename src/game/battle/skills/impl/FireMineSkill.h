#pragma once

#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/RowProjectileSkill.h"
#include "game/battle/skills/services/PathQueryService.h"

#include <optional>

namespace Morvane::Template {

/// Lays mines on the enemy path near its owner, no more than a cap at once. Values: 0 damage rate in percent, 1 most
/// mines alive.
class FireMineSkill final : public RowProjectileSkill<BaseSkill>, public IPlaceableSkill {
public:
    FIELDS(FireMineSkill)

    bool RequiresTarget() const override { return false; }
    int MaxPlaceCount() const override;
    float PlacementDuration() const override { return 0.0f; }
    EPlacementTarget PlacementTarget() const override { return EPlacementTarget::OnPath; }

protected:
    void OnActivate() override;
    void OnExecute(const Engine::Ref<IEnemy>& target) override;
    void OnDeactivate() override { _activeMineCount = 0; }

private:
    void OnMineCompleted() { _activeMineCount = std::max(0, _activeMineCount - 1); }

    float _damageRate = 0.0f;
    std::optional<PathQueryService> _pathQuery;
    int _playerIndex = -1;
    int _activeMineCount = 0;
};

} // namespace Morvane::Template

#pragma once

#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/RowProjectileSkill.h"
#include "game/battle/skills/services/PathQueryService.h"

#include <optional>

namespace Morvane::Template {

/// Lays pulsing mines on the enemy path near its owner that slow what they hit, no more than a cap at once.
/// Values: 0 mine seconds, 1 slow seconds (also the pulse interval), 2 damage rate in percent, 3 slow value,
/// 4 most mines at once.
class LightningMineSkill final : public RowProjectileSkill<BaseSkill>, public IPlaceableSkill, public IDebuffSkill {
public:
    FIELDS(LightningMineSkill)

    bool RequiresTarget() const override { return false; }
    int MaxPlaceCount() const override;
    float PlacementDuration() const override { return GetSkillLevelValue(0); }
    EPlacementTarget PlacementTarget() const override { return EPlacementTarget::OnPath; }
    DebuffInfo GetDebuffInfo() const override;
    void OnMineCompleted() { _activeMineCount = std::max(0, _activeMineCount - 1); }

protected:
    void OnActivate() override;
    void OnExecute(const Engine::Ref<IEnemy>& target) override;
    void OnDeactivate() override { _activeMineCount = 0; }

private:
    int _activeMineCount = 0;
    std::optional<PathQueryService> _pathQuery;
    int _playerIndex = -1;
};

} // namespace Morvane::Template

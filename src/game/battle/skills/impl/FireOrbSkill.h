#pragma once

#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/RowProjectileSkill.h"
#include "game/battle/skills/services/PathQueryService.h"

#include <optional>

namespace Morvane::Template {

/// Lays a burning orb on the enemy path near its owner that patrols it for a time. Values: 0 orb seconds, 1 damage
/// rate in percent, 2 hits per hit window (read only from three values).
class FireOrbSkill final : public RowProjectileSkill<BaseSkill>, public IPlaceableSkill {
public:
    FIELDS(FireOrbSkill)

    bool RequiresTarget() const override { return false; }
    int MaxPlaceCount() const override { return 1; }
    float PlacementDuration() const override { return GetSkillLevelValue(0); }
    EPlacementTarget PlacementTarget() const override { return EPlacementTarget::OnPath; }

protected:
    void OnActivate() override;
    void OnExecute(const Engine::Ref<IEnemy>& target) override;

private:
    float _damageRate = 0.0f;
    int _windowHitCap = 0;
    std::optional<PathQueryService> _pathQuery;
    int _playerIndex = -1;
};

} // namespace Morvane::Template

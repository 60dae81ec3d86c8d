#pragma once

#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/ManaSkillBase.h"
#include "game/battle/skills/families/RowProjectileSkill.h"

#include <memory>
#include <vector>

namespace Morvane::Template {

/// When the gauge is full, a drone drops on the attacked enemy's spot; it stays a while and strikes what is under it
/// at a steady pace. Values: 0 seconds the drone lives, 1 seconds between strikes, 2 damage per strike in percent.
class MiniDroneSkill final : public RowProjectileSkill<ManaSkillBase>, public IPlaceableSkill {
public:
    FIELDS(MiniDroneSkill)

    int MaxPlaceCount() const override { return 1; }
    float PlacementDuration() const override { return GetSkillLevelValue(0); }
    EPlacementTarget PlacementTarget() const override { return EPlacementTarget::OnPath; }

protected:
    void OnManaActivate() override;
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override;

private:
    std::shared_ptr<const std::vector<float>> _cachedValues; // life, strike interval: what the drone reads
};

} // namespace Morvane::Template

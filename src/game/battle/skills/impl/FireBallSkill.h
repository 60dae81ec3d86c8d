#pragma once

#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/SkillInterfaces.h"

#include <array>

namespace Morvane::Template {

/// Eight piercing shots fanned 45 degrees apart, the first straight at the target, each laying a permanent defence
/// reduction. Values: 0 pierce count, 1 damage rate in percent, 2 defence-down amount.
class FireBallSkill final : public BaseSkill, public IProjectileSkill, public IPiercingSkill, public IDebuffSkill {
public:
    FIELDS(FireBallSkill)

    static constexpr int DirectionCount = 8;
    static constexpr float AngleStep = 45.0f; // degrees

    std::string ProjectileKey() const override { return GetSkillData().ProjectileKey; }
    int ProjectileCount() const override { return DirectionCount; }
    int MaxPierceCount() const override;
    DebuffInfo GetDebuffInfo() const override;

protected:
    void OnExecute(const Engine::Ref<IEnemy>& target) override;

private:
    std::vector<glm::vec3> _directions = std::vector<glm::vec3>(DirectionCount);
};

} // namespace Morvane::Template

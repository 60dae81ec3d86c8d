#pragma once

#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/CooldownSkillBase.h"

namespace Morvane::Template {

/// When its cooldown is ready, the frost fox drops a sticky trap right on the attacked enemy. Value 0: damage in
/// percent of attack.
class StickyTrapSkill final : public CooldownSkillBase, public IProjectileSkill {
public:
    FIELDS(StickyTrapSkill)

    std::string ProjectileKey() const override { return GetSkillData().ProjectileKey; }
    int ProjectileCount() const override { return 1; }

protected:
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override;
};

} // namespace Morvane::Template

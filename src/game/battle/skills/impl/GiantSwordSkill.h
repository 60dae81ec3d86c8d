#pragma once

#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/ManaSkillBase.h"
#include "game/battle/skills/families/RowProjectileSkill.h"

#include <vector>

namespace Morvane::Template {

/// A full mana gauge drops a giant sword on the sturdiest enemy within the hero's range. Values: 0 damage rate in
/// percent.
class GiantSwordSkill final : public RowProjectileSkill<ManaSkillBase> {
public:
    FIELDS(GiantSwordSkill)

protected:
    void OnManaActivate() override;
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override;

private:
    float _damageRate = 0.0f;
    std::vector<Engine::Ref<IEnemy>> _enemies;
};

} // namespace Morvane::Template

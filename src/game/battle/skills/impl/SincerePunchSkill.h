#pragma once

#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/AttackCountSkillBase.h"
#include "game/battle/skills/families/RowProjectileSkill.h"

namespace Morvane::Template {

/// A punch that lands on the target at every n-th basic attack. Values: 0 attacks needed (truncated), 1 damage rate
/// in percent.
class SincerePunchSkill final : public RowProjectileSkill<AttackCountSkillBase> {
public:
    FIELDS(SincerePunchSkill)

protected:
    void OnAttackCountActivate() override;
    int RequiredAttackCount() const override { return _requiredAttacks; }
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override;

private:
    int _requiredAttacks = 0;
    float _damageRate = 0.0f;
};

} // namespace Morvane::Template

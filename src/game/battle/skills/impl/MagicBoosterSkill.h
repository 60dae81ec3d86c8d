#pragma once

#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/RowProjectileSkill.h"

#include <vector>

namespace Morvane::Template {

/// Fires at the enemy with the most HP in range and, while its spell is held, shortens the cooldown of all its
/// player's spells, more for more copies. Values: 0 damage rate in percent, 1 cooldown buff per copy in percent,
/// 2 cap of that buff in percent (0 or less: none).
class MagicBoosterSkill final : public RowProjectileSkill<BaseSkill>, public IPassiveSkill {
public:
    FIELDS(MagicBoosterSkill)

    void OnSpellCountChanged(int count) override;
    void OnEquip(const Engine::Ref<IUnit>& owner) override;
    void OnUnequip(const Engine::Ref<IUnit>& owner) override;

protected:
    void OnActivate() override;
    void OnExecute(const Engine::Ref<IEnemy>& target) override;
    void OnDeactivate() override { OnUnequip({}); }

private:
    void SendSpellCooldownBuff(int count);

    float _damageRate = 0.0f;
    float _attackSpeedRate = 0.0f;
    float _maxAttackSpeedRate = 0.0f;
    int _lastCount = 0;
    Engine::Ref<IEnemy> FindHighestHpEnemy()
    {
        return HighestHpEnemyInRange(_context.GetOwnerAttackRange(), _rangeBuffer);
    }

    std::vector<Engine::Ref<IEnemy>> _rangeBuffer;
};

} // namespace Morvane::Template

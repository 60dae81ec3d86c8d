/*
 * Keeps the simulation informed of a cooldown buff that grows with the number of copies held, and
 * fires a projectile on each execution. Count changes, activation and equipping send the whole
 * rate for the current count, never a difference, and unequipping or deactivating sends zero. The
 * last count is remembered so that the buff can be sent again without a new count event.
 */
#include "game/battle/skills/impl/MagicBoosterSkill.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/projectiles/ProjectileManager.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/session/SlotAuthorityResolver.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/battle/units/enemies/IEnemyService.h"
#include "game/battle/units/enemies/damage/EnemyStatHandler.h"
#include "game/core/util/DeterministicFP.h"
#include "simulation/commands/SpellCooldownBuffCommand.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(MagicBoosterSkill);

void MagicBoosterSkill::OnActivate()
{
    _damageRate = GetSkillLevelValue(0) / 100.0f;
    _attackSpeedRate = GetSkillLevelValue(1) / 100.0f;
    _maxAttackSpeedRate = GetSkillLevelValue(2) / 100.0f;
    _rangeBuffer.reserve(32);
    // A count that arrived before the rates were loaded was sent with a rate of 0, so it is sent
    // again here.
    if (_lastCount > 0)
        SendSpellCooldownBuff(_lastCount);
}

void MagicBoosterSkill::OnEquip(const Engine::Ref<IUnit>& owner)
{
    if (_lastCount > 0)
        SendSpellCooldownBuff(_lastCount);
}

void MagicBoosterSkill::OnSpellCountChanged(int count)
{
    _lastCount = count;
    SendSpellCooldownBuff(count);
}

void MagicBoosterSkill::OnUnequip(const Engine::Ref<IUnit>& owner)
{
    if (SlotAuthorityResolver::HasAuthority(_context.OwnerPlayerIndex, -1))
        SendSpellCooldownBuff(0);
}

void MagicBoosterSkill::SendSpellCooldownBuff(int count)
{
    if (!IsLocalAuthority() || !QuantumViewFrame::RunningGame())
        return;
    // With 5 percent per copy, 3 copies give 0.15, and a cap of 12 percent lowers that to 0.12.
    // Negative counts are treated as 0.
    float ratio = _attackSpeedRate * static_cast<float>(std::max(count, 0));
    if (_maxAttackSpeedRate > 0.0f)
        ratio = std::min(ratio, _maxAttackSpeedRate);
    auto command = std::make_unique<SpellCooldownBuffCommand>();
    command->PlayerIndex = _context.OwnerPlayerIndex + 1;
    command->Rate = DeterministicFP::FromFloat(ratio);
    UnitOpCommandSender::Send(std::move(command));
}

void MagicBoosterSkill::OnExecute(const Engine::Ref<IEnemy>& target)
{
    // The attacked enemy is the fallback when the range search finds nobody.
    Engine::Ref<IEnemy> chosen = FindHighestHpEnemy();
    if (!chosen)
        chosen = target;
    if (!chosen || !Projectiles())
        return;
    Projectiles()->FireAtTarget(CreateProjectileRequest(SkillDamage(_damageRate)), chosen);
}

} // namespace Morvane::Template

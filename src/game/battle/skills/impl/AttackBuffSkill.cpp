/*
 * Registers one attack buff with the scene's buff service, under the skill itself as the source.
 * Equipping applies it for one copy, a changed spell count applies it again or removes it, and
 * unequipping removes it. Without a buff service these steps do nothing.
 */
#include "game/battle/skills/impl/AttackBuffSkill.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/match/PvpMatchSession.h"
#include "game/battle/skills/buffs/IBuffService.h"
#include "game/core/patterns/SceneServiceLocator.h"

namespace Morvane::Template {

REGISTER_COMPONENT(AttackBuffSkill);

void AttackBuffSkill::OnPassiveActivate()
{
    _rate = GetSkillLevelValue(0) / 100.0f;
    const auto* locator = SceneServiceLocator::Instance();
    _buffService = locator ? locator->Get<IBuffService>() : Engine::Ref<IBuffService>();
}

void AttackBuffSkill::ApplyBuff(int count)
{
    IBuffService* service = _buffService.TryGet();
    if (!service)
        return;
    BuffInfo info = GetBuffInfo();
    // Grows linearly with the copies: 10 percent and a count of 3 give 0.3.
    info.Value = _rate * static_cast<float>(count);
    const bool pvp = PvpMatchSession::IsActive();
    // Outside PvP the buff is unscoped and the player index stays 0.
    info.OwnerScoped = pvp;
    info.OwnerPlayerIndex = pvp ? _context.OwnerPlayerIndex : 0;
    service->RegisterAllyBuff(Engine::Ref<IUnit>(this), info);
}

void AttackBuffSkill::OnSpellCountChanged(int count)
{
    // A count of 0 or less removes the buff instead of registering one worth nothing.
    if (count > 0)
        ApplyBuff(count);
    else if (IBuffService* service = _buffService.TryGet())
        service->UnregisterAllyBuff(Engine::Ref<IUnit>(this), EBuffType::Attack);
}

void AttackBuffSkill::OnUnequip(const Engine::Ref<IUnit>&)
{
    if (IBuffService* service = _buffService.TryGet())
        service->UnregisterAllyBuff(Engine::Ref<IUnit>(this), EBuffType::Attack);
}

// Describes the buff for a single copy; `ApplyBuff` replaces the value and adds the owner scope.
BuffInfo AttackBuffSkill::GetBuffInfo() const
{
    BuffInfo info;
    info.Type = EBuffType::Attack;
    info.TargetCondition = EBuffTargetCondition::AllAllies;
    info.Value = _rate;
    return info;
}

} // namespace Morvane::Template

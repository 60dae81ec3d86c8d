/*
 * Registers an ally-wide mana recovery buff with the buff service, using the skill itself as the
 * source unit. Equipping registers one copy, a spell count change registers the new total, and a
 * count of zero or unequipping removes the buff. Without a buff service these calls do nothing.
 */
#include "game/battle/skills/impl/ManaRecoveryBuffSkill.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/view/ViewPositionHelper.h"
#include "game/battle/skills/buffs/IBuffService.h"
#include "game/core/patterns/SceneServiceLocator.h"

namespace Morvane::Template {

REGISTER_COMPONENT(ManaRecoveryBuffSkill);
REGISTER_COMPONENT(ManaWellspringSkill);

BuffInfo ManaRecoveryBuffSkill::BuildBuff(int count, bool scopeToOwnerInPvp) const
{
    // GetBuffInfo passes false here, so the buff it reports is never tied to an owner, even in
    // PvP.
    const bool pvp = scopeToOwnerInPvp && ViewPositionHelper::IsPvpMode();
    BuffInfo info;
    info.Type = EBuffType::ManaRecovery;
    info.TargetCondition = EBuffTargetCondition::AllAllies;
    // The total for all copies: at 10 percent each, 3 copies give 0.3.
    info.Value = _recoveryRate * static_cast<float>(count);
    info.OwnerScoped = pvp;
    info.OwnerPlayerIndex = pvp ? _context.OwnerPlayerIndex : 0;
    return info;
}

void ManaRecoveryBuffSkill::OnPassiveActivate()
{
    _recoveryRate = GetSkillLevelValue(0) / 100.0f;
    const auto* locator = SceneServiceLocator::Instance();
    _buffService = locator ? locator->Get<IBuffService>() : Engine::Ref<IBuffService>();
}

void ManaRecoveryBuffSkill::Register(int count)
{
    if (_buffService)
        _buffService->RegisterAllyBuff(Engine::Ref<IUnit>(this), BuildBuff(count, true));
}

void ManaRecoveryBuffSkill::OnSpellCountChanged(int count)
{
    if (count > 0)
        Register(count);
    else if (_buffService)
        _buffService->UnregisterAllyBuff(Engine::Ref<IUnit>(this), EBuffType::ManaRecovery);
}

void ManaRecoveryBuffSkill::OnUnequip(const Engine::Ref<IUnit>& owner)
{
    // Must name the same unit and buff type as Register, since these identify the buff to remove.
    if (_buffService)
        _buffService->UnregisterAllyBuff(Engine::Ref<IUnit>(this), EBuffType::ManaRecovery);
}

} // namespace Morvane::Template

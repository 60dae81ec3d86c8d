/*
 * Gives mana to the units around the owner, then puts an attack buff on the magical heroes among
 * them and removes it after a delay. The local trigger and the remote one meet in
 * ApplyAreaEffects, so both run the same two steps. GetBuffInfo serves both as the search area for
 * those steps and as the buff itself. One cancellation source governs the pending expiry, and
 * deactivation cancels it and removes the buff at once.
 */
#include "game/battle/skills/impl/SuperManaBuffSkill.h"

#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/map/IMapService.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/view/ViewPositionHelper.h"
#include "game/battle/skills/buffs/UnitBuffHandler.h"
#include "game/battle/skills/services/HeroUseMissionCounter.h"
#include "game/battle/skills/services/SkillCancellation.h"
#include "game/battle/units/common/ICellPlaceable.h"
#include "game/battle/units/heroes/HeroController.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/util/GameSpeedHelper.h"

namespace Morvane::Template {

REGISTER_COMPONENT(SuperManaBuffSkill);

namespace {

// Outside PvP every resolved unit qualifies. In PvP a unit must report the owner's player index,
// and one that is not an ICellPlaceable is left out because its side cannot be told.
bool IsBuffTarget(const Engine::Ref<IUnit>& unit, int ownerSlot)
{
    if (!ViewPositionHelper::IsPvpMode())
        return true;
    const auto placeable = Engine::RefCast<ICellPlaceable>(unit);
    return placeable && placeable->OwnerPlayerIndex() == ownerSlot;
}

} // namespace

BuffInfo SuperManaBuffSkill::GetBuffInfo() const
{
    BuffInfo info;
    info.Type = EBuffType::Attack;
    info.TargetCondition = EBuffTargetCondition::NearbyRange;
    info.Value = _damageBuffRate;
    info.Duration = _buffDuration;
    info.Range = _areaRadius;
    info.OwnerPlayerIndex = 0;
    return info;
}

void SuperManaBuffSkill::OnManaActivate()
{
    _manaRecoverAmount = Engine::TruncateToInt(GetSkillLevelValue(0));
    _buffDuration = GetSkillLevelValue(1);
    // The row holds percent, the buff a fraction: 30 becomes 0.3.
    _damageBuffRate = GetSkillLevelValue(2) / 100.0f;
    if (EventHub::HasInstance())
        _effectEventChannel = EventHub::Instance()->GetEvent<EffectEventChannel>();
}

void SuperManaBuffSkill::OnDeactivate()
{
    ManaSkillBase::OnDeactivate();
    SkillCancellation::Cancel(_buffExpireCts);
    // With the expiry cancelled, nothing else would take the buff off, so it is removed here.
    RemoveBuffFromAllHeroes();
}

void SuperManaBuffSkill::OnTriggerExecute(const Engine::Ref<IEnemy>&)
{
    HeroUseMissionCounter::Count(_context); // the burst is a use of the hero; mirrors count nothing
    ApplyAreaEffects();
}

void SuperManaBuffSkill::ApplyAreaEffects()
{
    RecoverNearbyMana();
    ApplyMagicDamageBuff();
}

void SuperManaBuffSkill::RecoverNearbyMana()
{
    // The loop runs over its own copy of the targets, so another resolve while AddMana runs cannot
    // change the list under it.
    for (const auto& unit : std::vector<Engine::Ref<IUnit>>(_resolver.Resolve(_context.Owner, GetBuffInfo()))) {
        if (!unit || !IsBuffTarget(unit, _context.OwnerPlayerIndex))
            continue;
        const auto transform = unit->GetTransform();
        if (!transform)
            continue;
        // A unit may carry several mana skills below its node, and each one gets the full amount,
        // not a share of it.
        for (const auto& mana : transform->GetComponentsInChildren<ManaSkillBase>(true))
            if (mana)
                mana->AddMana(_manaRecoverAmount);
        if (_effectEventChannel && _manaRecoverEffectType != EEffectType::None)
            _effectEventChannel->SpawnEffect(_manaRecoverEffectType, transform->Position(), {});
    }
}

void SuperManaBuffSkill::ApplyMagicDamageBuff()
{
    for (const auto& unit : std::vector<Engine::Ref<IUnit>>(_resolver.Resolve(_context.Owner, GetBuffInfo()))) {
        if (!unit || !IsBuffTarget(unit, _context.OwnerPlayerIndex))
            continue;
        const auto hero = Engine::RefCast<HeroController>(unit);
        // Narrower than the mana step: a unit that is no hero, or a hero of another damage type,
        // gets mana but no buff.
        if (!hero || hero->GetHeroData().DamageType != EDamageType::Magical)
            continue;
        if (const auto handler = hero->GetComponent<UnitBuffHandler>())
            handler->ApplyBuff(Engine::Ref<IUnit>(this), GetBuffInfo());
    }
    // The source is renewed before the new wait starts, to keep an earlier burst's expiry from
    // ending the fresh buff. With 10 seconds and a second burst at second 6, the buff is meant to
    // end at 16, not at 10.
    SkillCancellation::Renew(_buffExpireCts);
    ExpireAfterAsync(_buffExpireCts->Token()).Forget();
}

Engine::Task<> SuperManaBuffSkill::ExpireAfterAsync(Engine::CancellationToken token)
{
    co_await GameSpeedHelper::DelayGameTime(_buffDuration, token);
    RemoveBuffFromAllHeroes();
}

void SuperManaBuffSkill::RemoveBuffFromAllHeroes()
{
    const auto map = MapService();
    if (!map)
        return;
    // Goes through all cells of the map rather than the area, so a hero that was buffed and has
    // since moved out of range still loses the buff. Passing this skill as the source names whose
    // attack buff is to go.
    for (const auto& cell : map->Cells()) {
        const auto hero = cell ? Engine::RefCast<HeroController>(cell->Occupant()) : Engine::Ref<HeroController>();
        if (!hero)
            continue;
        if (const auto handler = hero->GetComponent<UnitBuffHandler>())
            handler->RemoveBuff(EBuffType::Attack, Engine::Ref<IUnit>(this));
    }
}

} // namespace Morvane::Template

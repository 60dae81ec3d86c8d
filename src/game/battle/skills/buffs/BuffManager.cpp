/*
 * Keeps two registries, the allied units and the ally-wide buffs by caster and type, and brings
 * them together from both sides. A new unit gets the matching buffs already registered, and a new
 * buff goes to the matching units already registered. The effect on stats is left to each unit's
 * UnitBuffHandler; this class only decides who is reached.
 */
#include "game/battle/skills/buffs/BuffManager.h"

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "game/battle/skills/buffs/UnitBuffHandler.h"
#include "game/battle/units/captain/ICaptain.h"
#include "game/battle/units/common/IAllyUnit.h"
#include "game/battle/units/common/ICellPlaceable.h"

namespace Morvane::Template {

namespace {

// A unit that is not a component, or has no handler beside it, gives an empty reference, and
// callers skip it.
Engine::Ref<UnitBuffHandler> HandlerOf(const Engine::Ref<IUnit>& unit)
{
    if (const auto component = Engine::RefCast<Engine::Component>(unit))
        return component->GetComponent<UnitBuffHandler>();
    return {};
}

// A unit that is a scene object is gone once the engine destroyed it; other objects never are.
bool IsGone(const Engine::Ref<IUnit>& unit)
{
    return !unit;
}

bool IsCaptain(const Engine::Ref<IUnit>& unit)
{
    return static_cast<bool>(Engine::RefCast<ICaptain>(unit));
}

// The allied units are heroes and captains.
bool IsHero(const Engine::Ref<IUnit>& unit)
{
    return static_cast<bool>(Engine::RefCast<IAllyUnit>(unit)) && !IsCaptain(unit);
}

} // namespace

// NearbyRange and Self end in the default case and match no one, since they are not ally-wide.
// Owner scope then narrows the match: with OwnerPlayerIndex 1, a hero placed by player 0 is
// refused, and so is a unit that is not an ICellPlaceable.
bool BuffManager::Matches(const Engine::Ref<IUnit>& unit, const BuffInfo& info)
{
    bool reached = false;
    switch (info.TargetCondition) {
    case EBuffTargetCondition::AllAllies:
        reached = true;
        break;
    case EBuffTargetCondition::AllHeroes:
        reached = IsHero(unit);
        break;
    case EBuffTargetCondition::AllCaptains:
        reached = IsCaptain(unit);
        break;
    default:
        return false;
    }
    if (!reached || !info.OwnerScoped)
        return reached;
    const auto placeable = Engine::RefCast<ICellPlaceable>(unit);
    return placeable && placeable->OwnerPlayerIndex() == info.OwnerPlayerIndex;
}

void BuffManager::RegisterAllyUnit(const Engine::Ref<IUnit>& unit)
{
    if (!_allyUnits.Insert(unit, true))
        return;
    _buffSnapshot.clear();
    for (const auto& [caster, buffs] : _allyBuffs)
        for (const auto& [type, buff] : buffs)
            _buffSnapshot.emplace_back(caster, buff);
    const auto handler = HandlerOf(unit);
    for (const auto& [caster, buff] : _buffSnapshot)
        if (handler && Matches(unit, buff))
            handler->ApplyBuff(caster, buff);
    _buffSnapshot.clear();
}

void BuffManager::UnregisterAllyUnit(const Engine::Ref<IUnit>& unit)
{
    // Only the registration ends here; buffs already laid on the unit's handler are not taken off.
    _allyUnits.Erase(unit);
}

void BuffManager::RegisterAllyBuff(const Engine::Ref<IUnit>& caster, const BuffInfo& info)
{
    // A caster has one entry per type, so registering Attack 0.1 and then Attack 0.2 leaves 0.2,
    // not 0.3.
    _allyBuffs[caster].InsertOrAssign(info.Type, info);
    _unitsToApply.clear();
    for (const auto& [unit, registered] : _allyUnits)
        _unitsToApply.push_back(unit);
    for (const auto& unit : _unitsToApply) {
        if (IsGone(unit) || !Matches(unit, info))
            continue;
        if (const auto handler = HandlerOf(unit))
            handler->ApplyBuff(caster, info);
    }
    _unitsToApply.clear();
}

void BuffManager::UnregisterAllyBuff(const Engine::Ref<IUnit>& caster, EBuffType type)
{
    if (auto* buffs = _allyBuffs.Find(caster)) {
        buffs->Erase(type);
        if (buffs->empty())
            _allyBuffs.Erase(caster);
    }
    _unitsToRemove.clear();
    for (const auto& [unit, registered] : _allyUnits)
        _unitsToRemove.push_back(unit);
    // Matches is not asked here, because RemoveBuff does nothing on a unit that holds no such buff
    // from this caster.
    for (const auto& unit : _unitsToRemove) {
        if (IsGone(unit))
            continue;
        if (const auto handler = HandlerOf(unit))
            handler->RemoveBuff(type, caster);
    }
    _unitsToRemove.clear();
}

float BuffManager::GetGlobalBuffTotal(EBuffType type) const
{
    // Neither NonStacking nor the target condition counts here: two non-stacking buffs of 0.1 and
    // 0.2 give 0.3, while a unit's handler would total 0.2.
    float total = 0.0f;
    for (const auto& [caster, buffs] : _allyBuffs)
        if (const BuffInfo* buff = buffs.Find(type))
            total += buff->Value;
    return total;
}

void BuffManager::Clear()
{
    _allyUnits.clear();
    _allyBuffs.clear();
}

} // namespace Morvane::Template

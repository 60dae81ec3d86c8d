/*
 * Stores buffs by type and then by caster, and derives everything else from that store. Each
 * change refreshes the kept totals first and then calls Synchronise, which reads those totals to
 * build the stat modifier; the other order would pass on old values. Initialize supplies the
 * UnitInfo that receives the modifier, and until then buffs are only stored.
 */
#include "game/battle/skills/buffs/UnitBuffHandler.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/skills/IBuffAuthority.h"
#include "game/battle/units/common/IUnit.h"
#include "game/battle/units/common/StatModifier.h"
#include "game/battle/units/common/UnitInfo.h"

#include <algorithm>
#include <optional>

namespace Morvane::Template {

REGISTER_COMPONENT(UnitBuffHandler);

namespace {
/// Where the kept total of `type` lies, or none for a type outside the named ones.
std::optional<size_t> TotalIndex(EBuffType type, size_t count)
{
    // A negative enum value turns into a very large index, so this one comparison rejects both
    // ends.
    const auto index = static_cast<size_t>(type);
    if (index >= count)
        return std::nullopt;
    return index;
}
} // namespace

void UnitBuffHandler::Initialize(const Engine::Ref<UnitInfo>& unitInfo)
{
    _buffDatabase.clear();
    // The store is already empty here, so every kept total becomes 0.
    RefreshAllTotals();
    _unitInfo = unitInfo;
}

void UnitBuffHandler::ApplyBuff(const Engine::Ref<IUnit>& caster, const BuffInfo& info)
{
    // A caster that lays the same type again replaces its earlier buff instead of adding a second.
    _buffDatabase[info.Type].InsertOrAssign(caster, info);
    RefreshTotal(info.Type);
    Synchronise();
}

void UnitBuffHandler::RemoveBuff(EBuffType type, const Engine::Ref<IUnit>& caster)
{
    CasterBuffs* buffs = _buffDatabase.Find(type);
    if (buffs && buffs->Erase(caster)) {
        RefreshTotal(type);
        Synchronise();
    }
}

void UnitBuffHandler::RemoveAllBuffsFrom(const Engine::Ref<IUnit>& caster)
{
    bool removed = false;
    // The compound assignment runs Erase for every type; a short-circuiting || with the flag first
    // would stop after the first hit.
    for (auto& [type, buffs] : _buffDatabase)
        removed |= buffs.Erase(caster);
    if (removed) {
        RefreshAllTotals();
        Synchronise();
    }
}

// Non-stacking values of 0.1 and 0.3 with stacking ones of 0.2 and 0.05 give NonStackMax 0.3 and
// StackSum 0.25, which CombinedTotal adds up to 0.55.
UnitBuffHandler::BuffValues UnitBuffHandler::Combine(EBuffType type, bool localOnly) const
{
    BuffValues values;
    const CasterBuffs* buffs = _buffDatabase.Find(type);
    if (!buffs)
        return values;
    for (const auto& [caster, buff] : *buffs) {
        if (localOnly) {
            const auto* authority = dynamic_cast<const IBuffAuthority*>(caster.TryGet());
            // Only a caster that implements IBuffAuthority and denies local authority is left out;
            // one without that interface counts as local.
            if (authority && !authority->IsLocalAuthority())
                continue;
        }
        if (buff.NonStacking)
            values.NonStackMax = std::max(values.NonStackMax, buff.Value);
        else
            values.StackSum += buff.Value;
    }
    return values;
}

float UnitBuffHandler::CombinedTotal(EBuffType type) const
{
    const BuffValues values = Combine(type, false);
    return values.NonStackMax + values.StackSum;
}

void UnitBuffHandler::RefreshTotal(EBuffType type)
{
    if (const auto index = TotalIndex(type, _totals.size()))
        _totals[*index] = CombinedTotal(type);
}

void UnitBuffHandler::RefreshAllTotals()
{
    for (size_t index = 0; index < _totals.size(); ++index)
        RefreshTotal(static_cast<EBuffType>(index));
}

float UnitBuffHandler::GetTotalBuffValue(EBuffType type) const
{
    if (const auto index = TotalIndex(type, _totals.size()))
        return _totals[*index];
    // A type without a kept slot is summed on demand.
    return CombinedTotal(type);
}

UnitBuffHandler::BuffValues UnitBuffHandler::GetLocalAuthorityBuffValues(EBuffType type) const
{
    return Combine(type, true);
}

bool UnitBuffHandler::HasBuff(EBuffType type) const
{
    const CasterBuffs* buffs = _buffDatabase.Find(type);
    // Removing buffs can leave an empty caster map behind, so finding the type is not enough.
    return buffs && !buffs->empty();
}

bool UnitBuffHandler::HasBuff(EBuffType type, const Engine::Ref<IUnit>& caster) const
{
    const CasterBuffs* buffs = _buffDatabase.Find(type);
    return buffs && buffs->Contains(caster);
}

void UnitBuffHandler::Synchronise()
{
    if (!_unitInfo)
        return;
    StatModifier modifier;
    modifier.AttackRate = GetTotalBuffValue(EBuffType::Attack);
    modifier.CoolDownRate = GetTotalBuffValue(EBuffType::AttackSpeed);
    modifier.CriticalChanceFlat = GetTotalBuffValue(EBuffType::CriticalChance);
    modifier.CriticalDamageFlat = GetTotalBuffValue(EBuffType::CriticalDamage);
    _unitInfo->SetModifier(Engine::Ref<Engine::Object>(this), modifier);
}

void UnitBuffHandler::Clear()
{
    _buffDatabase.clear();
    RefreshAllTotals();
    // The UnitInfo reference is kept, so a later ApplyBuff sets a modifier again.
    if (_unitInfo)
        _unitInfo->RemoveModifier(Engine::Ref<Engine::Object>(this));
}

} // namespace Morvane::Template

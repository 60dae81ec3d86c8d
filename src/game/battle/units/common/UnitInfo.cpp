/*
 * Keeps modifiers and attack disablers by source, and changes the data before raising the event,
 * so a listener that asks for totals gets the new ones.
 */
#include "game/battle/units/common/UnitInfo.h"

#include <algorithm>

namespace Morvane::Template {

void UnitInfo::Initialize(const UnitStat& baseStat)
{
    _baseStat = baseStat;
    _modifiers.clear();
}

void UnitInfo::SetBaseStat(const UnitStat& baseStat)
{
    _baseStat = baseStat;
    OnStatChanged.Raise();
}

void UnitInfo::SetModifier(const SourceKey& key, const StatModifier& modifier)
{
    // A source's second modifier replaces its first instead of stacking.
    _modifiers.InsertOrAssign(key, modifier);
    OnStatChanged.Raise();
}

void UnitInfo::RemoveModifier(const SourceKey& key)
{
    if (_modifiers.Erase(key))
        OnStatChanged.Raise();
}

StatModifier UnitInfo::GetTotalModifier() const
{
    StatModifier total;
    // Rates add up and do not compound: 0.1 and 0.2 give 0.3.
    for (const auto& [_, modifier] : _modifiers)
        total += modifier;
    return total;
}

void UnitInfo::SetAttackDisabled(const SourceKey& key, bool disabled)
{
    const auto found = std::ranges::find(_attackDisablers, key);
    const bool present = found != _attackDisablers.end();
    // A repeated call changes nothing and raises nothing. With two sources disabling, one letting
    // go leaves the attack disabled.
    if (disabled == present)
        return;
    if (disabled)
        _attackDisablers.push_back(key);
    else
        _attackDisablers.erase(found);
    OnStatChanged.Raise();
}

void UnitInfo::ClearModifiers()
{
    _modifiers.clear();
    _attackDisablers.clear();
    OnStatChanged.Raise();
}

void UnitInfo::Dispose()
{
    OnStatChanged.Clear();
    _modifiers.clear();
    _attackDisablers.clear();
}

} // namespace Morvane::Template

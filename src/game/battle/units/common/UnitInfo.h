#pragma once

#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "engine/base/OrderedMap.h"
#include "engine/base/Ref.h"
#include "game/battle/units/common/RefIdentityLess.h"
#include "game/battle/units/common/StatModifier.h"
#include "game/battle/units/common/UnitStat.h"

#include <vector>

namespace Morvane::Template {

/// The live stats of one hero or captain view: its base stats, one modifier per source and the sources that disable
/// its attack. Made with the view and reused when the view is pooled. Sources are keys compared by object identity,
/// kept in the order they were first added so that sums come out the same on every client.
class UnitInfo final : public Engine::Object {
public:
    using SourceKey = Engine::Ref<Engine::Object>;

    /// Raised after each change that says so below; no arguments.
    Engine::Event<> OnStatChanged;

    const UnitStat& BaseStat() const { return _baseStat; }

    /// Sets the base stats and empties the modifiers; the attack-disabling sources stay, and nothing is raised.
    void Initialize(const UnitStat& baseStat);
    void SetBaseStat(const UnitStat& baseStat);
    void SetModifier(const SourceKey& key, const StatModifier& modifier);
    void RemoveModifier(const SourceKey& key);
    /// The field-by-field sum of every modifier, in the order the sources were added.
    StatModifier GetTotalModifier() const;
    void SetAttackDisabled(const SourceKey& key, bool disabled);
    bool IsAttackDisabled() const { return !_attackDisablers.empty(); }
    /// Empties the modifiers and the attack-disabling sources, and always raises.
    void ClearModifiers();
    /// Drops every listener, then empties both without raising.
    void Dispose();

    size_t ModifierCount() const { return _modifiers.size(); }

private:
    UnitStat _baseStat;
    Engine::OrderedMap<SourceKey, StatModifier, RefIdentityLess> _modifiers;
    std::vector<SourceKey> _attackDisablers;
};

} // namespace Morvane::Template

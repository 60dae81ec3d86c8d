#pragma once

#include "engine/base/Object.h"
#include "engine/base/OrderedMap.h"
#include "game/battle/skills/buffs/IBuffService.h"
#include "game/battle/units/common/RefIdentityLess.h"

#include <utility>
#include <vector>

namespace Morvane::Template {

/// The battle scene's buff service: applies each caster's ally-wide buffs to every registered allied unit that they
/// reach, including units registered later. Passes run over snapshots, so handlers may register meanwhile.
class BuffManager final : public Engine::Object, public IBuffService {
public:
    void RegisterAllyUnit(const Engine::Ref<IUnit>& unit) override;
    void UnregisterAllyUnit(const Engine::Ref<IUnit>& unit) override;
    void RegisterAllyBuff(const Engine::Ref<IUnit>& caster, const BuffInfo& info) override;
    void UnregisterAllyBuff(const Engine::Ref<IUnit>& caster, EBuffType type) override;
    float GetGlobalBuffTotal(EBuffType type) const override;
    void Clear() override;

    static bool Matches(const Engine::Ref<IUnit>& unit, const BuffInfo& info);

private:
    Engine::OrderedMap<Engine::Ref<IUnit>, bool, RefIdentityLess> _allyUnits;
    Engine::OrderedMap<Engine::Ref<IUnit>, Engine::OrderedMap<EBuffType, BuffInfo>, RefIdentityLess> _allyBuffs;
    std::vector<Engine::Ref<IUnit>> _unitsToApply;
    std::vector<Engine::Ref<IUnit>> _unitsToRemove;
    std::vector<std::pair<Engine::Ref<IUnit>, BuffInfo>> _buffSnapshot;
};

} // namespace Morvane::Template

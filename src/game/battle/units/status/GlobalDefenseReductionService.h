#pragma once

#include "engine/base/Object.h"
#include "engine/base/OrderedMap.h"
#include "engine/base/Ref.h"
#include "game/battle/units/common/RefIdentityLess.h"

namespace Morvane::Template {

/// The defence reductions that aura skills give their player's hits, summed by source per player slot.
class GlobalDefenseReductionService final : public Engine::Object {
public:
    void SetReduction(int slot, const Engine::Ref<Engine::Object>& source, float amount);
    float GetReduction(int slot) const;
    float GetTotalReduction() const;

private:
    using Sources = Engine::OrderedMap<Engine::Ref<Engine::Object>, float, RefIdentityLess>;

    Engine::OrderedMap<int, Sources> _reductionsBySlot;
    Engine::OrderedMap<int, float> _totalBySlot;
};

} // namespace Morvane::Template

/*
 * Keeps each slot's reductions by source with a ready total beside them, so reads never walk the
 * sources. SetReduction alone writes both maps and keeps them in step.
 */
#include "game/battle/units/status/GlobalDefenseReductionService.h"

namespace Morvane::Template {

void GlobalDefenseReductionService::SetReduction(int slot, const Engine::Ref<Engine::Object>& source, float amount)
{
    if (slot < 0 || !source)
        return;
    Sources* sources = _reductionsBySlot.Find(slot);
    if (!sources) {
        if (amount <= 0.0f)
            return;
        sources = &_reductionsBySlot[slot];
    }
    if (amount <= 0.0f)
        sources->Erase(source);
    else
        sources->InsertOrAssign(source, amount);
    // A slot without sources leaves both maps, and GetReduction then answers 0.
    if (sources->empty()) {
        _reductionsBySlot.Erase(slot);
        _totalBySlot.Erase(slot);
        return;
    }
    // Summed afresh, not adjusted by the difference, so rounding errors do not pile up over many
    // changes.
    float total = 0.0f;
    for (const auto& [key, value] : *sources)
        total += value;
    _totalBySlot.InsertOrAssign(slot, total);
}

float GlobalDefenseReductionService::GetReduction(int slot) const
{
    const float* total = _totalBySlot.Find(slot);
    return total ? *total : 0.0f;
}

float GlobalDefenseReductionService::GetTotalReduction() const
{
    float total = 0.0f;
    for (const auto& [slot, value] : _totalBySlot)
        total += value;
    return total;
}

} // namespace Morvane::Template

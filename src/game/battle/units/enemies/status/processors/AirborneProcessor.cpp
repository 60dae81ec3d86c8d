/*
 * Switches the enemy's airborne state on with the type's first entry and off with its last,
 * borrowing only the static handler lookup of `DebuffVisualProcessor`; without a handler nothing
 * happens.
 */
#include "game/battle/units/enemies/status/processors/AirborneProcessor.h"

#include "game/battle/units/common/UnitEffectHandler.h"

namespace Morvane::Template {

void AirborneProcessor::OnApply(const Engine::Ref<IUnit>& target, const DebuffInfo&)
{
    if (const auto effects = DebuffVisualProcessor::EffectHandlerOf(target))
        effects->SetAirborne(true);
}

void AirborneProcessor::OnRemove(const Engine::Ref<IUnit>& target, const DebuffInfo&)
{
    if (const auto effects = DebuffVisualProcessor::EffectHandlerOf(target))
        effects->SetAirborne(false);
}

} // namespace Morvane::Template

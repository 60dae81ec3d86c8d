/*
 * Turns a bleeding entry into a damage fraction that grows with its stacks: `Value0` 0.05 at
 * `Stack` 3 gives 0.15.
 */
#include "game/battle/units/enemies/status/processors/BleedingProcessor.h"

#include "game/battle/units/enemies/status/processors/DebuffDamage.h"
#include "game/core/RLog.h"

namespace Morvane::Template {

float BleedingProcessor::OnHit(const Engine::Ref<IUnit>&, const Engine::Ref<IUnit>&, const DebuffInfo& info)
{
    // An entry without a value is logged and adds nothing.
    if (info.ValueCount < 1) {
        RLog::LogError(DebuffDamage::MissingParameters, "BleedingProcessor");
        return 0;
    }
    return info.Value0 * static_cast<float>(info.Stack);
}

} // namespace Morvane::Template

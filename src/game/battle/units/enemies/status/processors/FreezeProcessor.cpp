/*
 * Gives a freeze entry's `Value0` as its hit bonus, not multiplied by `Stack` as bleeding is.
 */
#include "game/battle/units/enemies/status/processors/FreezeProcessor.h"

#include "game/battle/units/enemies/status/processors/DebuffDamage.h"
#include "game/core/RLog.h"

namespace Morvane::Template {

float FreezeProcessor::OnHit(const Engine::Ref<IUnit>&, const Engine::Ref<IUnit>&, const DebuffInfo& info)
{
    // A missing value is logged and adds 0.
    if (info.ValueCount < 1) {
        RLog::LogError(DebuffDamage::MissingParameters, "FreezeProcessor");
        return 0;
    }
    return info.Value0;
}

} // namespace Morvane::Template

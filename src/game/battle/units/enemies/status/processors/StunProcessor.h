#pragma once

#include "game/battle/units/enemies/status/processors/DebuffVisualProcessor.h"

namespace Morvane::Template {

/// Shows the stun effect while an enemy is stunned; the simulation stops it.
class StunProcessor final : public DebuffVisualProcessor {
public:
    StunProcessor()
        : DebuffVisualProcessor(EDebuffType::Stun, false, true)
    {
    }
};

} // namespace Morvane::Template

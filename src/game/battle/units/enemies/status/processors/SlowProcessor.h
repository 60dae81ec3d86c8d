#pragma once

#include "game/battle/units/enemies/status/processors/DebuffVisualProcessor.h"

namespace Morvane::Template {

/// Tints a slowed enemy and shows the slow effect; the simulation slows it.
class SlowProcessor final : public DebuffVisualProcessor {
public:
    SlowProcessor()
        : DebuffVisualProcessor(EDebuffType::Slow, true, true)
    {
    }
};

} // namespace Morvane::Template

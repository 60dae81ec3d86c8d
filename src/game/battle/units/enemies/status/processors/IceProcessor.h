#pragma once

#include "game/battle/units/enemies/status/processors/DebuffVisualProcessor.h"

namespace Morvane::Template {

/// Shows the ice effect; the handler adds the ice entries' bonus to water hits.
class IceProcessor final : public DebuffVisualProcessor {
public:
    IceProcessor()
        : DebuffVisualProcessor(EDebuffType::Ice, false, true)
    {
    }
};

} // namespace Morvane::Template

#pragma once

#include "game/battle/units/enemies/status/processors/DebuffVisualProcessor.h"

namespace Morvane::Template {

/// Shows a defence-down type's effect for an entry with a value; the damage intake takes the defence off.
class DefenseDownProcessor final : public DebuffVisualProcessor {
public:
    explicit DefenseDownProcessor(EDebuffType type)
        : DebuffVisualProcessor(type, false, true, true)
    {
    }
};

} // namespace Morvane::Template

#pragma once

#include "game/battle/units/enemies/status/processors/DebuffVisualProcessor.h"

namespace Morvane::Template {

/// Tints a frozen enemy with its frost glow; each entry adds `Value0` to the hits it takes.
class FreezeProcessor final : public DebuffVisualProcessor {
public:
    FreezeProcessor()
        : DebuffVisualProcessor(EDebuffType::Freeze, true, false)
    {
    }
    bool HasHitBonus() const override { return true; }
    float OnHit(const Engine::Ref<IUnit>& target, const Engine::Ref<IUnit>& attacker, const DebuffInfo& info) override;
};

} // namespace Morvane::Template

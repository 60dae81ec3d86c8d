#pragma once

#include "game/battle/units/enemies/status/processors/DebuffVisualProcessor.h"

namespace Morvane::Template {

/// Tints a bleeding enemy; each entry adds `Value0` × `Stack` to the hits it takes.
class BleedingProcessor final : public DebuffVisualProcessor {
public:
    BleedingProcessor()
        : DebuffVisualProcessor(EDebuffType::Bleeding, true, false)
    {
    }
    bool HasHitBonus() const override { return true; }
    float OnHit(const Engine::Ref<IUnit>& target, const Engine::Ref<IUnit>& attacker, const DebuffInfo& info) override;
};

} // namespace Morvane::Template

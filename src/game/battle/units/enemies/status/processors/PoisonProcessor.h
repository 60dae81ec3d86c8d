#pragma once

#include "game/battle/units/enemies/status/processors/DebuffVisualProcessor.h"

namespace Morvane::Template {

/// Tints a poisoned enemy and refreshes its HP display every tick; it deals no damage itself.
class PoisonProcessor final : public DebuffVisualProcessor {
public:
    PoisonProcessor()
        : DebuffVisualProcessor(EDebuffType::Poison, true, false)
    {
    }
    void OnTick(const Engine::Ref<IUnit>& target, const Engine::Ref<IUnit>& owner, const DebuffInfo& info) override;
};

} // namespace Morvane::Template

#pragma once

#include "game/battle/units/enemies/status/processors/DebuffVisualProcessor.h"

namespace Morvane::Template {

/// Tints a burning enemy and, on the client that applied it, deals `Value0` damage every tick through the enemy's
/// own damage intake (`Value1` names the damage type when given).
class BurnProcessor final : public DebuffVisualProcessor {
public:
    BurnProcessor()
        : DebuffVisualProcessor(EDebuffType::Burn, true, false)
    {
    }
    void OnTick(const Engine::Ref<IUnit>& target, const Engine::Ref<IUnit>& owner, const DebuffInfo& info) override;
};

} // namespace Morvane::Template

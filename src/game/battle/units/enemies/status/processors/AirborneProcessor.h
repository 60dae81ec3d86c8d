#pragma once

#include "game/battle/units/enemies/status/processors/DebuffVisualProcessor.h"

namespace Morvane::Template {

/// Lifts an airborne enemy into the air and sets it down when the type ends.
class AirborneProcessor final : public IDebuffProcessor {
public:
    void OnApply(const Engine::Ref<IUnit>& target, const DebuffInfo& info) override;
    void OnRemove(const Engine::Ref<IUnit>& target, const DebuffInfo& info) override;
};

} // namespace Morvane::Template

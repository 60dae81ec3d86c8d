/*
 * Lets callers drive a gauge without knowing its class.
 */
#pragma once

#include "engine/base/Color.h"
#include "game/ui/toolkit/world/IFollowingUI.h"

namespace Morvane::Template {

/// A gauge over a unit.
class IFollowingGauge : public virtual IFollowingUI {
public:
    virtual void SetGauge(float current, float max) = 0;
    virtual void SetGaugeColor(Engine::Color color) = 0;
    virtual void SetGaugeTextVisible(bool visible) = 0;

protected:
    // Protected and not virtual: outside code cannot delete a gauge through this interface.
    ~IFollowingGauge() = default;
};

} // namespace Morvane::Template

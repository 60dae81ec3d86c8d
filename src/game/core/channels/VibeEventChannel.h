/*
 * Offers camera shakes with or without a strength multiplier. The overloads raise different
 * events, so even `ImpactShake(1.0f)` reaches only listeners of the scaled one.
 */
#pragma once

#include "engine/base/Ref.h"
#include "game/core/events/ChannelEvent.h"
#include "game/core/events/EventChannel_Base.h"

#include <cstdint>

namespace Morvane::Template {

/// Impact shakes of the camera.
class VibeEventChannel final : public EventChannel_Base {
public:
    ChannelEvent<> OnImpactShake;
    ChannelEvent<float> OnImpactShakeScaled;

    void ImpactShake() const { OnImpactShake.Raise(); }
    void ImpactShake(float strengthMultiplier) const { OnImpactShakeScaled.Raise(strengthMultiplier); }
};

} // namespace Morvane::Template

/*
 * Relays requests to change or restore the camera's size; the channel holds no current level and
 * checks no range, so both are left to the subscribers.
 */
#pragma once

#include "engine/base/Ref.h"
#include "game/core/events/ChannelEvent.h"
#include "game/core/events/EventChannel_Base.h"

#include <cstdint>

namespace Morvane::Template {

/// The camera's size.
class CameraEventChannel final : public EventChannel_Base {
public:
    ChannelEvent<int32_t> OnAdjustCameraSize;
    ChannelEvent<> OnResetCameraSize;

    void AdjustCameraSize(int32_t level) const { OnAdjustCameraSize.Raise(level); }
    void ResetCameraSize() const { OnResetCameraSize.Raise(); }
};

} // namespace Morvane::Template

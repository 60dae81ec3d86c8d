#pragma once

#include "game/core/events/ChannelEvent.h"
#include "game/core/events/EventChannel_Base.h"

namespace Morvane::Template {

/// Pause, resume and the battle's game speed. `CurrentScale` is the speed last shared, 1 at start.
class TimeScaleEventChannel final : public EventChannel_Base {
public:
    ChannelEvent<> OnPause;
    ChannelEvent<> OnResume;
    ChannelEvent<float> OnSetGameSpeed;
    ChannelEvent<float> OnGameSpeedSynced;

    float CurrentScale = 1.0f;

    void Pause() const { OnPause.Raise(); }
    void Resume() const { OnResume.Raise(); }
    /// Raises only; the time-scale service decides what `CurrentScale` becomes.
    void SetGameSpeed(float speed) const { OnSetGameSpeed.Raise(speed); }
    void SyncGameSpeed(float speed)
    {
        CurrentScale = speed;
        OnGameSpeedSynced.Raise(speed);
    }
};

} // namespace Morvane::Template

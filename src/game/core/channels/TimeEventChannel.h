#pragma once

#include "engine/base/DateTime.h"
#include "game/core/events/ChannelEvent.h"
#include "game/core/events/EventChannel_Base.h"

namespace Morvane::Template {

/// The server-anchored clock and its second, minute, hour and date ticks. The clock is the last trusted server time
/// plus the real time the device has counted since; it starts invalid at every start, and `TryGetNow` is the only way
/// to tell. Before any server time it counts from year 1. Main thread only.
class TimeEventChannel final : public EventChannel_Base {
public:
    ChannelEvent<Engine::DateTime> OnSecondChanged;
    ChannelEvent<Engine::DateTime> OnMinuteChanged;
    ChannelEvent<Engine::DateTime> OnHourChanged;
    ChannelEvent<Engine::DateTime> OnDateChanged;
    ChannelEvent<> OnRequestClock;

    /// The clock's now, valid or not; it carries the stamp's offset.
    Engine::DateTime GetNow() const;
    /// Sets `now` to the clock's now; true when the clock is anchored.
    bool TryGetNow(Engine::DateTime& now) const;
    bool TryGetBaseNow(Engine::DateTime& now) const { return TryGetNow(now); }
    void SetClock(const Engine::DateTime& timeStamp);
    /// The clock keeps counting from its stamp, but reads as not anchored until the next `SetClock`.
    void SetInvalid() noexcept { _isValid = false; }
    bool IsValid() const noexcept { return _isValid; }

    void SecondChanged(const Engine::DateTime& time) const { OnSecondChanged.Raise(time); }
    void MinuteChanged(const Engine::DateTime& time) const { OnMinuteChanged.Raise(time); }
    void HourChanged(const Engine::DateTime& time) const { OnHourChanged.Raise(time); }
    void DateChanged(const Engine::DateTime& time) const { OnDateChanged.Raise(time); }
    void RequestClock() const { OnRequestClock.Raise(); }

private:
    Engine::DateTime _timeStamp;
    double _since = 0; // real seconds since start when the stamp was set
    bool _isValid = false;
};

} // namespace Morvane::Template

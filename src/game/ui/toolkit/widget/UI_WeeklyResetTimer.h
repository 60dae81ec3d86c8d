#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace Morvane::Template {

class TimeEventChannel;
class UI_TimerDisplay;

/// Counts a timer display down to the next weekly reset, Monday 00:00 UTC, and on to the next once it passes.
class UI_WeeklyResetTimer final : public Engine::Component {
public:
    FIELDS(UI_WeeklyResetTimer, _timerDisplay)

    /// The first Monday 00:00 UTC after `now`; on a Monday, the next week's.
    static Engine::DateTime NextWeeklyReset(const Engine::DateTime& now);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleSecondChanged(const Engine::DateTime& now);
    void Retarget(const Engine::DateTime& now);

    Engine::Ref<UI_TimerDisplay> _timerDisplay;
    Engine::Ref<TimeEventChannel> _timeEventChannel;
    Engine::DateTime _targetTime;
};

} // namespace Morvane::Template

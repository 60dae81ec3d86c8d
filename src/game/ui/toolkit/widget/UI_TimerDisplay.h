#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>

namespace Morvane::Template {

class LocalizedText;
class TimeEventChannel;

enum class TimerMode { Auto = 0, Manual = 1 };
ENUM_NAMES(TimerMode, Auto, Manual)
enum class TimerDisplayFormat { HourMinuteSecond = 0, DayHourMinute = 1 };
ENUM_NAMES(TimerDisplayFormat, HourMinuteSecond, DayHourMinute)
enum class AutoTimerType { DailyReset = 0, FixedTime = 1, NextHour = 2 };
ENUM_NAMES(AutoTimerType, DailyReset, FixedTime, NextHour)

/// The game's countdown label: on every second of the server clock it writes the time left to a target into its
/// localised text ("{0}", "{1}", "{2}" in the key's text place the numbers). A screen sets the target (manual), or
/// the display works out the next daily reset, fixed time of day or full hour in UTC itself (auto). Main thread only.
class UI_TimerDisplay final : public Engine::Component {
public:
    FIELDS(UI_TimerDisplay, _timerText, _timerMode, _displayFormat, _expiredText, _useThresholdSplit, _dayHourKey,
        _hourMinuteKey, _autoTimerType, _fixedHour, _fixedMinute, _autoRestart)

    /// Counts down to `target`, in manual mode from now on.
    void SetTimer(const Engine::DateTime& target);
    /// Counts down `seconds` from the server clock's now; nothing while the clock is not anchored.
    void SetTimerFromSeconds(int64_t seconds);
    /// Stops and shows the expired text.
    void StopTimer();
    bool IsTimerActive() const { return _isTimerActive; }
    /// Zero when stopped, run out or while the clock is not anchored.
    Engine::Ticks GetRemainingTime();

    /// The auto target after `now`, in UTC.
    Engine::DateTime ComputeAutoTarget(const Engine::DateTime& now) const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    bool EnsureChannel();
    void HandleSecondChanged(const Engine::DateTime& now);
    void UpdateDisplay(const Engine::DateTime& now);
    void Write(Engine::Ticks remaining);
    void ApplyKey(const std::string& key);
    void RestoreLocalization();
    void ShowExpired();

    Engine::Ref<LocalizedText> _timerText;
    TimerMode _timerMode = TimerMode::Manual;
    TimerDisplayFormat _displayFormat = TimerDisplayFormat::HourMinuteSecond;
    std::string _expiredText = "--:--";
    bool _useThresholdSplit = false;
    std::string _dayHourKey = "remain_time_DDHH";
    std::string _hourMinuteKey = "remain_time_HHMM";
    AutoTimerType _autoTimerType = AutoTimerType::DailyReset;
    int _fixedHour = 0;
    int _fixedMinute = 0;
    bool _autoRestart = true;
    Engine::Ref<TimeEventChannel> _timeEventChannel;
    Engine::DateTime _targetTime;
    bool _isTimerActive = false;
    std::string _appliedKey;
};

} // namespace Morvane::Template

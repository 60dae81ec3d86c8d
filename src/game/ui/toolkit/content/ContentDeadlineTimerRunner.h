#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"

#include <functional>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class TimeEventChannel;
class UI_TimerDisplay;

/// Counts down to a live event's end on its entry button and closes the entry when the event ends. Unarmed until a
/// real deadline is seen (the minimum date means none); then it alternates between running and expired as the
/// entry's answers change.
class ContentDeadlineTimerRunner final : public Engine::Object {
public:
    ContentDeadlineTimerRunner(Engine::Ref<UI_TimerDisplay> timerDisplay, Engine::Ref<Engine::Node> expireCloseTarget,
        std::function<Engine::DateTime()> getDeadline, std::function<bool()> isExpired,
        std::function<void()> notifyExpired);

    void Enable();
    void Refresh();
    void Disable();

    bool IsArmed() const noexcept { return _armed; }

private:
    void HandleSecondChanged(const Engine::DateTime& now);
    void ApplyExpired();

    Engine::Ref<UI_TimerDisplay> _timerDisplay;
    Engine::Ref<Engine::Node> _expireCloseTarget;
    std::function<Engine::DateTime()> _getDeadline;
    std::function<bool()> _isExpired;
    std::function<void()> _notifyExpired;
    Engine::Ref<TimeEventChannel> _timeEventChannel;
    bool _armed = false;
    bool _expiredNotified = false;
};

} // namespace Morvane::Template

#pragma once

namespace Engine {
class DateTime;
}

namespace Morvane::Template {

/// A player model with daily state. It resets only when `currentTime`'s UTC day is later than its stored reset day,
/// so a time in year 1 (an unanchored clock) resets nothing.
class IDailyResettable {
public:
    virtual void PerformDailyResetIfNeeded(const Engine::DateTime& currentTime) = 0;

protected:
    ~IDailyResettable() = default;
};

} // namespace Morvane::Template

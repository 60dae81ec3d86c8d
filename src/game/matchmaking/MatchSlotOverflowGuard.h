#pragma once

#include "engine/base/Object.h"
#include "engine/base/Task.h"

#include <cstdint>

namespace Morvane::Template {

/// Guards the battle against a match in which this client was given a player beyond the match's size (a room left
/// over from an earlier match): it then forgets the session and the matchmaking id and returns to the lobby, once.
class MatchSlotOverflowGuard final : public Engine::Object {
public:
    ~MatchSlotOverflowGuard() override;

    /// Checks the local player now when it is known, and when its add is confirmed. One-based limit.
    void Begin(int32_t maxValidPlayerRef);
    void Dispose();
    bool IsTriggered() const noexcept { return _triggered; }

    void HandleUserSlotResolved();

private:
    void Check(int32_t playerRef);
    Engine::Task<> RecoverAsync();

    bool _subscribed = false;
    int32_t _maxValidPlayerRef = 0;
    bool _triggered = false;
};

} // namespace Morvane::Template

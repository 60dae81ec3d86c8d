#pragma once

#include <cstdint>

namespace Morvane::Template {

class QuantumSessionService;

/// Takes the local player's own slot back for the human after it was handed to a bot: while the slot is not under
/// human control in the foreground of a running gameplay phase, it asks the simulation to switch it back, every
/// second for the first ten accepted requests and every five seconds after that. Ticked every frame by the match's
/// lifecycle owner.
class SelfSlotReclaimGuardian final {
public:
    static constexpr float CHECK_INTERVAL_SECONDS = 1.0f;
    static constexpr int32_t BACKOFF_AFTER_RESENDS = 10;
    static constexpr float BACKOFF_INTERVAL_SECONDS = 5.0f;

    /// `deltaSeconds` is the unscaled frame time; `isForeground` is true while the application is in front and has
    /// focus.
    void Tick(QuantumSessionService& session, float deltaSeconds, bool isForeground);
    int32_t ResendCount() const noexcept { return _resendCount; }

private:
    float _checkElapsed = 0;
    int32_t _resendCount = 0;
};

} // namespace Morvane::Template

#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/base/Waits.h"

namespace Morvane::Template {

class StatCalculator;

/// Configures a bot lane's relic economy in the simulation once at match start, and sends again until the verified
/// frame shows it configured, at most ten times.
class BotRelicEconomySender final {
public:
    static constexpr int CONFIRM_INTERVAL_MS = 1000;
    static constexpr int ATTEMPT_LIMIT = 10;

    /// Started without awaiting it; the token is the brain's destruction.
    static Engine::Task<> SendAsync(
        Engine::Ref<StatCalculator> statCalculator, int botSlot, Engine::CancellationToken cancellation);
    /// The frame (verified, else predicted) does not count the slot as a person's; false without a frame.
    static bool IsBotOwnedSlot(int botSlot);
};

} // namespace Morvane::Template

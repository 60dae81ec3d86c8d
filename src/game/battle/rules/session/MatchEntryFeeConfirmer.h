#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"

#include <cstdint>
#include <functional>

namespace Morvane::Template {

class UserPendingEntryFeeModel;

/// Makes the pending entry fee of the match final once the match really started; from then on it is no longer
/// refunded by the lobby. Clears at most once per match.
class MatchEntryFeeConfirmer final : public Engine::Object {
public:
    explicit MatchEntryFeeConfirmer(Engine::Ref<UserPendingEntryFeeModel> pendingEntryFeeModel);

    /// Bot matches, as soon as the session started.
    void ConfirmNow();
    /// Online matches, once the simulation was seen to progress: waits for the local player and clears the fee
    /// only when its one-based index is at most `maxValidPlayerRef`, then calls `onConfirmed`. A player placed
    /// beyond the valid seats keeps the fee pending for the lobby to settle. Only the first call counts; a
    /// cancellation ends the wait silently.
    void ConfirmWhenSlotValid(
        int32_t maxValidPlayerRef, Engine::CancellationToken cancellation, std::function<void()> onConfirmed);
    bool IsWaitingSlot() const noexcept { return _isWaitingSlot; }

private:
    Engine::Task<> WaitAndConfirm(
        int32_t maxValidPlayerRef, Engine::CancellationToken cancellation, std::function<void()> onConfirmed);

    Engine::Ref<UserPendingEntryFeeModel> _pendingEntryFeeModel;
    bool _isWaitingSlot = false;
};

} // namespace Morvane::Template

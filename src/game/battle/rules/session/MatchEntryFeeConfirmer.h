#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"

#include <cstdint>
#include <functional>

namespace Morvane::Template {

class MatchProgressSnapshotRecorder;
class UserPendingEntryFeeModel;

/// Makes the pending entry fee of the match final once the match really started; from then on it is no longer
/// refunded by the lobby. Clears at most once per match.
class MatchEntryFeeConfirmer final : public Engine::Object {
public:
    explicit MatchEntryFeeConfirmer(Engine::Ref<UserPendingEntryFeeModel> pendingEntryFeeModel);

    /// The match's progress recorder, told as the fee becomes final so that the progress is written first.
    void SetProgressRecorder(Engine::Ref<MatchProgressSnapshotRecorder> recorder) { _progressRecorder = recorder; }
    /// Bot matches, as soon as the session started. The progress reached is written before the fee is cleared: a
    /// kill between the two writes leaves a fee with progress saved after it, which the lobby settles as a match
    /// played, as it would have settled both writes; the other order would leave a fee spent and nothing to pay.
    void ConfirmNow();
    /// Online matches, once the simulation was seen to progress: waits for the local player and clears the fee
    /// only when its one-based index is at most `maxValidPlayerRef`, then calls `onConfirmed`. A player placed
    /// beyond the valid seats keeps the fee pending for the lobby to settle. Only the first call counts; a
    /// cancellation ends the wait silently.
    void ConfirmWhenSlotValid(
        int32_t maxValidPlayerRef, Engine::CancellationToken cancellation, std::function<void()> onConfirmed);

private:
    Engine::Task<> WaitAndConfirm(
        int32_t maxValidPlayerRef, Engine::CancellationToken cancellation, std::function<void()> onConfirmed);

    Engine::Ref<UserPendingEntryFeeModel> _pendingEntryFeeModel;
    Engine::Ref<MatchProgressSnapshotRecorder> _progressRecorder;
    bool _isWaitingSlot = false;
};

} // namespace Morvane::Template

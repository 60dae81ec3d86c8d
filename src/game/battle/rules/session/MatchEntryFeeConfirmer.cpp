/*
 * Settles when the pending entry fee stops being pending: at once through ConfirmNow, or through a
 * coroutine that waits for the local player's seat and then calls ConfirmNow. Both the recorder
 * and the fee model may be null, in which case their step is skipped.
 */
#include "game/battle/rules/session/MatchEntryFeeConfirmer.h"

#include "engine/base/Waits.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/MatchProgressSnapshotRecorder.h"
#include "game/player/journals/UserPendingEntryFeeModel.h"

namespace Morvane::Template {

MatchEntryFeeConfirmer::MatchEntryFeeConfirmer(Engine::Ref<UserPendingEntryFeeModel> pendingEntryFeeModel)
    : _pendingEntryFeeModel(std::move(pendingEntryFeeModel))
{
}

void MatchEntryFeeConfirmer::ConfirmNow()
{
    if (_progressRecorder)
        _progressRecorder->RecordAsEntryFeeBecomesFinal();
    if (_pendingEntryFeeModel)
        _pendingEntryFeeModel->Clear();
}

void MatchEntryFeeConfirmer::ConfirmWhenSlotValid(
    int32_t maxValidPlayerRef, Engine::CancellationToken cancellation, std::function<void()> onConfirmed)
{
    if (_isWaitingSlot)
        return;
    // Not set back when the wait ends, so a later call is ignored even after a cancellation or an
    // invalid seat.
    _isWaitingSlot = true;
    WaitAndConfirm(maxValidPlayerRef, std::move(cancellation), std::move(onConfirmed)).Forget();
}

Engine::Task<> MatchEntryFeeConfirmer::WaitAndConfirm(
    int32_t maxValidPlayerRef, Engine::CancellationToken cancellation, std::function<void()> onConfirmed)
{
    while (!LocalPlayerSlotResolver::IsResolved()) {
        if (cancellation.IsCancellationRequested())
            co_return;
        co_await Engine::NextFrame(cancellation);
    }
    // Checked again because the loop is skipped entirely when the player is already resolved.
    if (cancellation.IsCancellationRequested())
        co_return;
    // With a limit of 2, index 2 confirms the fee, while index 3 leaves it pending and onConfirmed
    // is not called.
    if (LocalPlayerSlotResolver::UserPlayerIndex().Value > maxValidPlayerRef)
        co_return;
    ConfirmNow();
    if (onConfirmed)
        onConfirmed();
}

} // namespace Morvane::Template

/*
 * Listens for captains appearing and snaps one into its dead pose when the frame already marks its
 * lane dead. HandleCaptainAppeared makes that check and starts RestoreAsync without awaiting it;
 * the task waits for the skin before posing. Initialize and Dispose pair the subscription, while
 * the token given to Initialize is what cancels a running wait.
 */
#include "game/battle/rules/pvp/PvpCaptainDeathRestorer.h"

#include "engine/base/Time.h"
#include "engine/base/Waits.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/units/captain/CaptainAnimationController.h"
#include "game/battle/units/captain/CaptainController.h"
#include "game/battle/units/captain/ICaptainService.h"
#include "lockstep/Frame.h"
#include "simulation/state/MatchGlobals.h"

namespace Morvane::Template {

void PvpCaptainDeathRestorer::Initialize(
    Engine::Ref<ICaptainService> captainService, Engine::CancellationToken cancellationToken)
{
    // Drops any earlier subscription before the service is replaced, as Dispose can only
    // unsubscribe from the service still stored.
    Dispose();
    _captainService = std::move(captainService);
    _cancellationToken = cancellationToken;
    if (_captainService)
        _captainService->OnCaptainAppeared().Subscribe(this, &PvpCaptainDeathRestorer::HandleCaptainAppeared);
}

// May run repeatedly: with the service cleared, a later call such as the destructor's does
// nothing.
void PvpCaptainDeathRestorer::Dispose()
{
    if (_captainService)
        _captainService->OnCaptainAppeared().Unsubscribe(this, &PvpCaptainDeathRestorer::HandleCaptainAppeared);
    _captainService = {};
}

void PvpCaptainDeathRestorer::HandleCaptainAppeared(const int32_t& lane)
{
    if (lane < 0 || lane >= LANE_COUNT)
        return;
    const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted();
    if (!frame || Globals(*frame).PvpLaneDead[size_t(lane)] == 0)
        return;
    RestoreAsync(lane).Forget();
}

Engine::Task<> PvpCaptainDeathRestorer::RestoreAsync(int32_t lane)
{
    const Engine::Ref<CaptainController> captain
        = _captainService ? Engine::RefCast<CaptainController>(_captainService->GetCaptainByPlayerIndex(lane))
                          : Engine::Ref<CaptainController>();
    const Engine::Ref<CaptainAnimationController> animation
        = captain ? captain->AnimationController() : Engine::Ref<CaptainAnimationController>();
    if (!animation)
        co_return;
    try {
        // Measured in unscaled time, so the limit stays at 5 real seconds whatever the game speed.
        // A skin that is ready at once skips the wait.
        const double started = Engine::Time::UnscaledTime();
        while (!animation->IsSkinReady() && Engine::Time::UnscaledTime() - started < SKIN_WAIT_TIMEOUT)
            co_await Engine::NextFrame(_cancellationToken);
    } catch (const Engine::OperationCanceled&) {
        co_return;
    }
    // The loop also ends on timeout, so readiness is asked again here.
    if (captain && animation && animation->IsSkinReady())
        captain->SnapToDeadPose();
}

} // namespace Morvane::Template

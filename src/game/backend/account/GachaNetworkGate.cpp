/*
 * Holds a caller until the device is online and, for the committing variant, until a forced save
 * has gone through. Both waits poll the network state and keep a waiting popup scope alive
 * meanwhile; they report cancellation as false instead of throwing.
 */
#include "game/backend/account/GachaNetworkGate.h"

#include "engine/base/Time.h"
#include "engine/base/Waits.h"
#include "engine/device/NetworkStatus.h"
#include "game/backend/account/ServerWaitingPopupScope.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserTutorialModel.h"

namespace Morvane::Template {

bool GachaNetworkGate::IsOffline()
{
    return Engine::NetworkStatus::Current() == Engine::Reachability::NotReachable;
}

Engine::Task<bool> GachaNetworkGate::WaitOnlineAsync(Engine::CancellationToken token)
{
    if (!IsOffline())
        co_return true;
    const ServerWaitingPopupScope waiting;
    while (true) {
        // Being online is tested before the token, so a cancelled call still returns true when the
        // connection is back.
        if (!IsOffline())
            co_return true;
        if (token.IsCancellationRequested())
            co_return false;
        if (!co_await Engine::DelayUnscaled(RECONNECT_POLL_SECONDS, token).SuppressCancellation())
            co_return false;
    }
}

bool GachaNetworkGate::IsTutorialSaveGated(const Engine::Ref<UserDataManager>& userDataManager)
{
    const auto tutorial = userDataManager ? userDataManager->UserTutorialModel() : nullptr;
    // A missing manager or tutorial model counts as not cleared.
    return !tutorial || !tutorial->IsClearOrSkipped();
}

Engine::Task<bool> GachaNetworkGate::WaitOnlineAndCommitAsync(
    Engine::Ref<UserDataManager> userDataManager, Engine::CancellationToken token)
{
    // Must come before the tutorial check, which takes a missing manager as gated and would let
    // the caller go on with true.
    if (!userDataManager)
        co_return false;
    if (IsTutorialSaveGated(userDataManager))
        co_return true;
    const ServerWaitingPopupScope waiting;
    while (true) {
        while (IsOffline()) {
            if (token.IsCancellationRequested())
                co_return false;
            if (!co_await Engine::DelayUnscaled(RECONNECT_POLL_SECONDS, token).SuppressCancellation())
                co_return false;
        }
        // Asked again because the waits above may have taken long and the manager is used right
        // after.
        if (!userDataManager)
            co_return false;
        const auto save = userDataManager->ForceServerSaveAsync(false);
        const bool finished = co_await Engine::WaitUntil(
            [&save] { return save.IsDone(); }, COMMIT_TIMEOUT_SECONDS, Engine::Time::Unscaled(), token)
                                  .SuppressCancellation();
        // Tested before the result, so a cancelled call returns false even if the save has just
        // succeeded.
        if (token.IsCancellationRequested() || save.IsCanceled())
            co_return false;
        // A save that ended with an error other than cancellation passes it on.
        if (finished && save.Result())
            co_return true;
        // A failure or a 15 s timeout while online is final. If the device is offline by now, the
        // loop waits for the connection and starts a new save.
        if (!IsOffline())
            co_return false;
    }
}

} // namespace Morvane::Template

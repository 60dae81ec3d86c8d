#include "game/backend/account/GachaNetworkGate.h"

#include "engine/base/Waits.h"
#include "engine/device/NetworkStatus.h"
#include "game/backend/account/ServerWaitingPopupScope.h"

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
        if (!IsOffline())
            co_return true;
        if (token.IsCancellationRequested())
            co_return false;
        if (!co_await Engine::DelayUnscaled(RECONNECT_POLL_SECONDS, token).SuppressCancellation())
            co_return false;
    }
}

} // namespace Morvane::Template

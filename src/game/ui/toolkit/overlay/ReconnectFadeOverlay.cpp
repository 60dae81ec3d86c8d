/*
 * Switches a full-screen cover on and off through static calls that act on one registered
 * instance. `Show` also starts a timed wait that hides the cover by itself, and `Hide` cancels it.
 */
#include "game/ui/toolkit/overlay/ReconnectFadeOverlay.h"

#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

namespace Morvane::Template {

REGISTER_COMPONENT(ReconnectFadeOverlay);

void ReconnectFadeOverlay::OnCreate()
{
    _instance = Engine::Ref<ReconnectFadeOverlay>(this);
    if (_overlayRoot)
        _overlayRoot->SetActive(false);
}

void ReconnectFadeOverlay::OnDestroy()
{
    CancelWatchdog();
    // An older overlay may be destroyed after a newer one has registered; it must not remove the
    // newer one.
    if (_instance.TryGet() == this)
        _instance.Reset();
}

void ReconnectFadeOverlay::Show()
{
    if (!_instance || !_instance->_overlayRoot)
        return;
    _instance->_overlayRoot->SetActive(true);
    _instance->StartWatchdog();
}

void ReconnectFadeOverlay::Hide()
{
    if (!_instance || !_instance->_overlayRoot)
        return;
    _instance->_overlayRoot->SetActive(false);
    _instance->CancelWatchdog();
}

bool ReconnectFadeOverlay::IsShown()
{
    return _instance && _instance->_overlayRoot && _instance->_overlayRoot->IsActiveSelf();
}

void ReconnectFadeOverlay::StartWatchdog()
{
    // Each `Show` starts the full time again: shown at 0 s and again at 50 s, the cover goes at
    // 110 s and not at 60 s.
    CancelWatchdog();
    _watchdogCts.emplace(Engine::CancellationSource::Linked({ DestroyToken() }));
    WatchdogAsync(_watchdogCts->Token()).Forget();
}

void ReconnectFadeOverlay::CancelWatchdog()
{
    if (!_watchdogCts)
        return;
    _watchdogCts->Cancel();
    _watchdogCts.reset();
}

Engine::Task<> ReconnectFadeOverlay::WatchdogAsync(Engine::CancellationToken token)
{
    // False means the wait was cancelled. The cover is then left alone, since a newer `Show` may
    // be using it.
    if (!co_await Engine::DelayUnscaled(WATCHDOG_TIMEOUT_SECONDS, token).SuppressCancellation())
        co_return;
    if (_overlayRoot)
        _overlayRoot->SetActive(false);
}

} // namespace Morvane::Template

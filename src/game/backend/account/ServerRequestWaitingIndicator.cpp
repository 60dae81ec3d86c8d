/*
 * Counts the watched requests between the transport's start and end events and turns that count
 * into a delayed opening and a delayed closing of one popup. The first request to start arms the
 * show delay; the last to end cancels it, or arms the linger if the popup was already asked for.
 * Requests started in a silent scope go into a count of their own and do not touch the popup.
 * `_isPopupRequested` holds whether the popup is wanted, and `_isOpening` covers the time until it
 * reports back, so that the two can disagree for a while and be settled in `HandlePopupOpened`.
 */
#include "game/backend/account/ServerRequestWaitingIndicator.h"

#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/backend/CavrixTransport.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/ServiceEventChannel.h"
#include "game/core/events/EventHub.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(ServerRequestWaitingIndicator);

bool ServerRequestWaitingIndicator::IsWatched(std::string_view path)
{
    // "/v1/stage/getRank" also covers "/v1/stage/getRankAround", while "/v1/stage/getPrevRank"
    // matches no entry.
    return std::any_of(WaitingPathPrefixes.begin(), WaitingPathPrefixes.end(),
        [&](std::string_view prefix) { return path.starts_with(prefix); });
}

void ServerRequestWaitingIndicator::OnCreate()
{
    const auto hub = EventHub::Instance();
    _popupEventChannel = hub->GetEvent<PopupEventChannel>();
    _serviceEventChannel = hub->GetEvent<ServiceEventChannel>();
}

void ServerRequestWaitingIndicator::OnEnable()
{
    if (_serviceEventChannel)
        _serviceEventChannel->OnGlobalInitializeComplete.Subscribe(
            this, &ServerRequestWaitingIndicator::HandleGlobalInitializeComplete);
    CavrixTransport::RequestStarted.Subscribe(this, &ServerRequestWaitingIndicator::HandleRequestStarted);
    CavrixTransport::RequestEnded.Subscribe(this, &ServerRequestWaitingIndicator::HandleRequestEnded);
}

void ServerRequestWaitingIndicator::OnDisable()
{
    if (_serviceEventChannel)
        _serviceEventChannel->OnGlobalInitializeComplete.Unsubscribe(
            this, &ServerRequestWaitingIndicator::HandleGlobalInitializeComplete);
    CavrixTransport::RequestStarted.Unsubscribe(this, &ServerRequestWaitingIndicator::HandleRequestStarted);
    CavrixTransport::RequestEnded.Unsubscribe(this, &ServerRequestWaitingIndicator::HandleRequestEnded);
    _showCts.Cancel();
    _hideCts.Cancel();
    Hide();
    // Ends are no longer heard after the unsubscribing, so counts left standing might never come
    // down. The two silent counts are static and would even outlive this component.
    _activeRequestCount = 0;
    _silentScopeCount = 0;
    _silentInFlightCount = 0;
}

void ServerRequestWaitingIndicator::HandleGlobalInitializeComplete()
{
    // `StartShowDelay` does nothing before this flag is set, so requests already running get their
    // delay started here, in full from now on.
    _isPopupSystemReady = true;
    if (_activeRequestCount > 0 && !_isPopupRequested)
        StartShowDelay();
}

void ServerRequestWaitingIndicator::HandleRequestStarted(const std::string& path)
{
    if (!IsWatched(path))
        return;
    // Silence is decided at the start: a request begun inside a scope stays silent even when the
    // scope closes before the answer.
    if (_silentScopeCount > 0) {
        ++_silentInFlightCount;
        return;
    }
    // Only the step from 0 to 1 goes on. A request that starts during the linger cancels the
    // closing, so requests in quick succession keep one popup up.
    if (_activeRequestCount++ > 0)
        return;
    _hideCts.Cancel();
    if (!_isPopupRequested)
        StartShowDelay();
}

void ServerRequestWaitingIndicator::HandleRequestEnded(const std::string& path)
{
    if (!IsWatched(path))
        return;
    // Silent requests are counted, not named: the next watched request to end uses the count up.
    if (_silentInFlightCount >= 1) {
        --_silentInFlightCount;
        return;
    }
    // An end whose start came before the subscription finds the count at 0 and must not take it to
    // -1.
    _activeRequestCount = std::max(0, _activeRequestCount - 1);
    if (_activeRequestCount > 0)
        return;
    // With the default delays, a request of 0.1 s ends here before the popup is asked for; one of
    // 0.4 s shows it at 0.15 s and hides it at about 0.5 s.
    _showCts.Cancel();
    if (_isPopupRequested)
        StartHideLinger();
}

void ServerRequestWaitingIndicator::StartShowDelay()
{
    if (!_isPopupSystemReady)
        return;
    _showCts.Cancel();
    // Linked to the destroy token, so the wait also ends with the component.
    _showCts = Engine::CancellationSource::Linked({ DestroyToken() });
    ShowAfterAsync(_showDelaySeconds, _showCts.Token()).Forget();
}

void ServerRequestWaitingIndicator::StartHideLinger()
{
    _hideCts.Cancel();
    _hideCts = Engine::CancellationSource::Linked({ DestroyToken() });
    HideAfterAsync(_hideLingerSeconds, _hideCts.Token()).Forget();
}

Engine::Task<> ServerRequestWaitingIndicator::ShowAfterAsync(double seconds, Engine::CancellationToken token)
{
    // A cancelled delay yields false instead of throwing, so the popup is left as it is.
    if (co_await Engine::DelayUnscaled(seconds, token).SuppressCancellation())
        Show();
}

Engine::Task<> ServerRequestWaitingIndicator::HideAfterAsync(double seconds, Engine::CancellationToken token)
{
    if (co_await Engine::DelayUnscaled(seconds, token).SuppressCancellation())
        Hide();
}

void ServerRequestWaitingIndicator::Show()
{
    if (_isPopupRequested)
        return;
    // Set before the check for a pending opening: if an earlier one is still unanswered, the flag
    // alone keeps that popup when it arrives, without a second request.
    _isPopupRequested = true;
    if (_isOpening || !_popupEventChannel)
        return;
    _isOpening = true;
    _popupEventChannel->RequestPopupOpen(EPopupType::Popup_ServerWaiting,
        Callback<void(Engine::Ref<PopupBase>)>(this, &ServerRequestWaitingIndicator::HandlePopupOpened));
}

void ServerRequestWaitingIndicator::HandlePopupOpened(const Engine::Ref<PopupBase>&)
{
    _isOpening = false;
    // The popup was hidden while it was still opening, so it is asked to close again now that it
    // exists.
    if (!_isPopupRequested && _popupEventChannel)
        _popupEventChannel->RequestPopupClose(EPopupType::Popup_ServerWaiting);
}

void ServerRequestWaitingIndicator::Hide()
{
    if (!_isPopupRequested)
        return;
    _isPopupRequested = false;
    if (_popupEventChannel)
        _popupEventChannel->RequestPopupClose(EPopupType::Popup_ServerWaiting);
}

} // namespace Morvane::Template

#include "game/backend/account/ServerWaitingPopupScope.h"

#include "engine/base/Time.h"
#include "engine/base/Waits.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/ui/account/server/UI_ServerWaitingPopupController.h"

namespace Morvane::Template {
namespace {

/// How long an asked-for popup may take to open before the scope stops waiting for it, in seconds.
constexpr double OpenAnswerSeconds = 5.0;

} // namespace

ServerWaitingPopupScope::ServerWaitingPopupScope(EPopupType popupType, double showDelaySeconds)
    : _opener(Engine::New<Opener>(popupType, showDelaySeconds))
{
    _opener->RunAsync().Forget();
}

void ServerWaitingPopupScope::Dispose()
{
    if (_opener)
        _opener->Dispose();
    _opener.Reset();
}

Engine::Task<> ServerWaitingPopupScope::Opener::RunAsync()
{
    _popupEventChannel = EventHub::Instance()->GetEvent<PopupEventChannel>();
    if (!co_await Engine::DelayUnscaled(_showDelaySeconds, _delayCts.Token()).SuppressCancellation())
        co_return;
    if (!_popupEventChannel)
        co_return;
    _popupEventChannel->RequestPopupOpen(
        _popupType, Callback<void(Engine::Ref<PopupBase>)>(this, &Opener::HandlePopupOpened));
    // This task keeps the opener alive until the popup has opened, so that a scope ended meanwhile still closes it.
    co_await Engine::WaitUntil([this] { return _isOpenAnswered; }, OpenAnswerSeconds, Engine::Time::Unscaled());
}

void ServerWaitingPopupScope::Opener::Dispose()
{
    if (_isDisposed)
        return;
    _isDisposed = true;
    _delayCts.Cancel();
    if (_isOpened && _popupEventChannel)
        _popupEventChannel->RequestPopupClose(_popupType);
}

void ServerWaitingPopupScope::Opener::HandlePopupOpened(const Engine::Ref<PopupBase>& popup)
{
    _isOpenAnswered = true;
    if (_isDisposed) {
        if (_popupEventChannel)
            _popupEventChannel->RequestPopupClose(_popupType);
        return;
    }
    _openedPopup = popup;
    _isOpened = true;
    // The popup closes itself after a while unless told otherwise; this scope decides when the wait is over.
    if (const auto waiting = Engine::RefCast<UI_ServerWaitingPopupController>(popup))
        waiting->DisableSafetyTimeout();
}

} // namespace Morvane::Template

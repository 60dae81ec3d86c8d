/*
 * Runs the manual login as two cooperating coroutines. WaitForLoginAsync shows the panel and
 * suspends on a completion source; each button click starts LoginAsync, which gets a platform id,
 * sends it to the login service and completes that source on success. The presence of
 * `_loginCompletion` marks a running wait, and `_isRequesting` keeps a second click from starting
 * another attempt meanwhile. Both are shared by the two coroutines, so either may have changed
 * after a suspension.
 */
#include "game/ui/account/UI_LoginPanelController.h"

#include "engine/base/Combinators.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/backend/account/AccountLoginService.h"
#include "game/backend/account/LinkAccountDataReader.h"
#include "game/backend/account/platform/PlatformAuthServiceFactory.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/ui/account/UI_LoginPanelView.h"
#include "game/ui/toolkit/EPopupType.h"

#include <stdexcept>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_LoginPanelController);

void UI_LoginPanelController::OnCreate()
{
    _loginService = Engine::New<AccountLoginService>();
    _popupEventChannel = EventHub::Instance()->GetEvent<PopupEventChannel>();
    if (_view)
        _view->SetPanelVisible(false);
}

void UI_LoginPanelController::OnEnable()
{
    if (!_view)
        return;
    _view->OnGoogleLoginClick.Subscribe(this, &UI_LoginPanelController::HandleGoogleLoginClick);
    _view->OnAppleLoginClick.Subscribe(this, &UI_LoginPanelController::HandleAppleLoginClick);
    _view->OnGuestLoginClick.Subscribe(this, &UI_LoginPanelController::HandleGuestLoginClick);
}

void UI_LoginPanelController::OnDisable()
{
    if (!_view)
        return;
    _view->OnGoogleLoginClick.Unsubscribe(this, &UI_LoginPanelController::HandleGoogleLoginClick);
    _view->OnAppleLoginClick.Unsubscribe(this, &UI_LoginPanelController::HandleAppleLoginClick);
    _view->OnGuestLoginClick.Unsubscribe(this, &UI_LoginPanelController::HandleGuestLoginClick);
}

Engine::Task<UI_LoginPanelController::LoginEnvelope> UI_LoginPanelController::WaitForLoginAsync(
    Engine::CancellationToken cancellation)
{
    // There is a single completion source, so a second wait would replace the one the first caller
    // is suspended on.
    if (_loginCompletion)
        throw std::logic_error("[Login] 로그인 패널 대기가 이미 진행 중입니다.");
    _isRequesting = false;
    _loginCompletion.emplace();
    if (_view) {
        _view->SetAppleSectionVisible(false);
        _view->SetPanelVisible(true);
    }
    const Engine::Task<LoginEnvelope> waiting = _loginCompletion->Task();
    std::optional<LoginEnvelope> answer;
    std::exception_ptr failure;
    // The exception is held back so that success, failure and cancellation all pass through the
    // same cleanup: the panel is hidden and the source reset before the caller hears of it. Past
    // the rethrow, `answer` is certain to hold a value.
    try {
        answer = co_await Engine::AttachCancellation(waiting, cancellation);
    } catch (...) {
        failure = std::current_exception();
    }
    if (_view)
        _view->SetPanelVisible(false);
    // Ends the waiting state, so clicks are ignored again and a later wait may begin.
    _loginCompletion.reset();
    if (failure)
        std::rethrow_exception(failure);
    co_return std::move(*answer);
}

void UI_LoginPanelController::HandleGoogleLoginClick()
{
    // The click handler does not wait for the attempt; a successful one reaches the title flow
    // through the completion source.
    LoginAsync(EAccountPlatformType::AOS).Forget();
}

void UI_LoginPanelController::HandleAppleLoginClick()
{
    LoginAsync(EAccountPlatformType::iOS).Forget();
}

void UI_LoginPanelController::HandleGuestLoginClick()
{
    LoginAsync(EAccountPlatformType::GUEST).Forget();
}

Engine::Task<> UI_LoginPanelController::LoginAsync(EAccountPlatformType platformType)
{
    if (_isRequesting || !_loginCompletion)
        co_return;
    _isRequesting = true;
    try {
        std::optional<std::string> platformData;
        // A guest is identified by the device id, with no platform sign-in. A missing or empty id
        // from either path ends the attempt quietly, leaving the panel open.
        if (platformType == EAccountPlatformType::GUEST)
            platformData = LoginDeviceIdConfig::GetDeviceId();
        else
            platformData = co_await SignInPlatformAsync(platformType);
        if (platformData && !platformData->empty()) {
            if (_popupEventChannel)
                _popupEventChannel->RequestPopupOpen(EPopupType::Popup_ServerWaiting);
            std::optional<LoginEnvelope> answer;
            std::exception_ptr failure;
            // The failure is kept until the waiting popup has been asked to close, so an error
            // cannot leave it covering the panel; the outer handler then clears `_isRequesting`
            // and passes the error on.
            try {
                answer = co_await _loginService->LoginOnceAsync(platformType, *platformData);
            } catch (...) {
                failure = std::current_exception();
            }
            if (_popupEventChannel)
                _popupEventChannel->RequestPopupClose(EPopupType::Popup_ServerWaiting);
            if (failure)
                std::rethrow_exception(failure);
            // The source is checked again because the wait may have been cancelled while the
            // request was under way. An answer that is not OK is dropped and the wait goes on.
            if (AccountLoginService::IsLoginOK(*answer) && _loginCompletion)
                _loginCompletion->TrySetResult(std::move(*answer));
        }
    } catch (const Engine::OperationCanceled&) {
    } catch (...) {
        _isRequesting = false;
        throw;
    }
    _isRequesting = false;
}

Engine::Task<std::optional<std::string>> UI_LoginPanelController::SignInPlatformAsync(EAccountPlatformType platformType)
{
    // Held in the coroutine's frame, so the service outlives the suspended sign-in.
    const Engine::Owned<IPlatformAuthService> service = PlatformAuthServiceFactory::Create(platformType);
    const PlatformSignInResult result = co_await service->SignInAsync(platformType, DestroyToken());
    if (result.IsSuccess())
        co_return result.UserId;
    co_return std::nullopt;
}

} // namespace Morvane::Template

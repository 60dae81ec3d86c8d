#pragma once

#include "engine/base/CompletionSource.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/backend/CavrixResponse.h"
#include "game/backend/account/EAccountPlatformType.h"
#include "game/backend/api/CXRecords.h"

#include <optional>
#include <string>

namespace Morvane::Template {

class AccountLoginService;
class PopupEventChannel;
class UI_LoginPanelView;

/// The manual sign-in over the splash, shown when the title flow cannot log in by itself: Google, Apple or guest.
/// The wait completes only with a successful login; a failed attempt leaves the panel open for another try.
class UI_LoginPanelController final : public Engine::Component {
    FIELDS(UI_LoginPanelController, _view)

public:
    using LoginEnvelope = CavrixResponse<CX::LoginResponse>;

    /// Shows the panel until the first successful login; throws `std::logic_error` while another wait runs, and
    /// the cancellation when cancelled.
    Engine::Task<LoginEnvelope> WaitForLoginAsync(Engine::CancellationToken cancellation);
    void HandleGoogleLoginClick();
    void HandleAppleLoginClick();
    void HandleGuestLoginClick();
    Engine::Task<> LoginAsync(EAccountPlatformType platformType);
    Engine::Task<std::optional<std::string>> SignInPlatformAsync(EAccountPlatformType platformType);

    bool IsWaiting() const { return _loginCompletion.has_value(); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<UI_LoginPanelView> _view;
    Engine::Owned<AccountLoginService> _loginService;
    Engine::Ref<PopupEventChannel> _popupEventChannel;
    std::optional<Engine::CompletionSource<LoginEnvelope>> _loginCompletion;
    bool _isRequesting = false;
};

} // namespace Morvane::Template

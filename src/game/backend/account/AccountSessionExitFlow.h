#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "game/backend/account/platform/IPlatformAuthService.h"

namespace Morvane::Template {

/// Ends the player's session and starts the game over from its base scene. A logout also forgets the session (the
/// token, its copy and the backend cookie) and signs out of the platform, so the next start waits for the login
/// panel; a restart keeps the token, so the next start logs in on its own. Both start the account state afresh, so
/// nothing of this account reaches the next. Make one with `Engine::New`.
class AccountSessionExitFlow final : public Engine::Object {
public:
    static constexpr const char* BaseSceneName = "0_Base";
    static constexpr const char* PendingRestartPrefsKey = "ReconnectTest_PendingRestart";

    explicit AccountSessionExitFlow(Engine::Ref<IPlatformAuthService> platformAuthService);

    Engine::Task<> LogoutToSplashAsync();
    Engine::Task<> RestartToSplashAsync();

private:
    Engine::Ref<IPlatformAuthService> _platformAuthService;
};

} // namespace Morvane::Template

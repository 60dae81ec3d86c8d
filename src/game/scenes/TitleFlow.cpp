/*
 * Runs a guest login and then a load of the saved player data as one background task; the load
 * starts only after an OK login, and the object's destroy token goes into each wait so that the
 * task does not outlive it.
 */
#include "game/scenes/TitleFlow.h"

#include "engine/base/Log.h"
#include "engine/base/Waits.h"
#include "engine/device/DeviceInfo.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/backend/CavrixConfig.h"
#include "game/backend/api/CX.h"

namespace Morvane::Template {

REGISTER_COMPONENT(TitleFlow);

void TitleFlow::OnCreate()
{
    RunAsync().Forget();
}

Engine::Task<> TitleFlow::RunAsync()
{
    while (true) {
        // Counted before the call is awaited, so a login still under way or one that fails is
        // included.
        ++_loginAttempts;
        const auto login = co_await CX::Account::CreateAccountOrLogin(
            {
                .platform_type = "GUEST",
                .platform_data = ApplicationIdentifier,
                .originalSystemCode = Engine::EnumText(Engine::DeviceInfo::Language()),
                .language = CavrixConfig::GetTranslateCountryCode(),
            },
            DestroyToken());
        // Again at once, but on the next frame: a call that fails without reaching the network must not spin.
        if (!login.isRspOK()) {
            co_await Engine::NextFrame(DestroyToken());
            continue;
        }
        const auto& user = login.Data.userData;
        Engine::Log::Info("TitleFlow", "login ok. admin={}, gamerId={}, newAccount={}", user && user->is_admin,
            user ? user->gamerId : std::string(), login.Data.isNewAccount);
        break;
    }
    while (!(co_await CX::GameData::LoadAll(DestroyToken())).isRspOK())
        co_await Engine::NextFrame(DestroyToken());
    // Reached only after an OK load, so IsDataLoaded stays false through failed tries.
    _isDataLoaded = true;
}

} // namespace Morvane::Template

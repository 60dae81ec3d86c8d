#pragma once

#include "engine/base/Ref.h"
#include "game/backend/CavrixResponse.h"
#include "game/backend/api/CXRecords.h"
#include "game/scenes/SceneInitializer_Base.h"

#include <optional>
#include <string>

namespace Morvane::Template {

class AppConfiguration;
class IPrefabService;
class ServiceEventChannel;

/// The title scene's start-up, from the moment the global services are up to the moment the game may be entered:
/// the start-up configuration, remote configuration, the version check, the login, the table overrides, the
/// player's saved data, its repairs, pending purchases and the refund gate. It raises `SceneInitializeComplete` at
/// the end, also after a failure, except when one of the two gates (version check, refund gate) failed: then the
/// player stays on the title. Its scene must leave `_playOnAwake` off; the flow starts from
/// `OnGlobalInitializeComplete`.
class SceneInitializer_Title final : public SceneInitializer_Base {
    FIELDS(SceneInitializer_Title)

public:
    using LoginEnvelope = CavrixResponse<CX::LoginResponse>;

    static constexpr double LoadRetrySeconds = 2.0;
    static constexpr const char* AppConfigurationKey = "App Configuration";

    Engine::Task<> Initialize() override;
    void HandleGlobalInitializeComplete();
    void HandleLoginPanelCompleted(const LoginEnvelope& response);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void RegisterService() override { }
    Engine::Task<> InitializeService() override;

private:
    Engine::Task<> RunFlowAsync();
    Engine::Task<> LoadAppConfigurationAsync();
    Engine::Task<> LoginAsync();
    Engine::Task<LoginEnvelope> WaitForLoginPanelAsync();
    Engine::Task<> LoadUserDataAsync();

    Engine::Ref<IPrefabService> _prefabService;
    Engine::Ref<ServiceEventChannel> _serviceEventChannel;
    Engine::Ref<AppConfiguration> _appConfiguration;
    std::optional<LoginEnvelope> _loginPanelResponse;
    bool _isWaitingForLoginPanel = false;
};

} // namespace Morvane::Template

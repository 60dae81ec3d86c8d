#include "game/scenes/SceneInitializer_Lobby.h"

#include "engine/audio/AudioSystem.h"
#include "engine/base/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "game/core/RLog.h"
#include "game/core/channels/SceneEventChannel.h"
#include "game/core/channels/ServiceEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/IPoolService.h"
#include "game/core/resource/IPrefabService.h"
#include "game/scenes/SceneCleaner.h"

#include <fmt/format.h>

namespace Morvane::Template {

REGISTER_COMPONENT(SceneInitializer_Lobby);

namespace {

constexpr const char* LogTag = "LobbyInit";

} // namespace

void SceneInitializer_Lobby::OnCreate()
{
    const Engine::Ref<EventHub> hub = EventHub::Instance();
    _serviceEventChannel = hub->GetEvent<ServiceEventChannel>();
    _sceneEventChannel = hub->GetEvent<SceneEventChannel>();
    SceneInitializer_Base::OnCreate();
}

Engine::Task<> SceneInitializer_Lobby::Initialize()
{
    try {
        Engine::Time::SetTimeScale(1);
        if (_cleaner)
            _cleaner->Clean();
        _prefabService = GlobalServiceLocator::Instance().Get<IPrefabService>();
        _poolService = GlobalServiceLocator::Instance().Get<IPoolService>();
        co_await GenerateScenePrefab();
        co_await SceneInitializer_Base::Initialize();
    } catch (const Engine::OperationCanceled&) {
    } catch (const std::exception& error) {
        RLog::LogError(
            fmt::format("로비 씬 초기화 실패 - 서비스가 일부만 등록된 채로 진행됩니다: {}", error.what()), LogTag);
    }
    if (!_serviceEventChannel)
        _serviceEventChannel = EventHub::Instance()->GetEvent<ServiceEventChannel>();
    if (_serviceEventChannel)
        _serviceEventChannel->SceneInitializeComplete();
}

Engine::Task<> SceneInitializer_Lobby::GenerateScenePrefab()
{
    if (!_prefabService)
        co_return;
    const std::shared_ptr<const Engine::Template> prefab = co_await _prefabService->LoadAsync(ScenePrefabKey);
    if (!prefab || IsDestroyed())
        co_return;
    Engine::TemplateInstance instance = prefab->Instantiate(nullptr);
    if (instance.detached && GetScene())
        GetScene()->AddRoot(*instance.detached);
}

void SceneInitializer_Lobby::RegisterService()
{
}

Engine::Task<> SceneInitializer_Lobby::InitializeService()
{
    co_return;
}

} // namespace Morvane::Template

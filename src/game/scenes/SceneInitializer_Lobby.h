#pragma once

#include "engine/base/Ref.h"
#include "game/scenes/SceneInitializer_Base.h"

namespace Morvane::Template {

class IPoolService;
class IPrefabService;
class SceneCleaner;
class SceneEventChannel;
class ServiceEventChannel;

/// The lobby scene's start, at every entry: resets what a match left behind, builds the "Scene - Lobby" template,
/// registers the lobby's services and deals with what the last match left. It reports its initialisation in every
/// case, also after a failure, so the scene loader never waits for it in vain.
class SceneInitializer_Lobby final : public SceneInitializer_Base {
    FIELDS(SceneInitializer_Lobby, _cleaner)

public:
    static constexpr const char* ScenePrefabKey = "Scene - Lobby";

    Engine::Task<> Initialize() override;
    Engine::Task<> GenerateScenePrefab();

protected:
    void OnCreate() override;
    void RegisterService() override;
    Engine::Task<> InitializeService() override;

private:
    Engine::Ref<SceneCleaner> _cleaner;
    Engine::Ref<ServiceEventChannel> _serviceEventChannel;
    Engine::Ref<SceneEventChannel> _sceneEventChannel;
    Engine::Ref<IPrefabService> _prefabService;
    Engine::Ref<IPoolService> _poolService;
};

} // namespace Morvane::Template

#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/TemplateRef.h"

#include <cstdint>
#include <string>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class IInGameMissionService;
class IPoolService;
class IRewardService;
class UI_MissionNotice;

/// Pops up a notice of the reward whenever an in-battle mission is cleared; notices come from the pool and go back.
class UI_MissionNoticeSpawner final : public Engine::Component {
public:
    FIELDS(UI_MissionNoticeSpawner, _noticePrefab, _spawnRoot)

    /// Listens to the scene's mission service; the battle calls it before that service starts.
    void Initialize();
    /// Only the services the notices need, for screens that show notices of their own.
    void InitializeSpawner();
    void Spawn(int rewardIndex, int rewardAmount);
    Engine::Task<> SpawnNotice(int rewardIndex, int rewardAmount);
    void HandleMissionCleared(const int32_t& missionIndex, const int32_t& rewardIndex, const int32_t& rewardAmount);
    void HandleNoticeReleased(Engine::Ref<Engine::Node> notice);

protected:
    void OnDestroy() override;

private:
    Engine::TemplateRef<UI_MissionNotice> _noticePrefab;
    Engine::Ref<Engine::Node> _spawnRoot;
    Engine::Ref<IInGameMissionService> _missionService;
    Engine::Ref<IPoolService> _poolService;
    Engine::Ref<IRewardService> _rewardService;
    std::string _noticePoolKey;
};

} // namespace Morvane::Template

/*
 * Turns each cleared mission with a reward above zero into a pooled notice. Initialize must run
 * first: it looks up the services and subscribes to the scene's mission service. A notice is then
 * spawned, shown, and later given back through HandleNoticeReleased, which returns it to the pool
 * under the same key it was spawned with.
 */
#include "game/ui/battle/UI_MissionNoticeSpawner.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/economy/IInGameMissionService.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/resource/IPoolService.h"
#include "game/services/IRewardService.h"
#include "game/ui/battle/UI_MissionNotice.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_MissionNoticeSpawner);

void UI_MissionNoticeSpawner::InitializeSpawner()
{
    GlobalServiceLocator& services = GlobalServiceLocator::Instance();
    _poolService = services.Get<IPoolService>();
    _rewardService = services.Get<IRewardService>();
    _noticePoolKey = _noticePrefab.Name();
}

void UI_MissionNoticeSpawner::Initialize()
{
    InitializeSpawner();
    // Initialize can run again, so the old subscription is dropped before the service is replaced;
    // otherwise one cleared mission could spawn two notices.
    if (_missionService)
        _missionService->OnMissionCleared().Unsubscribe(this, &UI_MissionNoticeSpawner::HandleMissionCleared);
    const SceneServiceLocator* locator = SceneServiceLocator::Instance();
    _missionService = locator ? locator->Get<IInGameMissionService>() : Engine::Ref<IInGameMissionService>();
    if (_missionService)
        _missionService->OnMissionCleared().Subscribe(this, &UI_MissionNoticeSpawner::HandleMissionCleared);
}

void UI_MissionNoticeSpawner::OnDestroy()
{
    if (_missionService)
        _missionService->OnMissionCleared().Unsubscribe(this, &UI_MissionNoticeSpawner::HandleMissionCleared);
}

void UI_MissionNoticeSpawner::HandleMissionCleared(
    const int32_t&, const int32_t& rewardIndex, const int32_t& rewardAmount)
{
    // A reward of zero or less shows nothing; Spawn has no such filter and shows the amount it is
    // given.
    if (rewardAmount > 0)
        SpawnNotice(rewardIndex, rewardAmount).Forget();
}

void UI_MissionNoticeSpawner::Spawn(int rewardIndex, int rewardAmount)
{
    SpawnNotice(rewardIndex, rewardAmount).Forget();
}

// Takes its arguments by value because it waits for the pool: the event passes references, which
// may be gone by the time the copy arrives.
Engine::Task<> UI_MissionNoticeSpawner::SpawnNotice(int rewardIndex, int rewardAmount)
{
    const auto prefab = _noticePrefab.Get();
    if (!prefab || !_poolService)
        co_return;
    const Engine::Ref<Engine::Node> parent = _spawnRoot ? _spawnRoot : Engine::Ref<Engine::Node>(&GetNode());
    const Engine::Ref<Engine::Node> copy
        = co_await _poolService->SpawnAsync(_noticePoolKey, prefab, parent, std::nullopt, glm::vec3(0));
    const auto notice = copy ? copy->GetComponent<UI_MissionNotice>() : Engine::Ref<UI_MissionNotice>();
    if (!notice)
        co_return;
    notice->Show(_rewardService ? _rewardService->GetRewardIconKey(rewardIndex) : std::string(), rewardAmount,
        Callback<void(Engine::Ref<Engine::Node>)>(this, &UI_MissionNoticeSpawner::HandleNoticeReleased));
}

// The notice calls this at most once per showing, so the pool does not get the same copy back
// twice.
void UI_MissionNoticeSpawner::HandleNoticeReleased(Engine::Ref<Engine::Node> notice)
{
    if (_poolService && notice)
        _poolService->Release(_noticePoolKey, notice);
}

} // namespace Morvane::Template

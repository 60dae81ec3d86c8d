#include "game/ui/toolkit/absorption/CurrencyAbsorptionManager.h"

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/IPoolService.h"
#include "game/core/resource/ITextureService.h"
#include "game/services/IRewardService.h"
#include "game/ui/toolkit/absorption/CurrencyAbsorptionEffect.h"
#include "game/ui/toolkit/absorption/CurrencyAbsorptionTarget.h"
#include "game/ui/toolkit/world/FollowingUIBase.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(CurrencyAbsorptionManager);

void CurrencyAbsorptionManager::OnCreate()
{
    if (const Engine::Ref<EventHub> hub = EventHub::Instance())
        _eventChannel = hub->GetEvent<CurrencyAbsorptionEventChannel>();
}

void CurrencyAbsorptionManager::InitializeService()
{
    if (!_poolService)
        _poolService = GlobalServiceLocator::Instance().Get<IPoolService>();
    if (!_rewardService)
        _rewardService = GlobalServiceLocator::Instance().Get<IRewardService>();
    if (!_textureService)
        _textureService = GlobalServiceLocator::Instance().Get<ITextureService>();
}

void CurrencyAbsorptionManager::OnEnable()
{
    if (!_eventChannel || _subscribed)
        return;
    _subscribed = true;
    _eventChannel->OnTargetRegistered.Subscribe(this, &CurrencyAbsorptionManager::HandleTargetRegistered);
    _eventChannel->OnTargetUnregistered.Subscribe(this, &CurrencyAbsorptionManager::HandleTargetUnregistered);
    _eventChannel->OnTypeTargetRegistered.Subscribe(this, &CurrencyAbsorptionManager::HandleTypeTargetRegistered);
    _eventChannel->OnTypeTargetUnregistered.Subscribe(this, &CurrencyAbsorptionManager::HandleTypeTargetUnregistered);
    _eventChannel->OnAbsorptionRequested.Subscribe(this, &CurrencyAbsorptionManager::HandleAbsorptionRequested);
}

void CurrencyAbsorptionManager::OnDisable()
{
    if (!_subscribed)
        return;
    _subscribed = false;
    _eventChannel->OnTargetRegistered.Unsubscribe(this, &CurrencyAbsorptionManager::HandleTargetRegistered);
    _eventChannel->OnTargetUnregistered.Unsubscribe(this, &CurrencyAbsorptionManager::HandleTargetUnregistered);
    _eventChannel->OnTypeTargetRegistered.Unsubscribe(this, &CurrencyAbsorptionManager::HandleTypeTargetRegistered);
    _eventChannel->OnTypeTargetUnregistered.Unsubscribe(this, &CurrencyAbsorptionManager::HandleTypeTargetUnregistered);
    _eventChannel->OnAbsorptionRequested.Unsubscribe(this, &CurrencyAbsorptionManager::HandleAbsorptionRequested);
}

void CurrencyAbsorptionManager::OnDestroy()
{
    _destroyed.Cancel();
}

void CurrencyAbsorptionManager::HandleTargetRegistered(
    const int32_t& index, const Engine::Ref<CurrencyAbsorptionTarget>& target)
{
    _activeTargets[index] = target;
    FlushWaitingRequests();
}

void CurrencyAbsorptionManager::HandleTargetUnregistered(
    const int32_t& index, const Engine::Ref<CurrencyAbsorptionTarget>& target)
{
    if (const auto found = _activeTargets.find(index); found != _activeTargets.end() && found->second == target)
        _activeTargets.erase(found);
}

void CurrencyAbsorptionManager::HandleTypeTargetRegistered(
    const ERewardType& type, const Engine::Ref<CurrencyAbsorptionTarget>& target)
{
    _activeTypeTargets[type] = target;
    FlushWaitingRequests();
}

void CurrencyAbsorptionManager::HandleTypeTargetUnregistered(
    const ERewardType& type, const Engine::Ref<CurrencyAbsorptionTarget>& target)
{
    if (const auto found = _activeTypeTargets.find(type); found != _activeTypeTargets.end() && found->second == target)
        _activeTypeTargets.erase(found);
}

void CurrencyAbsorptionManager::HandleAbsorptionRequested(const CurrencyAbsorptionRequest& request)
{
    if (!TryPlayImmediately(request))
        EnqueueWaitingRequest(request);
}

bool CurrencyAbsorptionManager::TryPlayImmediately(const CurrencyAbsorptionRequest& request)
{
    if (const auto found = _activeTargets.find(request.RewardIndex); found != _activeTargets.end() && found->second) {
        PlayAbsorptionEffect(request, found->second);
        return true;
    }
    if (_activeTypeTargets.empty())
        return false;
    InitializeService();
    if (!_rewardService)
        return false;
    const auto found = _activeTypeTargets.find(_rewardService->GetRewardType(request.RewardIndex));
    if (found == _activeTypeTargets.end() || !found->second)
        return false;
    PlayAbsorptionEffect(request, found->second);
    return true;
}

void CurrencyAbsorptionManager::EnqueueWaitingRequest(const CurrencyAbsorptionRequest& request)
{
    _waitingRequests.push_back({ request, static_cast<float>(Engine::Time::UnscaledTime()) + WAIT_TIMEOUT_SECONDS });
    if (!_isWaitLoopRunning)
        RunWaitTimeoutLoopAsync().Forget();
}

void CurrencyAbsorptionManager::FlushWaitingRequests()
{
    // Playing raises nothing that registers, so the list is stable while it is walked.
    std::erase_if(
        _waitingRequests, [this](const PendingRequest& pending) { return TryPlayImmediately(pending.Request); });
}

Engine::Task<> CurrencyAbsorptionManager::RunWaitTimeoutLoopAsync()
{
    _isWaitLoopRunning = true;
    const Engine::CancellationToken token = _destroyed.Token();
    try {
        while (!_waitingRequests.empty()) {
            co_await Engine::DelayUnscaled(WAIT_TICK_MS / 1000.0, token);
            const float now = static_cast<float>(Engine::Time::UnscaledTime());
            for (size_t i = _waitingRequests.size(); i-- > 0;)
                if (_waitingRequests[i].DeadlineUnscaledTime <= now)
                    _waitingRequests.erase(_waitingRequests.begin() + static_cast<std::ptrdiff_t>(i));
        }
    } catch (const Engine::OperationCanceled&) {
        co_return; // the manager is gone: nothing of it may be touched
    }
    _isWaitLoopRunning = false;
}

int CurrencyAbsorptionManager::CalculateIconCount(int64_t amount) const
{
    const int m = _minIconCount, top = _maxIconCount;
    if (amount <= 2)
        return m;
    if (amount >= 10'000)
        return top;
    const int extra = amount < 10 ? 2
        : amount < 50             ? 4
        : amount < 100            ? 6
        : amount < 500            ? 8
        : amount < 1'000          ? 10
        : amount < 5'000          ? 15
                                  : 20;
    return std::min(m + extra, top);
}

void CurrencyAbsorptionManager::PlayAbsorptionEffect(
    const CurrencyAbsorptionRequest& request, const Engine::Ref<CurrencyAbsorptionTarget>& target)
{
    const int count = CalculateIconCount(request.Amount);
    for (int i = 0; i < count; ++i)
        SpawnAndFlyIconAsync(request, target, i).Forget();
}

glm::vec3 CurrencyAbsorptionManager::GetRandomSpawnOffset() const
{
    // Where an icon starts is only seen: the view's generator.
    Engine::Random& random = Engine::Random::View();
    return { random.Range(-_spawnOffsetRange, _spawnOffsetRange), random.Range(-_spawnOffsetRange, _spawnOffsetRange),
        0 };
}

Engine::Task<> CurrencyAbsorptionManager::SpawnAndFlyIconAsync(
    CurrencyAbsorptionRequest request, Engine::Ref<CurrencyAbsorptionTarget> target, int index)
{
    InitializeService();
    const IPoolService::Prefab prefab = _iconPrefab ? _iconPrefab.Get() : nullptr;
    if (!_poolService || !prefab)
        co_return;
    const Engine::Ref<IPoolService> pool = _poolService;
    const Engine::CancellationToken token = _destroyed.Token();
    const Engine::Ref<Engine::Node> instance = co_await pool->SpawnAsync(POOL_KEY, prefab, _effectParent);
    if (token.IsCancellationRequested() || !instance)
        co_return;
    const Engine::Ref<CurrencyAbsorptionEffect> effect = instance->GetComponent<CurrencyAbsorptionEffect>();
    if (!effect) {
        pool->Release(POOL_KEY, instance);
        co_return;
    }
    ERewardType type {};
    if (_rewardService) {
        if (_textureService)
            effect->SetIcon(_textureService->Get(_rewardService->GetRewardIconKey(request.RewardIndex)));
        type = _rewardService->GetRewardType(request.RewardIndex);
    }
    const glm::vec3 start = request.StartWorldPosition + GetRandomSpawnOffset();
    FollowingUIBase::PlaceAtScreenPoint(*instance, { start.x, start.y });
    const glm::vec3 end = target ? target->GetWorldPosition() : start;
    const Engine::Ref<CurrencyAbsorptionEventChannel> channel = _eventChannel;
    const int32_t rewardIndex = request.RewardIndex;
    effect->FlyToTarget(end, static_cast<float>(index) * 0.02f, _firstMoveDistance, _firstMoveDuration, _pauseDuration,
        Callback<void()>(effect.Get(), std::function<void()>([channel, pool, instance, rewardIndex, type] {
            if (channel)
                channel->NotifyCurrencyArrived(rewardIndex, type);
            if (pool)
                pool->Release(POOL_KEY, instance);
        })));
}

} // namespace Morvane::Template

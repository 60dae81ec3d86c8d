/*
 * Holds the state behind currency-absorption effects: registered targets in two maps, one keyed by
 * reward index and one by reward type, and a list of requests that wait with a deadline. A
 * CurrencyAbsorptionTarget registers itself through CurrencyAbsorptionEventChannel while it is
 * enabled, and this component keeps a reference to the same kind of channel. Names listed in
 * FIELDS are the tunable settings; the members after them are runtime state. Waiting and icon
 * flight are coroutines, so their work can outlast the call that started them.
 */
#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/TemplateRef.h"
#include "game/core/channels/CurrencyAbsorptionEventChannel.h"
#include "game/tables/enums/ERewardType.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class CurrencyAbsorptionTarget;
class IPoolService;
class IRewardService;
class ITextureService;

/// Turns granted rewards into bursts of their icon that fly into the counter of the reward: it matches each request
/// to the target registered for its reward index (else for its reward type), keeps a request up to a second for a
/// target that has not registered yet, and spawns the pooled icons.
class CurrencyAbsorptionManager final : public Engine::Component {
public:
    FIELDS(CurrencyAbsorptionManager, _iconPrefab, _effectParent, _minIconCount, _maxIconCount, _spawnOffsetRange,
        _firstMoveDistance, _firstMoveDuration, _pauseDuration)

    static constexpr const char* POOL_KEY = "CurrencyAbsorptionEffect";
    static constexpr float WAIT_TIMEOUT_SECONDS = 1.0f;
    // Twenty ticks of 50 ms fill the one-second timeout, so changing either constant alone changes
    // how many ticks a request can wait.
    static constexpr int WAIT_TICK_MS = 50;

    // Holds the request by value, since the handlers receive it by reference and a waiting entry
    // has to outlive that call.
    struct PendingRequest {
        CurrencyAbsorptionRequest Request;
        float DeadlineUnscaledTime = 0;
    };

    int CalculateIconCount(int64_t amount) const;
    size_t WaitingCount() const { return _waitingRequests.size(); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void InitializeService();
    void HandleTargetRegistered(const int32_t& index, const Engine::Ref<CurrencyAbsorptionTarget>& target);
    void HandleTargetUnregistered(const int32_t& index, const Engine::Ref<CurrencyAbsorptionTarget>& target);
    void HandleTypeTargetRegistered(const ERewardType& type, const Engine::Ref<CurrencyAbsorptionTarget>& target);
    void HandleTypeTargetUnregistered(const ERewardType& type, const Engine::Ref<CurrencyAbsorptionTarget>& target);
    void HandleAbsorptionRequested(const CurrencyAbsorptionRequest& request);
    bool TryPlayImmediately(const CurrencyAbsorptionRequest& request);
    void EnqueueWaitingRequest(const CurrencyAbsorptionRequest& request);
    void FlushWaitingRequests();
    Engine::Task<> RunWaitTimeoutLoopAsync();
    void PlayAbsorptionEffect(
        const CurrencyAbsorptionRequest& request, const Engine::Ref<CurrencyAbsorptionTarget>& target);
    // Takes the request and target by value because a coroutine copies such parameters into its
    // own frame; references could dangle after the first suspension.
    Engine::Task<> SpawnAndFlyIconAsync(
        CurrencyAbsorptionRequest request, Engine::Ref<CurrencyAbsorptionTarget> target, int index);
    glm::vec3 GetRandomSpawnOffset() const;

    Engine::TemplateRef<> _iconPrefab;
    Engine::Ref<Engine::Node> _effectParent;
    int _minIconCount = 3;
    int _maxIconCount = 20;
    float _spawnOffsetRange = 30;
    float _firstMoveDistance = 150;
    float _firstMoveDuration = 0.2f;
    float _pauseDuration = 0.5f;

    // A map holds one target per key, so two targets cannot both be stored under the same reward
    // index.
    std::map<int32_t, Engine::Ref<CurrencyAbsorptionTarget>> _activeTargets;
    // A target registers either here or by index, depending on its _useRewardType, and never under
    // both at once.
    std::map<ERewardType, Engine::Ref<CurrencyAbsorptionTarget>> _activeTypeTargets;
    Engine::Ref<CurrencyAbsorptionEventChannel> _eventChannel;
    Engine::Ref<IPoolService> _poolService;
    Engine::Ref<IRewardService> _rewardService;
    Engine::Ref<ITextureService> _textureService;
    std::vector<PendingRequest> _waitingRequests;
    bool _isWaitLoopRunning = false;
    bool _subscribed = false;
    Engine::CancellationSource _destroyed;
};

} // namespace Morvane::Template

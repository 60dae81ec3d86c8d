/*
 * Links three sides that need not know each other: counters announce themselves as targets, reward
 * code requests a flight, and arrivals are reported back. Targets are announced either by reward
 * index or by reward type, through separate event pairs. The channel stores neither targets nor
 * requests, so matching a request to its target is up to the subscribers.
 */
#pragma once

#include "engine/base/Ref.h"
#include "game/core/events/ChannelEvent.h"
#include "game/core/events/EventChannel_Base.h"
#include "game/tables/enums/ERewardType.h"

#include <cstdint>
#include <glm/vec3.hpp>

namespace Morvane::Template {

class CurrencyAbsorptionTarget;

/// Currency icons to fly from a world position to the counter of their currency.
struct CurrencyAbsorptionRequest {
    int32_t RewardIndex = 0;
    // 64 bits wide, so amounts beyond the `int32_t` range fit.
    int64_t Amount = 0;
    glm::vec3 StartWorldPosition {};
};

/// Currency icons flying to their counters: the counters register, rewards ask, arrivals are announced.
class CurrencyAbsorptionEventChannel final : public EventChannel_Base {
public:
    ChannelEvent<int32_t, Engine::Ref<CurrencyAbsorptionTarget>> OnTargetRegistered;
    ChannelEvent<int32_t, Engine::Ref<CurrencyAbsorptionTarget>> OnTargetUnregistered;
    // The same target class as above, keyed by type instead of index; a target must be
    // unregistered through the pair it was registered with.
    ChannelEvent<ERewardType, Engine::Ref<CurrencyAbsorptionTarget>> OnTypeTargetRegistered;
    ChannelEvent<ERewardType, Engine::Ref<CurrencyAbsorptionTarget>> OnTypeTargetUnregistered;
    ChannelEvent<CurrencyAbsorptionRequest> OnAbsorptionRequested;
    // Gives index and type but no amount, so a listener cannot learn from it how much arrived.
    ChannelEvent<int32_t, ERewardType> OnCurrencyArrived;

    void RegisterTarget(int32_t rewardIndex, const Engine::Ref<CurrencyAbsorptionTarget>& target) const
    {
        OnTargetRegistered.Raise(rewardIndex, target);
    }
    void UnregisterTarget(int32_t rewardIndex, const Engine::Ref<CurrencyAbsorptionTarget>& target) const
    {
        OnTargetUnregistered.Raise(rewardIndex, target);
    }
    void RegisterTypeTarget(ERewardType rewardType, const Engine::Ref<CurrencyAbsorptionTarget>& target) const
    {
        OnTypeTargetRegistered.Raise(rewardType, target);
    }
    void UnregisterTypeTarget(ERewardType rewardType, const Engine::Ref<CurrencyAbsorptionTarget>& target) const
    {
        OnTypeTargetUnregistered.Raise(rewardType, target);
    }
    void RequestAbsorption(const CurrencyAbsorptionRequest& request) const { OnAbsorptionRequested.Raise(request); }
    void NotifyCurrencyArrived(int32_t rewardIndex, ERewardType rewardType) const
    {
        OnCurrencyArrived.Raise(rewardIndex, rewardType);
    }
};

} // namespace Morvane::Template

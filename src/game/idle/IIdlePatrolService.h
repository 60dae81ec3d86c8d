#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "game/tables/SpecRow.h"

#include <cstdint>

namespace Morvane::Template {

struct IdleOfflineRewardData;

enum class EIdlePatrolResult : int32_t {
    Success = 0,
    NoReward = 1,
    ClockInvalid = 2,
    DailyLimit = 3,
    NotEnoughGem = 4,
    AdRemaining = 5,
};

/// The idle mode's offline income: rewards accrue per minute at the rate of the best wave, up to a cap, against the
/// server-anchored clock; the quick and gem patrols pay a fixed number of minutes at once.
class IIdlePatrolService {
public:
    virtual Engine::Event<>& OnChanged() = 0;
    virtual bool IsConfigured() const = 0;
    virtual int MaxMinutes() const = 0;
    virtual int QuickPatrolMinutes() const = 0;
    virtual int QuickPatrolDailyCount() const = 0;
    virtual int GemPatrolCost() const = 0;
    virtual int GemPatrolDailyCount() const = 0;
    virtual int BestWave() const = 0;
    virtual SpecRow<IdleOfflineRewardData> GetRewardData() const = 0;
    /// False, with a zero span, while the clock is not valid.
    virtual bool TryGetElapsed(Engine::Ticks& elapsed) const = 0;
    virtual bool HasClaimableReward() const = 0;
    virtual void SettleAccrual() = 0;
    virtual int64_t GetPreviewAmount(int rewardIdx) const = 0;
    virtual void EnsureClaimTime() = 0;
    virtual int GetQuickPatrolRemainCount() const = 0;
    virtual EIdlePatrolResult TryClaim() = 0;
    virtual EIdlePatrolResult CanQuickPatrol() const = 0;
    virtual EIdlePatrolResult TryQuickPatrol() = 0;
    virtual int GetGemPatrolRemainCount() const = 0;
    virtual EIdlePatrolResult TryGemPatrol() = 0;

protected:
    ~IIdlePatrolService() = default;
};

} // namespace Morvane::Template

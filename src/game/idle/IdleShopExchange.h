#pragma once

#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/tables/SpecRow.h"

#include <cstdint>

namespace Morvane::Template {

class IIdlePatrolService;
class IIdleWallet;
class IRewardService;
class IdleShopContext;
class TimeEventChannel;
struct IdleShopData;

enum class EIdleShopExchangeResult : int32_t {
    Success = 0,
    ClockInvalid = 1,
    LimitExceeded = 2,
    NotEnoughCurrency = 3
};

/// The idle shop's exchanges: idle currency for a number of patrol minutes, paid at the patrol's current rate.
class IdleShopExchange final : public Engine::Object {
public:
    static constexpr const char* SPEND_REASON = "IdleShopExchange";
    static constexpr const char* REWARD_REASON = "IdleShopExchange";

    IdleShopExchange(Engine::Ref<IdleShopContext> context, Engine::Ref<IIdlePatrolService> patrolService,
        Engine::Ref<IIdleWallet> wallet, Engine::Ref<IRewardService> rewardService,
        Engine::Ref<TimeEventChannel> timeEventChannel);

    /// The patrol's changes: its rate follows the best wave.
    Engine::Event<>& OnWaveChanged();
    int BestWave() const;
    /// The three throw std::logic_error for a row that is no exchange or lacks its cost or minutes.
    int GetCostIdx(int shopIdx) const;
    int GetCostAmount(int shopIdx) const;
    int GetPatrolMinutes(int shopIdx) const;
    /// The first reward of the current patrol rate and its amount for the exchange's minutes.
    void GetMainReward(int shopIdx, int& rewardIdx, int64_t& amount) const;
    bool CanAfford(int shopIdx) const;
    EIdleShopExchangeResult TryExchange(int shopIdx);

private:
    SpecRow<IdleShopData> GetValidatedRow(int shopIdx) const;

    Engine::Ref<IdleShopContext> _context;
    Engine::Ref<IIdlePatrolService> _patrolService;
    Engine::Ref<IIdleWallet> _wallet;
    Engine::Ref<IRewardService> _rewardService;
    Engine::Ref<TimeEventChannel> _timeEventChannel;
};

} // namespace Morvane::Template

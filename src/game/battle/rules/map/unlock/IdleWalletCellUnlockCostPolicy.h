#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/battle/rules/economy/CostStateListeners.h"
#include "game/battle/rules/map/unlock/ICellUnlockCostPolicy.h"

#include <array>
#include <cstdint>

namespace Morvane::Template {

class IIdleWallet;
struct IdleInGameInfoData;

/// Cell repairs of the idle mode: each round costs more idle coins, paid from the idle wallet when the request is
/// sent and refunded when the simulation refuses it; a repair always succeeds. A resent request of a cell whose
/// payment is still pending does not pay again.
class IdleWalletCellUnlockCostPolicy final : public Engine::Object, public ICellUnlockCostPolicy {
public:
    static constexpr int SUCCESS_PERCENT = 100;
    static constexpr int CELL_COUNT = 64;

    /// Throws std::logic_error when `BlockRepairCost` is below 1.
    IdleWalletCellUnlockCostPolicy(const IdleInGameInfoData& settings, Engine::Ref<IIdleWallet> wallet);

    CostStateListeners& OnCostStateChanged() override { return _listeners; }
    int64_t GetCost(int round) const override;
    int GetSuccessPercent(int) const override { return SUCCESS_PERCENT; }
    bool CanAfford(int64_t cost) const override;
    bool TryPay(int cellIndex, int round, int64_t& simMagicStoneCost) override;
    void Confirm(int cellIndex) override;
    void Refund(int cellIndex) override;

private:
    void Subscribe(bool subscribe);
    void HandleWalletChanged(const int& currencyIdx, const int64_t&);
    int64_t* PendingCost(int cellIndex);

    int _defaultCost;
    int _increaseCost;
    Engine::Ref<IIdleWallet> _wallet;
    std::array<int64_t, CELL_COUNT> _pendingCosts {};
    CostStateListeners _listeners { [this](bool listening) { Subscribe(listening); } };
};

} // namespace Morvane::Template

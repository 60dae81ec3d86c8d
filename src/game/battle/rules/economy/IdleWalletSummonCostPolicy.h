#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/battle/rules/economy/CostStateListeners.h"
#include "game/battle/rules/economy/ISpellSummonCostPolicy.h"
#include "game/battle/rules/economy/IdleSummonCostFormula.h"

#include <cstdint>

namespace Morvane::Template {

class IIdleWallet;
class UserIdleSeasonModel;

/// The idle mode's summon price: the idle formula over the season's summon count of one summon type, paid at once
/// from the idle wallet (idle coins for Normal, idle gems for Special). Only the local player summons in idle.
class IdleWalletSummonCostPolicy final : public Engine::Object, public ISpellSummonCostPolicy {
public:
    /// Throws std::out_of_range for a type other than Normal or Special.
    IdleWalletSummonCostPolicy(EIdleSummonType summonType, const IdleInGameInfoData& settings,
        Engine::Ref<IIdleWallet> wallet, Engine::Ref<UserIdleSeasonModel> seasonModel);

    CostStateListeners& OnCostStateChanged() override { return _listeners; }
    int GetCurrentCost() const override;
    bool CanAfford(int cost) const override;
    /// Spends from the wallet and counts the summon; throws std::logic_error for another player's slot.
    bool TryPay(int cost, bool isLocalPlayer, Callback<void()> onRejected, int& requestId) override;
    int CurrencyIdx() const noexcept { return _currencyIdx; }

private:
    void Subscribe(bool subscribe);
    void HandleWalletChanged(const int& currencyIdx, const int64_t&);
    void HandleSummonCountChanged(const EIdleSummonType& summonType, const int&);

    EIdleSummonType _summonType;
    int _currencyIdx;
    IdleSummonCostFormula _formula;
    Engine::Ref<IIdleWallet> _wallet;
    Engine::Ref<UserIdleSeasonModel> _seasonModel;
    CostStateListeners _listeners { [this](bool listening) { Subscribe(listening); } };
};

} // namespace Morvane::Template

#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/battle/rules/economy/CostStateListeners.h"
#include "game/battle/rules/economy/ISpellSummonCostPolicy.h"

#include <cstdint>

namespace Morvane::Template {

class UserInGameModel;
struct InGameInfoData;

/// The battle's summon price: the default cost plus an increase per summon already made, paid in coins that the
/// simulation takes itself. The local player's price is reserved so the shown balance drops at once.
class InGameCoinSummonCostPolicy final : public Engine::Object, public ISpellSummonCostPolicy {
public:
    InGameCoinSummonCostPolicy(int defaultSummonCost, int summonIncreaseCost, Engine::Ref<UserInGameModel> model);

    CostStateListeners& OnCostStateChanged() override { return _listeners; }
    int GetCurrentCost() const override;
    bool CanAfford(int cost) const override;
    /// Reserves the local player's cost with the spend service; nothing for another player. Always true.
    bool TryPay(int cost, bool isLocalPlayer, Callback<void()> onRejected, int& requestId) override;

private:
    void Subscribe(bool subscribe);
    void HandleChanged(const int64_t&) { _listeners.Raise(); }
    void HandleCountChanged(const int&) { _listeners.Raise(); }

    int _defaultSummonCost;
    int _summonIncreaseCost;
    Engine::Ref<UserInGameModel> _userInGameModel;
    CostStateListeners _listeners { [this](bool listening) { Subscribe(listening); } };
};

} // namespace Morvane::Template

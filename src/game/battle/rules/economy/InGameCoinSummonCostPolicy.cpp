/*
 * Prices a battle summon linearly from the user model's summon count and reserves the coins for
 * it. Changes of coins or count in the model are passed on to the cost listeners while this policy
 * is subscribed. TryPay does not check the balance itself, so callers ask CanAfford first if they
 * need that answer.
 */
#include "game/battle/rules/economy/InGameCoinSummonCostPolicy.h"

#include "game/battle/rules/economy/IResourceSpendService.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/player/models/UserInGameModel.h"

namespace Morvane::Template {

InGameCoinSummonCostPolicy::InGameCoinSummonCostPolicy(
    int defaultSummonCost, int summonIncreaseCost, Engine::Ref<UserInGameModel> model)
    : _defaultSummonCost(defaultSummonCost)
    , _summonIncreaseCost(summonIncreaseCost)
    , _userInGameModel(std::move(model))
{
}

void InGameCoinSummonCostPolicy::Subscribe(bool subscribe)
{
    if (!_userInGameModel)
        return;
    if (subscribe) {
        _userInGameModel->OnCoinChanged.Subscribe(this, &InGameCoinSummonCostPolicy::HandleChanged);
        _userInGameModel->OnSpellSummonCountChanged.Subscribe(this, &InGameCoinSummonCostPolicy::HandleCountChanged);
    } else {
        _userInGameModel->OnCoinChanged.Unsubscribe(this, &InGameCoinSummonCostPolicy::HandleChanged);
        _userInGameModel->OnSpellSummonCountChanged.Unsubscribe(this, &InGameCoinSummonCostPolicy::HandleCountChanged);
    }
}

int InGameCoinSummonCostPolicy::GetCurrentCost() const
{
    // Without a model the count is 0 and the default cost stands. A default of 20 with an increase
    // of 2 costs 30 after 5 summons.
    const int count = _userInGameModel ? _userInGameModel->SpellSummonCount() : 0;
    return _defaultSummonCost + _summonIncreaseCost * count;
}

bool InGameCoinSummonCostPolicy::CanAfford(int cost) const
{
    return _userInGameModel && _userInGameModel->EnoughCurrency(ECurrencyType::Coin, cost);
}

bool InGameCoinSummonCostPolicy::TryPay(int cost, bool isLocalPlayer, Callback<void()> onRejected, int& requestId)
{
    requestId = 0;
    // Another player's summon passes with request id 0, as no local coins are reserved for it.
    if (!isLocalPlayer)
        return true;
    SceneServiceLocator* locator = SceneServiceLocator::Instance();
    // The service is looked up at each payment. If there is no locator or no service, the id stays
    // 0 and the summon still goes ahead.
    const Engine::Ref<IResourceSpendService> spend = locator ? locator->Get<IResourceSpendService>() : nullptr;
    if (spend)
        requestId = spend->Reserve(EResourceKind::Coin, cost, std::move(onRejected));
    return true;
}

} // namespace Morvane::Template

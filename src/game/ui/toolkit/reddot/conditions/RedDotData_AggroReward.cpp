/*
 * Lights a dot for one aggro reward step, chosen by `_aggroIndex`, by combining the spec table
 * with the player's claim state. The purchase model's event says nothing about which step changed,
 * so a claim on another step also makes this node check again.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_AggroReward.h"

#include "game/player/UserDataManager.h"
#include "game/player/shop/UserIapPurchaseModel.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/stage/SpecData_AggroReward.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_AggroReward);

void RedDotData_AggroReward::SubscribeEvents()
{
    UnsubscribeEvents();
    if (const auto data = UserData())
        _iapModel = data->UserIapPurchaseModel();
    if (_iapModel)
        _iapModel->OnAggroRewardChanged.Subscribe(this, &RedDotData_AggroReward::HandleAggroRewardChanged);
}

void RedDotData_AggroReward::UnsubscribeEvents()
{
    if (_iapModel)
        _iapModel->OnAggroRewardChanged.Unsubscribe(this, &RedDotData_AggroReward::HandleAggroRewardChanged);
    _iapModel = {};
}

bool RedDotData_AggroReward::IsHit()
{
    const auto specs = specManager();
    const auto rewards = specs ? specs->GetSpecData<SpecData_AggroReward>() : nullptr;
    // An index without a row in the table keeps the dot dark, as does a missing table or a node
    // that holds no model.
    return _iapModel && rewards && rewards->GetDataByAggroIndex(_aggroIndex)
        && !_iapModel->IsAggroRewardClaimed(_aggroIndex);
}

} // namespace Morvane::Template

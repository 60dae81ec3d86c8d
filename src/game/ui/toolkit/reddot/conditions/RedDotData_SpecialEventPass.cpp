/*
 * Works out which pass steps the player has reached and whether a reward on them is still open.
 * The season row supplies the pass group and the product that unlocks the premium track; the event
 * model supplies the box count and the claims. A purchase event is added to the base's
 * subscriptions, because buying the pass can open premium rewards without any new progress.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_SpecialEventPass.h"

#include "game/player/UserDataManager.h"
#include "game/player/event/UserSpecialEventModel.h"
#include "game/player/pass/UserPassRewardClaimSet.h"
#include "game/player/shop/UserIapPurchaseModel.h"
#include "game/services/events/ISpecialEventService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/event/SpecData_SpecialEventPass.h"
#include "game/tables/event/SpecData_SpecialEventSchedule.h"
#include "game/tables/shop/SpecData_ProductIAP.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_SpecialEventPass);

void RedDotData_SpecialEventPass::SubscribeMore()
{
    _userDataManager = UserData();
    if (_userDataManager)
        _iapModel = _userDataManager->UserIapPurchaseModel();
    if (_iapModel)
        _iapModel->OnPurchaseCountChanged.Subscribe(this, &RedDotData_SpecialEventPass::HandlePurchaseCountChanged);
}

void RedDotData_SpecialEventPass::UnsubscribeMore()
{
    if (_iapModel)
        _iapModel->OnPurchaseCountChanged.Unsubscribe(this, &RedDotData_SpecialEventPass::HandlePurchaseCountChanged);
}

bool RedDotData_SpecialEventPass::IsHit()
{
    // Fetches the user data here if subscribing did not provide it.
    if (!_userDataManager)
        _userDataManager = UserData();
    const auto service = ActiveService();
    const SpecRow<SpecialEventScheduleData> season = service ? service->ActiveSeason() : nullptr;
    const auto specs = specManager();
    const auto pass = specs ? specs->GetSpecData<SpecData_SpecialEventPass>() : nullptr;
    if (!_userDataManager || !season || !pass)
        return false;
    pass->GetGroupSorted(season->PassGroupIdx, _passBuffer);
    if (_passBuffer.empty())
        return false;
    const auto model = _userDataManager->UserSpecialEventModel();
    // Stays false when the season has no period, no product id or no matching product; only the
    // free track can then light the node.
    bool premium = false;
    // Bought before this season began, the pass does not count: each season's pass is bought again.
    if (const auto period = season->TryGetPeriod(); period && !season->PassProductId.empty()) {
        const auto products = specs->GetSpecData<SpecData_ProductIAP>();
        const auto product = products ? products->GetByProductId(season->PassProductId) : nullptr;
        // The product id is first turned into a product index, and only purchases from the
        // period's start onwards count.
        premium
            = product && _userDataManager->UserIapPurchaseModel()->HasPurchaseSince(product->ProductIdx, period->first);
    }
    const int progress = model->PassBoxCount();
    for (const auto& row : _passBuffer) {
        // With 5 boxes, rows with scores 3 and 5 are examined and one with 8 is skipped. Skipping
        // rather than stopping keeps the result independent of the row order.
        if (row->Score > progress)
            continue;
        // A step whose free reward is claimed but whose premium one is not lights the node only if
        // `premium` is true.
        if (!model->IsPassRewardClaimed(row->PassStep, static_cast<int>(EPassRewardTrack::Normal))
            || (premium && !model->IsPassRewardClaimed(row->PassStep, static_cast<int>(EPassRewardTrack::Premium))))
            return true;
    }
    return false;
}

} // namespace Morvane::Template

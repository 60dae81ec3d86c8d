/*
 * Tells whether the free relic draw is ready by comparing the stored ad watch time plus the
 * cooldown with the clock. IsHit and the per-second handler share Compute, so both apply the same
 * rule. A new watch time marks the node dirty directly, while a tick does so only when the
 * computed answer differs from the one the node shows.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_RelicGachaFree.h"

#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/player/UserDataManager.h"
#include "game/player/shop/UserShopPurchaseModel.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_RelicGachaFree);

void RedDotData_RelicGachaFree::SubscribeEvents()
{
    if (const auto data = UserData())
        _purchaseModel = data->UserShopPurchaseModel();
    _timeEventChannel = EventHub::Instance()->GetEvent<TimeEventChannel>();
    if (_purchaseModel)
        _purchaseModel->OnRelicGachaAdsWatchTimeChanged.Subscribe(
            this, &RedDotData_RelicGachaFree::HandleWatchTimeChanged);
    if (_timeEventChannel)
        _timeEventChannel->OnSecondChanged.Subscribe(this, &RedDotData_RelicGachaFree::HandleSecondChanged);
}

void RedDotData_RelicGachaFree::UnsubscribeEvents()
{
    if (_purchaseModel)
        _purchaseModel->OnRelicGachaAdsWatchTimeChanged.Unsubscribe(
            this, &RedDotData_RelicGachaFree::HandleWatchTimeChanged);
    if (_timeEventChannel)
        _timeEventChannel->OnSecondChanged.Unsubscribe(this, &RedDotData_RelicGachaFree::HandleSecondChanged);
}

bool RedDotData_RelicGachaFree::Compute()
{
    // Falls back to a fresh lookup so the node can answer before SubscribeEvents has run. The
    // result stays local: the fields hold only what was subscribed to, and UnsubscribeEvents
    // relies on that.
    Engine::Ref<UserShopPurchaseModel> model = _purchaseModel;
    if (!model)
        if (const auto data = UserData())
            model = data->UserShopPurchaseModel();
    const auto clock = _timeEventChannel ? _timeEventChannel : EventHub::Instance()->GetEvent<TimeEventChannel>();
    if (!model || !clock)
        return false;
    // MinValue stands for "never watched" and hits without any time arithmetic.
    const Engine::DateTime watched = model->RelicGachaAdsWatchTimeUtc();
    if (watched == Engine::DateTime::MinValue())
        return true;
    // The boundary counts as ready: with 12 hours and an ad watched at 08:00, 19:59:59 still
    // answers false and 20:00:00 answers true.
    return clock->GetNow() >= watched.AddHours(_adsCooldownHours);
}

bool RedDotData_RelicGachaFree::IsHit()
{
    return Compute();
}

void RedDotData_RelicGachaFree::HandleWatchTimeChanged(const Engine::DateTime&)
{
    SetDirtyAndNotify();
}

void RedDotData_RelicGachaFree::HandleSecondChanged(const Engine::DateTime&)
{
    // Only a change of answer re-notifies: the cooldown ends without any model event.
    if (Compute() != IsNotice())
        SetDirtyAndNotify();
}

} // namespace Morvane::Template

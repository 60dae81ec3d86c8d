/*
 * Decides whether a PvP pass step can be claimed, from the pass score, the purchase record and the
 * end of PvP entry. SubscribeEvents must run first: it fills the models, the product index and the
 * ended flag that IsHit reads. From then on pass changes, purchases of this product and the minute
 * at which entry ends or reopens mark the node dirty.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_PvPPass.h"

#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/player/UserDataManager.h"
#include "game/player/pass/UserPvPPassModel.h"
#include "game/player/shop/UserIapPurchaseModel.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/pvp/SpecData_PvPPass.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"
#include "game/ui/toolkit/reddot/conditions/PassRedDotScan.h"

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_PvPPass);

void RedDotData_PvPPass::SubscribeEvents()
{
    UnsubscribeEvents();
    if (const auto data = UserData()) {
        _passModel = data->UserPvPPassModel();
        _iapModel = data->UserIapPurchaseModel();
    }
    _productIdx = ProductIndexOf(_pvpPassProductId);
    _timeEventChannel = EventHub::Instance()->GetEvent<TimeEventChannel>();
    Engine::DateTime now;
    // Sets the flag HandleMinuteChanged compares against. Without a clock or a current time it is
    // false, so the pass counts as open until a minute event says otherwise.
    _isPvPEnded = _timeEventChannel && _timeEventChannel->TryGetNow(now) && _endSchedule.IsEntryEnded(now);
    if (_passModel)
        _passModel->OnChanged.Subscribe(this, &RedDotData_PvPPass::HandlePassChanged);
    if (_iapModel)
        _iapModel->OnPurchaseCountChanged.Subscribe(this, &RedDotData_PvPPass::HandlePurchaseCountChanged);
    if (_timeEventChannel)
        _timeEventChannel->OnMinuteChanged.Subscribe(this, &RedDotData_PvPPass::HandleMinuteChanged);
}

void RedDotData_PvPPass::UnsubscribeEvents()
{
    if (_passModel)
        _passModel->OnChanged.Unsubscribe(this, &RedDotData_PvPPass::HandlePassChanged);
    if (_iapModel)
        _iapModel->OnPurchaseCountChanged.Unsubscribe(this, &RedDotData_PvPPass::HandlePurchaseCountChanged);
    if (_timeEventChannel)
        _timeEventChannel->OnMinuteChanged.Unsubscribe(this, &RedDotData_PvPPass::HandleMinuteChanged);
    // Emptied only after the handlers are off, so a second call has nothing to release and IsHit
    // answers false until the next subscribe.
    _passModel = {};
    _iapModel = {};
    _timeEventChannel = {};
}

bool RedDotData_PvPPass::IsHit()
{
    const auto specs = specManager();
    const auto pass = specs ? specs->GetSpecData<SpecData_PvPPass>() : nullptr;
    if (_isPvPEnded || !_passModel || !_iapModel || !pass || pass->datas.empty())
        return false;
    // A purchase counts only from PremiumSinceUtc on, so one made before that leaves the premium
    // side shut. A negative product index skips the lookup and leaves the free rewards alone to be
    // scanned.
    const bool premium = _productIdx >= 0 && _iapModel->HasPurchaseSince(_productIdx, _passModel->PremiumSinceUtc());
    return HasClaimablePassStep(pass->datas, _passModel->PassScore(), premium, *_passModel);
}

void RedDotData_PvPPass::HandlePurchaseCountChanged(const int& productIdx)
{
    if (productIdx == _productIdx)
        SetDirtyAndNotify();
}

void RedDotData_PvPPass::HandleMinuteChanged(const Engine::DateTime& now)
{
    const bool ended = _endSchedule.IsEntryEnded(now);
    // Most minutes change nothing; only a flip of the ended flag reaches the badges.
    if (ended == _isPvPEnded)
        return;
    _isPvPEnded = ended;
    SetDirtyAndNotify();
}

} // namespace Morvane::Template

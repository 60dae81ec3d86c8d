/*
 * Looks for one row of the PvP reward shop that is on sale this season, under its purchase limit,
 * affordable and, for a random box, not empty. SubscribeEvents gathers the models, the box
 * service, the set of currencies the shop asks for and the ended flag, and IsHit walks the table
 * with them. Purchases, pass changes, skins, profiles, the currencies in that set and the end of
 * play each mark the node dirty. UnsubscribeEvents drops the models and the clock, after which
 * IsHit answers false.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_PvPShop.h"

#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/hero/UserCommanderSkinModel.h"
#include "game/player/hero/UserHeroSkinModel.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/player/pass/UserPvPPassModel.h"
#include "game/player/profile/UserProfileModel.h"
#include "game/player/shop/UserPvPRewardShopModel.h"
#include "game/services/shop/IRandomBoxService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/pvp/SpecData_PvPRewardShop.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_PvPShop);

void RedDotData_PvPShop::SubscribeEvents()
{
    // Lets the method be called again: the handlers come off the old models before the fields are
    // filled anew.
    UnsubscribeEvents();
    if (const auto data = UserData()) {
        _shopModel = data->UserPvPRewardShopModel();
        _currencyModel = data->UserCurrencyModel();
        _passModel = data->UserPvPPassModel();
        _commanderSkinModel = data->UserCommanderSkinModel();
        _heroSkinModel = data->UserHeroSkinModel();
        _profileModel = data->UserProfileModel();
    }
    _randomBoxService = GlobalServiceLocator::Instance().Get<IRandomBoxService>();
    // Rebuilt from the table on each subscribe so that no currency of an earlier table stays in
    // it. Rows that ask for the same currency share one entry.
    _requiredCurrencyIndexes.clear();
    const auto specs = specManager();
    if (const auto shop = specs ? specs->GetSpecData<SpecData_PvPRewardShop>() : nullptr)
        for (const auto& row : shop->datas)
            _requiredCurrencyIndexes.insert(row.RequiredItem);
    _timeEventChannel = EventHub::Instance()->GetEvent<TimeEventChannel>();
    Engine::DateTime now;
    // The starting value matters because HandleMinuteChanged acts only on a difference from it.
    // This node follows the end of play, where the pass node follows the end of entry.
    _isPvPEnded = _timeEventChannel && _timeEventChannel->TryGetNow(now) && _endSchedule.IsPlayEnded(now);

    if (_shopModel)
        _shopModel->OnPurchaseChanged.Subscribe(this, &RedDotData_PvPShop::HandleIndexChanged);
    if (_currencyModel)
        _currencyModel->OnCurrencyChanged.Subscribe(this, &RedDotData_PvPShop::HandleCurrencyChanged);
    if (_passModel)
        _passModel->OnChanged.Subscribe(this, &RedDotData_PvPShop::HandleChanged);
    if (_commanderSkinModel)
        _commanderSkinModel->OnSkinLevelChanged.Subscribe(this, &RedDotData_PvPShop::HandleIndexChanged);
    if (_heroSkinModel)
        _heroSkinModel->OnSkinObtained.Subscribe(this, &RedDotData_PvPShop::HandleIndexChanged);
    if (_profileModel)
        _profileModel->OnProfileCountChanged.Subscribe(this, &RedDotData_PvPShop::HandleIndexChanged);
    if (_timeEventChannel)
        _timeEventChannel->OnMinuteChanged.Subscribe(this, &RedDotData_PvPShop::HandleMinuteChanged);
}

void RedDotData_PvPShop::UnsubscribeEvents()
{
    if (_shopModel)
        _shopModel->OnPurchaseChanged.Unsubscribe(this, &RedDotData_PvPShop::HandleIndexChanged);
    if (_currencyModel)
        _currencyModel->OnCurrencyChanged.Unsubscribe(this, &RedDotData_PvPShop::HandleCurrencyChanged);
    if (_passModel)
        _passModel->OnChanged.Unsubscribe(this, &RedDotData_PvPShop::HandleChanged);
    if (_commanderSkinModel)
        _commanderSkinModel->OnSkinLevelChanged.Unsubscribe(this, &RedDotData_PvPShop::HandleIndexChanged);
    if (_heroSkinModel)
        _heroSkinModel->OnSkinObtained.Unsubscribe(this, &RedDotData_PvPShop::HandleIndexChanged);
    if (_profileModel)
        _profileModel->OnProfileCountChanged.Unsubscribe(this, &RedDotData_PvPShop::HandleIndexChanged);
    if (_timeEventChannel)
        _timeEventChannel->OnMinuteChanged.Unsubscribe(this, &RedDotData_PvPShop::HandleMinuteChanged);
    // Every model and the clock are released here, while the box service and the currency set stay
    // until the next subscribe replaces them.
    _shopModel = {};
    _currencyModel = {};
    _passModel = {};
    _commanderSkinModel = {};
    _heroSkinModel = {};
    _profileModel = {};
    _timeEventChannel = {};
}

bool RedDotData_PvPShop::IsHit()
{
    const auto specs = specManager();
    const auto shop = specs ? specs->GetSpecData<SpecData_PvPRewardShop>() : nullptr;
    if (_isPvPEnded || !_shopModel || !_currencyModel || !_passModel || !shop || shop->datas.empty())
        return false;
    // The season comes from the pass model, which is why IsHit needs that model and why its change
    // event is heard.
    const int season = _passModel->Season();
    for (const auto& row : shop->datas) {
        // A row must pass all three tests. With a SeasonLimit of 3, two purchases leave 1 and the
        // row goes on to the price check; three leave 0 and it is skipped.
        if (!SpecData_PvPRewardShop::IsOnSale(row, season)
            || row.SeasonLimit - _shopModel->GetPurchaseCount(row.Idx) <= 0
            || !_currencyModel->EnoughCurrency(row.RequiredItem, row.RequiredAmount))
            continue;
        // An ordinary item lights the badge at once, a random box only with at least one candidate
        // left. Without the box service each item is treated as ordinary. The skin and profile
        // models are not read here; their events only cause this check to run again.
        if (!_randomBoxService || !_randomBoxService->IsRandomBox(row.ItemIdx)
            || _randomBoxService->GetCandidateCount(row.ItemIdx) > 0)
            return true;
    }
    return false;
}

void RedDotData_PvPShop::HandleCurrencyChanged(const int& index, const int64_t&)
{
    // Balances the shop never charges cannot change the answer, so their events are dropped.
    if (_requiredCurrencyIndexes.contains(index))
        SetDirtyAndNotify();
}

void RedDotData_PvPShop::HandleMinuteChanged(const Engine::DateTime& now)
{
    const bool ended = _endSchedule.IsPlayEnded(now);
    // Notifies once when the flag flips, not on each minute that passes.
    if (ended == _isPvPEnded)
        return;
    _isPvPEnded = ended;
    SetDirtyAndNotify();
}

} // namespace Morvane::Template

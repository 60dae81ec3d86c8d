/*
 * Runs a shop section whose products are drawn at random by weight and kept in the player's
 * purchase model. Setup finds the fixed ad product, then either shows the saved lineup or draws
 * and saves a new one. The gold and ad buttons lead to the same Refresh, which resets purchase
 * counts and draws again, once their own daily limit and payment checks have passed. The counts
 * live in the purchase model, whose change event updates the buttons while the panel is enabled.
 */
#include "game/ui/lobby/shop/UI_LobbyDailyShopPanel.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Selectable.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/localize/LocalizedText.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/player/shop/UserShopPurchaseModel.h"
#include "game/services/ads/AppLovinManager.h"
#include "game/ui/lobby/shop/UI_LobbyDailyShopSlot.h"
#include "game/ui/toolkit/currency/UI_CurrencyText.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_LobbyDailyShopPanel);

namespace {
/// The bonuses of the player's own relics, awakenings and captain skins.
constexpr int LocalPlayer = -1;
} // namespace

// Fills only the references that are still empty, so it is cheap to call again from each entry
// point and picks up a service that was not there earlier.
void UI_LobbyDailyShopPanel::TakeServices()
{
    GlobalServiceLocator& locator = GlobalServiceLocator::Instance();
    if (!_userDataManager)
        _userDataManager = locator.Get<UserDataManager>();
    if (!_statCalculator)
        _statCalculator = locator.Get<StatCalculator>();
    if (!_toastEventChannel)
        _toastEventChannel = EventHub::Instance()->GetEvent<ToastEventChannel>();
}

void UI_LobbyDailyShopPanel::OnEnable()
{
    TakeServices();
    if (_refreshAdsButton)
        _refreshAdsButton->Clicked().Subscribe(this, &UI_LobbyDailyShopPanel::HandleAdsRefresh);
    if (_refreshGoldButton)
        _refreshGoldButton->Clicked().Subscribe(this, &UI_LobbyDailyShopPanel::HandleGoldRefresh);
    if (_userDataManager)
        _userDataManager->UserShopPurchaseModel()->OnRefreshCountChanged.Subscribe(
            this, &UI_LobbyDailyShopPanel::UpdateRefreshButtonState);
}

// Mirrors OnEnable pair by pair; a subscription left behind would make a handler run twice after
// the panel is enabled again.
void UI_LobbyDailyShopPanel::OnDisable()
{
    if (_refreshAdsButton)
        _refreshAdsButton->Clicked().Unsubscribe(this, &UI_LobbyDailyShopPanel::HandleAdsRefresh);
    if (_refreshGoldButton)
        _refreshGoldButton->Clicked().Unsubscribe(this, &UI_LobbyDailyShopPanel::HandleGoldRefresh);
    if (_userDataManager)
        _userDataManager->UserShopPurchaseModel()->OnRefreshCountChanged.Unsubscribe(
            this, &UI_LobbyDailyShopPanel::UpdateRefreshButtonState);
}

// The order matters: the table must be loaded before the ad product is looked up, and that index
// must be set before InitializeSlot, which uses it both to check a saved lineup and to draw a new
// one.
void UI_LobbyDailyShopPanel::Setup()
{
    LoadSpec();
    TakeServices();
    _fixedAdsProductIndex = -1;
    if (_specShop)
        for (const SpecRow<ShopDailyDealData>& row : _specShop->GetShopTypeData(_shopType))
            if (row->AdsReward) {
                // The first row with an ad reward wins; with none the index stays -1, which the
                // other methods read as "no fixed product".
                _fixedAdsProductIndex = row->idx;
                break;
            }
    InitializeSlot();
    if (_goldRefreshCostText) {
        _goldRefreshCostText->SetOnlyCost(true);
        _goldRefreshCostText->SetCurrencyIndex(_table._goldCurrencyIndex);
        _goldRefreshCostText->SetFormattedValue(_table._goldRefreshCost);
    }
    UpdateRefreshButtonState();
}

// A saved lineup is kept only if it starts with the current fixed ad product, when there is one,
// and each of its products is still in the table. With rows 1, 2, 3 and fixed product 1, the
// lineup 1, 3 passes, while 3, 1 and 1, 9 lead to a new draw.
bool UI_LobbyDailyShopPanel::IsLineupValid(const std::vector<int>& lineup, const std::vector<int>& rows) const
{
    if (lineup.empty())
        return false;
    if (_fixedAdsProductIndex != -1 && lineup.front() != _fixedAdsProductIndex)
        return false;
    return std::ranges::all_of(lineup, [&rows](int index) { return std::ranges::find(rows, index) != rows.end(); });
}

void UI_LobbyDailyShopPanel::InitializeSlot()
{
    if (!_userDataManager || !_specShop)
        return;
    std::vector<int> rows;
    for (const SpecRow<ShopDailyDealData>& row : _specShop->GetShopTypeData(_shopType))
        rows.push_back(row->idx);
    const std::vector<int>& saved = _userDataManager->UserShopPurchaseModel()->DailyShopLineup();
    if (IsLineupValid(saved, rows))
        ShowProducts(saved);
    else
        DrawNewLineup();
}

size_t UI_LobbyDailyShopPanel::WeightedRandomPick(const std::vector<int>& weights, Engine::Random& random)
{
    int64_t total = 0;
    for (const int weight : weights)
        total += weight;
    // Without a positive total there is nothing to roll for, so the first index is returned. For
    // an empty list that index is not usable, which is why DrawNewLineup calls this only while
    // candidates remain.
    if (total < 1 || weights.empty())
        return 0;
    // The sum is kept in 64 bits and clamped before the cast, because a larger total would not fit
    // the 32-bit bound of the roll.
    const int64_t roll = random.Range(0, static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX)));
    int64_t running = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        running += weights[i];
        // Weights 1 and 3 give rolls 0 to 3: roll 0 picks index 0, rolls 1 to 3 pick index 1. The
        // comparison is strict so that an entry of weight 0 never wins.
        if (running > roll)
            return i;
    }
    return weights.size() - 1;
}

// Draws without replacement. The fixed ad product goes in first, because IsLineupValid expects it
// at the front when the lineup is read back.
void UI_LobbyDailyShopPanel::DrawNewLineup()
{
    std::vector<int> lineup;
    if (_fixedAdsProductIndex != -1)
        lineup.push_back(_fixedAdsProductIndex);
    std::vector<SpecRow<ShopDailyDealData>> candidates;
    // Leaves out rows with a weight below 1, the fixed product already placed, and relics the
    // player can't level any further.
    for (const SpecRow<ShopDailyDealData>& row : _specShop->GetShopTypeData(_shopType))
        if (row->Weight >= 1 && std::ranges::find(lineup, row->idx) == lineup.end()
            && !UI_LobbyDailyShopSlot::IsMaxLevelRelicProduct(*row))
            candidates.push_back(row);
    // Stops when the slots are filled or the candidates run out, so a small table gives a lineup
    // shorter than the slot list.
    while (lineup.size() < _slotList.size() && !candidates.empty()) {
        std::vector<int> weights;
        for (const SpecRow<ShopDailyDealData>& row : candidates)
            weights.push_back(row->Weight);
        const size_t pick = WeightedRandomPick(weights, Engine::Random::Shared());
        lineup.push_back(candidates[pick]->idx);
        // Removing the pick keeps a product from being drawn twice; the weights are rebuilt from
        // what is left, so the odds of the others rise.
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    _userDataManager->UserShopPurchaseModel()->SetDailyShopLineup(lineup);
    ShowProducts(lineup);
}

// Both refresh handlers raise their count before calling this, so the button update at the end
// already shows the refresh as used. The counts reset cover the whole shop type, not just the
// products on show.
void UI_LobbyDailyShopPanel::Refresh()
{
    std::vector<int> products;
    for (const SpecRow<ShopDailyDealData>& row : _specShop->GetShopTypeData(_shopType))
        products.push_back(row->idx);
    _userDataManager->UserShopPurchaseModel()->ResetDailyShopPurchaseCounts(products, _fixedAdsProductIndex);
    DrawNewLineup();
    UpdateRefreshButtonState();
}

void UI_LobbyDailyShopPanel::ShowToast(const char* key) const
{
    if (_toastEventChannel)
        _toastEventChannel->RequestToastOpen(EToastType::Toast_Negative, key, {});
}

void UI_LobbyDailyShopPanel::HandleAdsRefresh()
{
    TakeServices();
    const int count = _userDataManager->UserShopPurchaseModel()->AdsRefreshCount();
    if (count >= _table._maxAdsRefreshPerDay) {
        ShowToast("toast_outgame_shop_refresh_max");
        return;
    }
    // Kept for HandleAdsRefreshCompleted to compare. If two ads are requested at count 0, the
    // first completion raises the count to 1 and the second finds 0 against 1 and stops.
    _adsRefreshCountAtRequest = count;
    if (const Engine::Ref<AppLovinManager> ads = AppLovinManager::Instance())
        ads->ShowRewardedAd(RefreshPlacement, { this, &UI_LobbyDailyShopPanel::HandleAdsRefreshCompleted },
            { this, &UI_LobbyDailyShopPanel::HandleAdsRefreshFailed });
}

void UI_LobbyDailyShopPanel::HandleAdsRefreshCompleted()
{
    // Two ads asked at the same count grant one refresh.
    const int count = _userDataManager->UserShopPurchaseModel()->AdsRefreshCount();
    if (!_adsRefreshCountAtRequest || *_adsRefreshCountAtRequest != count || count >= _table._maxAdsRefreshPerDay)
        return;
    _userDataManager->UserShopPurchaseModel()->IncreaseAdsRefreshCount();
    Refresh();
}

// Adds the relic, awakening and captain skin bonuses to the table's limit. The clamp comes before
// the cast, so a negative bonus can't lower the limit and a huge one can't overflow it; fractions
// are dropped, so 2 plus 1.9 gives 3.
int UI_LobbyDailyShopPanel::GetMaxGoldRefreshPerDay() const
{
    float bonus = 0;
    if (_statCalculator)
        bonus = _statCalculator->GetRelicStat(EStatType::DailyShopResetCount, LocalPlayer)
            + _statCalculator->GetAwakeningStat(EStatType::DailyShopResetCount, LocalPlayer)
            + _statCalculator->GetCommanderSkinStat(EStatType::DailyShopResetCount, LocalPlayer);
    return _table._maxGoldRefreshPerDay + static_cast<int>(std::clamp(bonus, 0.0f, 1000.0f));
}

void UI_LobbyDailyShopPanel::HandleGoldRefresh()
{
    TakeServices();
    const Engine::Ref<UserShopPurchaseModel> shop = _userDataManager->UserShopPurchaseModel();
    if (shop->GoldRefreshCount() >= GetMaxGoldRefreshPerDay()) {
        ShowToast("toast_outgame_shop_refresh_max");
        return;
    }
    const Engine::Ref<UserCurrencyModel> currency = _userDataManager->UserCurrencyModel();
    // The balance is checked before anything changes, so a player who is short of currency keeps
    // both the lineup and the refresh count.
    if (!currency->EnoughCurrency(_table._goldCurrencyIndex, _table._goldRefreshCost)) {
        ShowToast("toast_not_enough_currency");
        return;
    }
    currency->TryAddCurrencyAmount(
        _table._goldCurrencyIndex, -int64_t { _table._goldRefreshCost }, RefreshPlacement, __FILE__);
    shop->IncreaseGoldRefreshCount();
    Refresh();
}

void UI_LobbyDailyShopPanel::UpdateRefreshButtonState()
{
    TakeServices();
    if (!_userDataManager)
        return;
    const Engine::Ref<UserShopPurchaseModel> shop = _userDataManager->UserShopPurchaseModel();
    const int adsMax = _table._maxAdsRefreshPerDay;
    const int goldMax = GetMaxGoldRefreshPerDay();
    // The count can exceed the limit, for instance after a bonus shrinks: 3 used of 2 shows 0
    // left, not -1.
    const int adsLeft = std::max(adsMax - shop->AdsRefreshCount(), 0);
    const int goldLeft = std::max(goldMax - shop->GoldRefreshCount(), 0);
    if (_refreshAdsButton)
        _refreshAdsButton->SetInteractable(adsLeft > 0);
    if (_refreshGoldButton)
        _refreshGoldButton->SetInteractable(goldLeft > 0);
    if (_adsRefreshRemainText)
        _adsRefreshRemainText->SetParameter(std::to_string(adsLeft), std::to_string(adsMax));
    if (_goldRefreshRemainText)
        _goldRefreshRemainText->SetParameter(std::to_string(goldLeft), std::to_string(goldMax));
}

} // namespace Morvane::Template

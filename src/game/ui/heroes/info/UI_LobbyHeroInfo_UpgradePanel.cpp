/*
 * Offers the shown hero for purchase or for a level-up, and carries out the chosen action on the
 * local player data. UpdateAll picks the mode from the hero model, then takes the price from the
 * purchase table or the costs from the upgrade row of the current level. The button handlers
 * compare balances themselves before spending: a shortage goes to the notifier, otherwise they
 * debit the currency, change the hero and give feedback. Hero and currency events lead back to
 * UpdateAll while the component is enabled, so the view also follows changes made elsewhere.
 */
#include "game/ui/heroes/info/UI_LobbyHeroInfo_UpgradePanel.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/sound/ISoundService.h"
#include "game/player/UserDataManager.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/services/IRewardService.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/hero/SpecData_HeroPurchase.h"
#include "game/tables/hero/SpecData_HeroUpgrade.h"
#include "game/tables/reward/SpecData_CurrencyDef.h"
#include "game/ui/heroes/info/UI_LobbyHeroInfo_UpgradePanelView.h"
#include "game/ui/toolkit/EToastType.h"

#include <string>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_LobbyHeroInfo_UpgradePanel);

void UI_LobbyHeroInfo_UpgradePanel::OnCreate()
{
    const Engine::Ref<EventHub> hub = EventHub::Instance();
    _toastEventChannel = hub->GetEvent<ToastEventChannel>();
    _popupEventChannel = hub->GetEvent<PopupEventChannel>();
    GlobalServiceLocator& global = GlobalServiceLocator::Instance();
    _userDataManager = global.Get<UserDataManager>();
    _soundService = global.Get<ISoundService>();
    _rewardService = global.Get<IRewardService>();
    if (const Engine::Ref<ISpecDataService> specs = global.Get<ISpecDataService>()) {
        _specCurrency = specs->Manager()->GetSpecData<SpecData_CurrencyDef>();
        _specHeroUpgrade = specs->Manager()->GetSpecData<SpecData_HeroUpgrade>();
        _specHeroPurchase = specs->Manager()->GetSpecData<SpecData_HeroPurchase>();
        _specHeroDef = specs->Manager()->GetSpecData<SpecData_HeroDef>();
    }
    if (_specCurrency) {
        _goldIndex = _specCurrency->ConvertType(ECurrencyType::Gold);
        _heroStoneIndex = _specCurrency->ConvertType(ECurrencyType::HeroStone);
    }
    // Built last because it takes the channels and the currency table fetched above. Both button
    // handlers dereference it, so OnCreate must have run before a shortage can be reported.
    _shortageNotifier.emplace(_popupEventChannel, _toastEventChannel, _specCurrency);
}

void UI_LobbyHeroInfo_UpgradePanel::OnEnable()
{
    if (_view) {
        _view->OnUpgradeButton.Subscribe(this, &UI_LobbyHeroInfo_UpgradePanel::HandleUpgradeButton);
        _view->OnCardInfoButton.Subscribe(this, &UI_LobbyHeroInfo_UpgradePanel::HandleCardInfoButton);
        _view->OnPurchaseButton.Subscribe(this, &UI_LobbyHeroInfo_UpgradePanel::HandlePurchaseButton);
    }
    if (!_userDataManager)
        return;
    if (const auto heroes = _userDataManager->UserHeroModel()) {
        heroes->OnHeroLevelChanged.Subscribe(this, &UI_LobbyHeroInfo_UpgradePanel::HandleHeroChanged);
        heroes->OnHeroPurchased.Subscribe(this, &UI_LobbyHeroInfo_UpgradePanel::HandleHeroChanged);
    }
    if (const auto currency = _userDataManager->UserCurrencyModel())
        currency->OnCurrencyChanged.Subscribe(this, &UI_LobbyHeroInfo_UpgradePanel::HandleCurrencyChanged);
}

void UI_LobbyHeroInfo_UpgradePanel::OnDisable()
{
    // Each subscription made in OnEnable is undone here. One left behind would be added again on
    // the next enable, and a single click could then buy two levels.
    if (_view) {
        _view->OnUpgradeButton.Unsubscribe(this, &UI_LobbyHeroInfo_UpgradePanel::HandleUpgradeButton);
        _view->OnCardInfoButton.Unsubscribe(this, &UI_LobbyHeroInfo_UpgradePanel::HandleCardInfoButton);
        _view->OnPurchaseButton.Unsubscribe(this, &UI_LobbyHeroInfo_UpgradePanel::HandlePurchaseButton);
    }
    if (!_userDataManager)
        return;
    if (const auto heroes = _userDataManager->UserHeroModel()) {
        heroes->OnHeroLevelChanged.Unsubscribe(this, &UI_LobbyHeroInfo_UpgradePanel::HandleHeroChanged);
        heroes->OnHeroPurchased.Unsubscribe(this, &UI_LobbyHeroInfo_UpgradePanel::HandleHeroChanged);
    }
    if (const auto currency = _userDataManager->UserCurrencyModel())
        currency->OnCurrencyChanged.Unsubscribe(this, &UI_LobbyHeroInfo_UpgradePanel::HandleCurrencyChanged);
}

void UI_LobbyHeroInfo_UpgradePanel::Setup(int heroIndex)
{
    _heroIndex = heroIndex;
    // The effect is reset before drawing, so one started for the previous hero does not carry over
    // to the new one.
    if (_view)
        _view->ResetUpgradeEffect();
    UpdateAll();
}

int UI_LobbyHeroInfo_UpgradePanel::BaseHeroIndex() const
{
    // The purchase table and the hero events go by the base index, while levels and ownership are
    // looked up with the shown index.
    return _specHeroDef ? _specHeroDef->GetBaseHeroIdx(_heroIndex) : _heroIndex;
}

int UI_LobbyHeroInfo_UpgradePanel::GetHeroLevel() const
{
    const auto heroes = _userDataManager ? _userDataManager->UserHeroModel() : nullptr;
    // Without player data the hero is taken to be at level 1, so the cost getters still have a
    // level to look up.
    return heroes ? heroes->GetHeroLevel(_heroIndex) : 1;
}

bool UI_LobbyHeroInfo_UpgradePanel::IsMaxLevel() const
{
    // A missing upgrade table reads as the top level. The cost getters rely on this: they ask here
    // first, so they return 0 instead of reaching through a null table.
    return !_specHeroUpgrade || _specHeroUpgrade->IsMaxLevel(GetHeroLevel());
}

int64_t UI_LobbyHeroInfo_UpgradePanel::GetNeedGold() const
{
    // The row of the current level prices the step out of it: at level 5, row 5 holds the cost of
    // reaching 6.
    return IsMaxLevel() ? 0 : _specHeroUpgrade->GetUpgradeData(GetHeroLevel())->CostGold;
}

int64_t UI_LobbyHeroInfo_UpgradePanel::GetNeedHeroStone() const
{
    return IsMaxLevel() ? 0 : _specHeroUpgrade->GetUpgradeData(GetHeroLevel())->HeroStone;
}

void UI_LobbyHeroInfo_UpgradePanel::UpdateAll()
{
    if (!_view)
        return;
    const auto heroes = _userDataManager ? _userDataManager->UserHeroModel() : nullptr;
    // With no player data the hero counts as not purchased, so the panel falls into purchase mode.
    const bool purchased = heroes && heroes->IsPurchasedHero(_heroIndex);
    _view->EnablePurchaseMode(!purchased);
    if (!purchased) {
        if (_specHeroPurchase) {
            const SpecRow<HeroPurchaseData> row = _specHeroPurchase->GetPurchaseData(BaseHeroIndex());
            _view->UpdatePurchasePrice(row->CurrencyIndex, row->Cost);
        }
        return;
    }
    const int64_t gold = GetNeedGold(), stones = GetNeedHeroStone();
    // The costs are written before the top-level check, so at the top both texts receive 0 and the
    // upgrade controls are then hidden.
    _view->UpdateCurrencyText(gold);
    _view->UpdateHeroStoneText(stones);
    if (IsMaxLevel()) {
        _view->SetUpgradeUIVisible(false);
        return;
    }
    _view->SetUpgradeUIVisible(true);
    // Both balances must cover their cost: for 500 gold and 20 stones, holding 500 and 19 gives
    // false. HandleUpgradeButton repeats the comparison and does not depend on this state.
    _view->EnableActiveButton(_view->GetCurrencyAmount() >= gold && _view->GetHeroStoneAmount() >= stones);
}

void UI_LobbyHeroInfo_UpgradePanel::HandleUpgradeButton()
{
    if (IsMaxLevel() || !_view || !_userDataManager)
        return;
    // Both costs are taken before the level rises; read afterwards, the getters would price the
    // following step.
    const int64_t gold = GetNeedGold(), stones = GetNeedHeroStone();
    // Gold is tested first, so when both are short only the gold shortage is reported.
    if (_view->GetCurrencyAmount() < gold) {
        _shortageNotifier->Notify(_goldIndex);
        return;
    }
    if (_view->GetHeroStoneAmount() < stones) {
        _shortageNotifier->Notify(_heroStoneIndex);
        return;
    }
    // Read before the level is raised, so the label shared by both debits records the step: hero
    // 12 at level 3 gives "LevelUpHero|12|3->4".
    const int level = GetHeroLevel();
    const std::string label
        = "LevelUpHero|" + std::to_string(_heroIndex) + "|" + std::to_string(level) + "->" + std::to_string(level + 1);
    const auto currency = _userDataManager->UserCurrencyModel();
    currency->TryAddCurrencyAmount(_goldIndex, -gold, label, __FILE__);
    currency->TryAddCurrencyAmount(_heroStoneIndex, -stones, label, __FILE__);
    _userDataManager->UserHeroModel()->AddHeroLevel(_heroIndex, 1);
    // Comes after the debits and the new level, so the view shows the next step's costs against
    // the reduced balances.
    UpdateAll();
    _view->PlayUpgradeEffect();
    if (_soundService)
        _soundService->PlayAsync(ESoundType::SFX_Level_Up_Universal).Forget();
    if (_toastEventChannel)
        _toastEventChannel->RequestToastOpen(EToastType::Toast_Golden, "toast_outgame_hero_upgrade", {});
}

// The price may be in whichever currency the purchase row names, so the balance is read from the
// model, not from the view. Nothing is redrawn here directly; the change to upgrade mode comes
// through HandleHeroChanged.
void UI_LobbyHeroInfo_UpgradePanel::HandlePurchaseButton()
{
    if (!_specHeroPurchase || !_userDataManager)
        return;
    const SpecRow<HeroPurchaseData> row = _specHeroPurchase->GetPurchaseData(BaseHeroIndex());
    const auto currency = _userDataManager->UserCurrencyModel();
    if (currency->GetCurrencyAmount(row->CurrencyIndex) < row->Cost) {
        _shortageNotifier->Notify(row->CurrencyIndex);
        return;
    }
    const std::string label = "HeroPurchase_" + std::to_string(_heroIndex);
    // The cost is widened before the minus is applied, so the sign change happens in a signed
    // 64-bit value whatever type the column has.
    currency->TryAddCurrencyAmount(row->CurrencyIndex, -static_cast<int64_t>(row->Cost), label, __FILE__);
    if (_rewardService) {
        // The hero is granted as a reward of amount 1. Clearing first keeps rewards staged earlier
        // out of this save, and clearing afterwards leaves nothing staged for the next user of the
        // service.
        _rewardService->Clear();
        _rewardService->AddReward(_heroIndex, 1);
        _rewardService->SaveRewardData(label, __FILE__);
        _rewardService->Clear();
    }
    if (_soundService)
        _soundService->PlayAsync(ESoundType::SFX_Level_Up_Universal).Forget();
    if (_toastEventChannel)
        _toastEventChannel->RequestToastOpen(EToastType::Toast_Golden, "toast_outgame_hero_purchase", {});
}

void UI_LobbyHeroInfo_UpgradePanel::HandleHeroChanged(const int& heroIndex)
{
    if (heroIndex == BaseHeroIndex())
        UpdateAll();
}

void UI_LobbyHeroInfo_UpgradePanel::HandleCurrencyChanged(const int& index, const int64_t&)
{
    // These are the only two balances UpdateAll compares, so a change in another currency needs no
    // redraw.
    if (index == _goldIndex || index == _heroStoneIndex)
        UpdateAll();
}

} // namespace Morvane::Template

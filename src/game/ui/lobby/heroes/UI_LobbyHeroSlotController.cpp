/*
 * Draws one hero card from the player's models and the spec tables. OnCreate fetches both, Setup
 * binds a hero row and draws the whole card, and the model events subscribed in OnEnable then
 * redraw just the parts they affect. The getters return a fallback when a model or table is
 * absent, so callers need no checks of their own. Taps arrive from the view and leave through
 * `OnSlotClick` with the hero index.
 */
#include "game/ui/lobby/heroes/UI_LobbyHeroSlotController.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/hero/HeroSkinNoticeEvaluator.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/player/hero/UserHeroSkinModel.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/hero/SpecData_HeroPurchase.h"
#include "game/tables/hero/SpecData_HeroUpgrade.h"
#include "game/tables/reward/SpecData_CurrencyDef.h"
#include "game/ui/lobby/heroes/UI_LobbyHeroSlotView.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_LobbyHeroSlotController);

void UI_LobbyHeroSlotController::OnCreate()
{
    GlobalServiceLocator& global = GlobalServiceLocator::Instance();
    _userDataManager = global.Get<UserDataManager>();
    if (const Engine::Ref<ISpecDataService> specs = global.Get<ISpecDataService>()) {
        _specHero = specs->Manager()->GetSpecData<SpecData_HeroDef>();
        _specUpgrade = specs->Manager()->GetSpecData<SpecData_HeroUpgrade>();
        _specCurrency = specs->Manager()->GetSpecData<SpecData_CurrencyDef>();
        _specPurchase = specs->Manager()->GetSpecData<SpecData_HeroPurchase>();
    }
    // Currency events and amounts go by table index, not by `ECurrencyType`, so both indices are
    // converted once here.
    if (_specCurrency) {
        _goldIndex = _specCurrency->ConvertType(ECurrencyType::Gold);
        _heroStoneIndex = _specCurrency->ConvertType(ECurrencyType::HeroStone);
    }
    // Stays null unless both the skin model and the hero table exist; EnableRedDot then counts no
    // skin notice.
    if (_userDataManager && _userDataManager->UserHeroSkinModel() && _specHero)
        _skinNotice = std::make_shared<HeroSkinNoticeEvaluator>(_userDataManager->UserHeroSkinModel(), _specHero);
}

// Only subscribes and redraws nothing, so a card that was disabled while the models changed needs
// Setup or Refresh to catch up.
void UI_LobbyHeroSlotController::OnEnable()
{
    if (_view)
        _view->OnSlotClick.Subscribe(this, &UI_LobbyHeroSlotController::HandleViewClick);
    if (!_userDataManager)
        return;
    if (const auto heroes = _userDataManager->UserHeroModel()) {
        heroes->OnHeroLevelChanged.Subscribe(this, &UI_LobbyHeroSlotController::HandleHeroLevelChanged);
        heroes->OnHeroUnlock.Subscribe(this, &UI_LobbyHeroSlotController::HandleHeroChanged);
        heroes->OnHeroPurchased.Subscribe(this, &UI_LobbyHeroSlotController::HandleHeroChanged);
    }
    if (const auto currency = _userDataManager->UserCurrencyModel())
        currency->OnCurrencyChanged.Subscribe(this, &UI_LobbyHeroSlotController::HandleCurrencyChanged);
    if (const auto skins = _userDataManager->UserHeroSkinModel()) {
        skins->OnEquippedChanged.Subscribe(this, &UI_LobbyHeroSlotController::HandleEquippedChanged);
        skins->OnSkinObtained.Subscribe(this, &UI_LobbyHeroSlotController::HandleSkinChanged);
        skins->OnSkinNewMarkChanged.Subscribe(this, &UI_LobbyHeroSlotController::HandleSkinChanged);
    }
}

// Mirrors OnEnable line for line. An event added there must be removed here too, or a disabled
// card would go on reacting and a second enable would subscribe it again.
void UI_LobbyHeroSlotController::OnDisable()
{
    if (_view)
        _view->OnSlotClick.Unsubscribe(this, &UI_LobbyHeroSlotController::HandleViewClick);
    if (!_userDataManager)
        return;
    if (const auto heroes = _userDataManager->UserHeroModel()) {
        heroes->OnHeroLevelChanged.Unsubscribe(this, &UI_LobbyHeroSlotController::HandleHeroLevelChanged);
        heroes->OnHeroUnlock.Unsubscribe(this, &UI_LobbyHeroSlotController::HandleHeroChanged);
        heroes->OnHeroPurchased.Unsubscribe(this, &UI_LobbyHeroSlotController::HandleHeroChanged);
    }
    if (const auto currency = _userDataManager->UserCurrencyModel())
        currency->OnCurrencyChanged.Unsubscribe(this, &UI_LobbyHeroSlotController::HandleCurrencyChanged);
    if (const auto skins = _userDataManager->UserHeroSkinModel()) {
        skins->OnEquippedChanged.Unsubscribe(this, &UI_LobbyHeroSlotController::HandleEquippedChanged);
        skins->OnSkinObtained.Unsubscribe(this, &UI_LobbyHeroSlotController::HandleSkinChanged);
        skins->OnSkinNewMarkChanged.Unsubscribe(this, &UI_LobbyHeroSlotController::HandleSkinChanged);
    }
}

void UI_LobbyHeroSlotController::Setup(SpecRow<HeroDefData> heroData)
{
    _heroData = std::move(heroData);
    // Must come before UpdateAll, whose red dot reads the cached price through CanPurchase.
    CachePurchaseInfo();
    UpdateAll();
}

void UI_LobbyHeroSlotController::SetTweenDelay(float seconds)
{
    if (_view)
        _view->SetTweenDelay(seconds);
}

// 0 stands for a card with no hero bound.
int UI_LobbyHeroSlotController::HeroIdx() const
{
    const HeroDefData* hero = _heroData.TryGet();
    return hero ? hero->HeroIdx : 0;
}

int UI_LobbyHeroSlotController::GetLevel() const
{
    const auto heroes = _userDataManager ? _userDataManager->UserHeroModel() : nullptr;
    return heroes ? heroes->GetHeroLevel(HeroIdx()) : 1;
}

// Without an upgrade table every level counts as the maximum. The cost getters rely on this: once
// it returns false, `_specUpgrade` is known to be set and can be dereferenced.
bool UI_LobbyHeroSlotController::IsMaxLevel() const
{
    return !_specUpgrade || _specUpgrade->IsMaxLevel(GetLevel());
}

// Cost of the step up from the current level, looked up by that level: at level 3 it reads the row
// for 3. At the maximum there is no further step, so it gives 0.
int64_t UI_LobbyHeroSlotController::GetNeedHeroStone() const
{
    if (IsMaxLevel())
        return 0;
    return _specUpgrade->GetUpgradeData(GetLevel())->HeroStone;
}

int64_t UI_LobbyHeroSlotController::GetNeedGold() const
{
    if (IsMaxLevel())
        return 0;
    return _specUpgrade->GetUpgradeData(GetLevel())->CostGold;
}

int64_t UI_LobbyHeroSlotController::GetOwnedHeroStone() const
{
    const auto currency = _userDataManager ? _userDataManager->UserCurrencyModel() : nullptr;
    return currency ? currency->GetCurrencyAmount(_heroStoneIndex) : 0;
}

int64_t UI_LobbyHeroSlotController::GetOwnedGold() const
{
    const auto currency = _userDataManager ? _userDataManager->UserCurrencyModel() : nullptr;
    return currency ? currency->GetCurrencyAmount(_goldIndex) : 0;
}

// The maximum is tested separately because the need is 0 there: owning 5 stones would pass 5 >= 0
// and report a level-up that does not exist.
bool UI_LobbyHeroSlotController::EnoughHeroStone() const
{
    return !IsMaxLevel() && GetOwnedHeroStone() >= GetNeedHeroStone();
}

bool UI_LobbyHeroSlotController::EnoughGold() const
{
    return !IsMaxLevel() && GetOwnedGold() >= GetNeedGold();
}

bool UI_LobbyHeroSlotController::CanLevelUp() const
{
    return !IsMaxLevel() && EnoughGold() && EnoughHeroStone();
}

bool UI_LobbyHeroSlotController::CanPurchase() const
{
    // Still -1 until CachePurchaseInfo has read a price, which keeps an unbound card from counting
    // as affordable.
    if (_purchaseCurrencyIndex < 0)
        return false;
    const auto currency = _userDataManager ? _userDataManager->UserCurrencyModel() : nullptr;
    return currency && currency->EnoughCurrency(_purchaseCurrencyIndex, _purchaseCost);
}

void UI_LobbyHeroSlotController::CachePurchaseInfo()
{
    if (!_specPurchase || !_heroData)
        return;
    const SpecRow<HeroPurchaseData> row = _specPurchase->GetPurchaseData(HeroIdx());
    _purchaseCurrencyIndex = row->CurrencyIndex;
    _purchaseCost = row->Cost;
}

// Redraws every part of the card. The check on hero and view here also covers UpdatePurchaseLock,
// which uses `_view` without testing it.
void UI_LobbyHeroSlotController::UpdateAll()
{
    if (!_heroData || !_view)
        return;
    UpdateHeroImage();
    _view->UpdateHeroName(_heroData->NameLocalKey);
    UpdateLevel();
    UpdateCost();
    const auto heroes = _userDataManager ? _userDataManager->UserHeroModel() : nullptr;
    // Without a hero model the card shows as locked.
    _view->EnableLock(!(heroes && heroes->IsUnlockHero(HeroIdx())), 1);
    EnableRedDot();
    UpdatePurchaseLock();
}

void UI_LobbyHeroSlotController::UpdateHeroImage()
{
    // The skin resolver's icon wins; the hero row's own icon is used when the resolver has none.
    if (_heroData && _view)
        _view->UpdateHeroImage(_skinAppearance.GetIconKey(HeroIdx(), -1).value_or(_heroData->IconSpriteKey));
}

void UI_LobbyHeroSlotController::UpdateLevel()
{
    if (_heroData && _view)
        _view->UpdateLevel(GetLevel());
}

void UI_LobbyHeroSlotController::UpdateCost()
{
    if (_heroData && _view)
        _view->UpdateCost(GetOwnedHeroStone(), GetNeedHeroStone(), IsMaxLevel());
}

void UI_LobbyHeroSlotController::EnableRedDot()
{
    if (!_heroData || !_view)
        return;
    const auto heroes = _userDataManager ? _userDataManager->UserHeroModel() : nullptr;
    const bool purchased = heroes && heroes->IsPurchasedHero(HeroIdx());
    // A bought hero is judged by whether it can level up, any other by whether it can be bought; a
    // skin notice lights the dot in either case.
    const bool redDot
        = (purchased ? CanLevelUp() : CanPurchase()) || (_skinNotice && _skinNotice->HasNotice(HeroIdx()));
    _view->EnableRedDot(redDot);
    // Looks at hero stones alone, unlike the red dot. With 50 of 50 stones but 100 of 500 gold,
    // this marker is on while CanLevelUp is false.
    _view->EnableLevelUpAvailable(purchased && EnoughHeroStone());
}

// The price is written only while the hero is not bought, since the overlay that goes with it is
// hidden afterwards.
void UI_LobbyHeroSlotController::UpdatePurchaseLock()
{
    if (!_specPurchase)
        return;
    const auto heroes = _userDataManager ? _userDataManager->UserHeroModel() : nullptr;
    const bool purchased = heroes && heroes->IsPurchasedHero(HeroIdx());
    _view->EnablePurchaseLock(!purchased);
    if (!purchased) {
        const SpecRow<HeroPurchaseData> row = _specPurchase->GetPurchaseData(HeroIdx());
        _view->UpdatePurchasePrice(row->CurrencyIndex, row->Cost);
    }
}

void UI_LobbyHeroSlotController::HandleViewClick()
{
    OnSlotClick.Raise(HeroIdx());
}

// The index is ignored, so a level change of any hero refreshes this card's level, cost and red
// dot.
void UI_LobbyHeroSlotController::HandleHeroLevelChanged(const int&)
{
    UpdateLevel();
    UpdateCost();
    EnableRedDot();
}

void UI_LobbyHeroSlotController::HandleHeroChanged(const int& heroIndex)
{
    if (heroIndex == HeroIdx())
        UpdateAll();
}

// Gold and hero stones affect both the cost display and the red dot. The purchase currency needs
// only the red dot, and when it is itself gold or hero stones the first branch has already covered
// it.
void UI_LobbyHeroSlotController::HandleCurrencyChanged(const int& index, const int64_t&)
{
    if (index == _goldIndex || index == _heroStoneIndex) {
        UpdateCost();
        EnableRedDot();
    } else if (index == _purchaseCurrencyIndex) {
        EnableRedDot();
    }
}

// Equipping changes the portrait only, and only on the card of that hero.
void UI_LobbyHeroSlotController::HandleEquippedChanged(const int& heroIndex, const int&)
{
    if (heroIndex == HeroIdx())
        UpdateHeroImage();
}

// The argument is a skin index, not a hero index, so it is not compared with HeroIdx; the
// evaluator is asked again for this card's hero.
void UI_LobbyHeroSlotController::HandleSkinChanged(const int&)
{
    EnableRedDot();
}

} // namespace Morvane::Template

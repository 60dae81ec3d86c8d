/*
 * Switches the foot of the hero info between buying and levelling and passes its button taps on.
 * The view holds no hero data: callers tell it the mode, the price and the costs, and it answers
 * taps by raising its own events. Enabling subscribes to the wired buttons and disabling undoes
 * it, so taps are passed on only while the view is enabled. One flag, armed on enable, limits the
 * forced layout of the price to a single run until the next enable.
 */
#include "game/ui/heroes/info/UI_LobbyHeroInfo_UpgradePanelView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/toolkit/button/CustomButton.h"
#include "game/ui/toolkit/currency/UI_CurrencyText.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_LobbyHeroInfo_UpgradePanelView);

void UI_LobbyHeroInfo_UpgradePanelView::OnEnable()
{
    if (_upgradeButton)
        _upgradeButton->OnClick.Subscribe(this, &UI_LobbyHeroInfo_UpgradePanelView::HandleUpgrade);
    if (_cardInfobutton)
        _cardInfobutton->OnClick.Subscribe(this, &UI_LobbyHeroInfo_UpgradePanelView::HandleCardInfo);
    if (_purchaseButton)
        _purchaseButton->OnClick.Subscribe(this, &UI_LobbyHeroInfo_UpgradePanelView::HandlePurchase);
    // Arms the flag anew on each enable. If the price text is still hidden here, the call below
    // leaves the flag armed and the next UpdatePurchasePrice tries again.
    _needsPurchaseLayoutRebuild = true;
    RebuildPurchaseLayoutOnce();
}

void UI_LobbyHeroInfo_UpgradePanelView::OnDisable()
{
    if (_upgradeButton)
        _upgradeButton->OnClick.Unsubscribe(this, &UI_LobbyHeroInfo_UpgradePanelView::HandleUpgrade);
    if (_cardInfobutton)
        _cardInfobutton->OnClick.Unsubscribe(this, &UI_LobbyHeroInfo_UpgradePanelView::HandleCardInfo);
    if (_purchaseButton)
        _purchaseButton->OnClick.Unsubscribe(this, &UI_LobbyHeroInfo_UpgradePanelView::HandlePurchase);
}

void UI_LobbyHeroInfo_UpgradePanelView::SetActive(const Engine::Ref<Engine::Node>& node, bool active)
{
    if (node)
        node->SetActive(active);
}

void UI_LobbyHeroInfo_UpgradePanelView::EnablePurchaseMode(bool isLocked)
{
    if (_purchaseButton)
        _purchaseButton->GetNode().SetActive(isLocked);
    if (_purchasePriceText)
        _purchasePriceText->GetNode().SetActive(isLocked);
    if (_upgradeButton)
        _upgradeButton->GetNode().SetActive(!isLocked);
    // A wired group stands for the level-up block as a whole, so the currency texts, the red dot
    // and the dim are not touched one by one. Without a group each is switched on its own.
    if (_upgradeGroup) {
        _upgradeGroup->SetActive(!isLocked);
        return;
    }
    if (_currencyGold)
        _currencyGold->GetNode().SetActive(!isLocked);
    if (_currencyHeroStone)
        _currencyHeroStone->GetNode().SetActive(!isLocked);
    // Locking clears both marks, but unlocking does not bring the red dot back: EnableActiveButton
    // decides that.
    if (isLocked) {
        SetActive(_redDotObject, false);
        SetActive(_dimed, false);
    }
}

void UI_LobbyHeroInfo_UpgradePanelView::UpdatePurchasePrice(int currencyIndex, int64_t cost)
{
    if (!_purchasePriceText)
        return;
    _purchasePriceText->SetOnlyCost(true);
    _purchasePriceText->SetCurrencyIndex(currencyIndex);
    _purchasePriceText->SetFormattedValue(cost);
    RebuildPurchaseLayoutOnce();
}

void UI_LobbyHeroInfo_UpgradePanelView::RebuildPurchaseLayoutOnce()
{
    // The flag is spent only once the price text is there and visible; otherwise the single run
    // would be used up on a hidden text.
    if (!_needsPurchaseLayoutRebuild || !_purchasePriceText || !_purchasePriceText->GetNode().IsActiveInHierarchy())
        return;
    _needsPurchaseLayoutRebuild = false;
    // Canvases are brought up to date first, so that the rebuild of the price's rect works on the
    // text just set.
    Engine::UI::Canvas::ForceUpdateCanvases();
    if (const auto rect = _purchasePriceText->GetNode().GetComponent<Engine::UI::RectTransform>())
        Engine::UI::RebuildLayoutImmediate(*rect);
}

void UI_LobbyHeroInfo_UpgradePanelView::SetUpgradeUIVisible(bool visible)
{
    if (_upgradeButton)
        _upgradeButton->GetNode().SetActive(visible);
    if (_currencyGold)
        _currencyGold->GetNode().SetActive(visible);
    if (_currencyHeroStone)
        _currencyHeroStone->GetNode().SetActive(visible);
    if (!visible) {
        SetActive(_redDotObject, false);
        SetActive(_dimed, false);
    }
}

void UI_LobbyHeroInfo_UpgradePanelView::EnableActiveButton(bool isAffordable)
{
    SetActive(_redDotObject, isAffordable);
    SetActive(_dimed, false);
}

void UI_LobbyHeroInfo_UpgradePanelView::PlayUpgradeEffect()
{
    if (!_upgradeEffect)
        return;
    // Going off first makes the next line a fresh activation even when the effect of an earlier
    // level-up is still on.
    _upgradeEffect->SetActive(false);
    _upgradeEffect->SetActive(true);
}

void UI_LobbyHeroInfo_UpgradePanelView::ResetUpgradeEffect()
{
    if (_upgradeEffect && _upgradeEffect->IsActiveSelf())
        _upgradeEffect->SetActive(false);
}

void UI_LobbyHeroInfo_UpgradePanelView::UpdateCurrencyText(int64_t cost)
{
    if (_currencyGold)
        _currencyGold->SetFormattedValue(cost);
}

void UI_LobbyHeroInfo_UpgradePanelView::UpdateHeroStoneText(int64_t need)
{
    if (_currencyHeroStone)
        _currencyHeroStone->SetFormattedValue(need);
}

int64_t UI_LobbyHeroInfo_UpgradePanelView::GetCurrencyAmount() const
{
    // The balance is read through the gold text, so 0 can mean either an empty purse or a text
    // that is not wired.
    return _currencyGold ? _currencyGold->GetCurrencyAmount() : 0;
}

int64_t UI_LobbyHeroInfo_UpgradePanelView::GetHeroStoneAmount() const
{
    return _currencyHeroStone ? _currencyHeroStone->GetCurrencyAmount() : 0;
}

} // namespace Morvane::Template

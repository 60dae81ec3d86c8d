/*
 * Writes values handed in by the controller to the widgets of a hero card and passes button clicks
 * on as `OnSlotClick`. It decides nothing about heroes or prices, and it checks its widgets for
 * null before touching them, so a card may leave some out.
 */
#include "game/ui/lobby/heroes/UI_LobbyHeroSlotView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/localize/LocalizedText.h"
#include "game/core/tween/TweenPlayer.h"
#include "game/ui/heroes/info/HeroStoneProgress.h"
#include "game/ui/toolkit/button/CustomButton.h"
#include "game/ui/toolkit/currency/UI_CurrencyText.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_LobbyHeroSlotView);

void UI_LobbyHeroSlotView::OnEnable()
{
    if (_slotButton)
        _slotButton->OnClick.Subscribe(this, &UI_LobbyHeroSlotView::HandleButtonClick);
}

void UI_LobbyHeroSlotView::OnDisable()
{
    if (_slotButton)
        _slotButton->OnClick.Unsubscribe(this, &UI_LobbyHeroSlotView::HandleButtonClick);
}

void UI_LobbyHeroSlotView::SetTweenDelay(float seconds)
{
    if (_tweenPlayer)
        _tweenPlayer->SetDelay(seconds);
}

// The normal and the dimmed portrait get the same sprite, so they cannot show different skins.
void UI_LobbyHeroSlotView::UpdateHeroImage(const std::string& sprite)
{
    if (_heroImage)
        _heroImage->SetSprite(sprite);
    if (_dimmedHeroImage)
        _dimmedHeroImage->SetSprite(sprite);
}

void UI_LobbyHeroSlotView::UpdateHeroName(const std::string& nameKey)
{
    if (_heroName)
        _heroName->SetKey(nameKey);
}

void UI_LobbyHeroSlotView::UpdateLevel(int level)
{
    if (_levelText)
        _levelText->SetText("Lv." + std::to_string(level));
}

void UI_LobbyHeroSlotView::UpdateCost(int64_t owned, int64_t need, bool isMax)
{
    // The label and slider go in unchecked; HeroStoneProgress does the formatting for this card.
    HeroStoneProgress::Show(_costText, _costSlider, owned, need, isMax);
}

void UI_LobbyHeroSlotView::EnableLock(bool enable, int unlockLevel)
{
    if (_lockPanel)
        _lockPanel->SetActive(enable);
    // The level text is left as it was when unlocking, since it belongs to the lock.
    if (enable && _unlockLevelText)
        _unlockLevelText->SetParameter(std::to_string(unlockLevel));
}

// Swaps the two faces of the card: an unbought hero shows the purchase panel, a bought one the
// bottom menu and the level. The level label is hidden through its node, so UpdateLevel can still
// write its text meanwhile.
void UI_LobbyHeroSlotView::EnablePurchaseLock(bool locked)
{
    if (_purchaseLockPanel)
        _purchaseLockPanel->SetActive(locked);
    if (_bottomMenu)
        _bottomMenu->SetActive(!locked);
    if (_levelText)
        _levelText->GetNode().SetActive(!locked);
}

void UI_LobbyHeroSlotView::UpdatePurchasePrice(int currencyIndex, int64_t cost)
{
    if (!_purchasePriceText)
        return;
    _purchasePriceText->SetOnlyCost(true);
    _purchasePriceText->SetCurrencyIndex(currencyIndex);
    _purchasePriceText->SetFormattedValue(cost);
}

void UI_LobbyHeroSlotView::EnableRedDot(bool enable)
{
    if (_redDotObject)
        _redDotObject->SetActive(enable);
}

void UI_LobbyHeroSlotView::EnableLevelUpAvailable(bool enable)
{
    if (_levelUpAvailableObject)
        _levelUpAvailableObject->SetActive(enable);
}

} // namespace Morvane::Template

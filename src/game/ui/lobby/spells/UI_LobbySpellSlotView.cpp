/*
 * Draws one spell slot from plain values and raises its spell index when the button is tapped.
 * Bind is the entry point for a full redraw: it derives the level-up state and passes each widget
 * its share. Widget references are optional, and an empty one skips only its own part.
 */
#include "game/ui/lobby/spells/UI_LobbySpellSlotView.h"

#include "engine/base/NumberFormat.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/core/tween/TweenPlayer.h"
#include "game/ui/toolkit/button/CustomButton.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_LobbySpellSlotView);

void UI_LobbySpellSlotView::OnCreate()
{
    if (_slotButton)
        _slotButton->OnClick.Subscribe(this, &UI_LobbySpellSlotView::HandleClick);
}

void UI_LobbySpellSlotView::OnDestroy()
{
    if (_slotButton)
        _slotButton->OnClick.Unsubscribe(this, &UI_LobbySpellSlotView::HandleClick);
}

void UI_LobbySpellSlotView::SetSprite(const Engine::Ref<Engine::UI::Image>& image, const std::string& sprite)
{
    if (!image)
        return;
    image->SetSprite(sprite);
    // An empty key switches the image component off, so no blank graphic is drawn in its place.
    image->SetEnabled(!sprite.empty());
}

void UI_LobbySpellSlotView::Switch(const Engine::Ref<Engine::Node>& node, bool show)
{
    // Bind repeats on every page refresh, so a node already in the wanted state is not set again.
    if (node && node->IsActiveSelf() != show)
        node->SetActive(show);
}

void UI_LobbySpellSlotView::SetBg(const std::string& sprite)
{
    SetSprite(_slotBgImage, sprite);
}

void UI_LobbySpellSlotView::SetIcon(const std::string& sprite)
{
    SetSprite(_iconImage, sprite);
}

void UI_LobbySpellSlotView::SetTweenDelay(float delay)
{
    if (_tweenPlayer)
        _tweenPlayer->SetDelay(delay);
}

void UI_LobbySpellSlotView::Bind(int level, int cardCount, int needCount, bool isMaxLevel, bool isEnoughGold)
{
    UpdateLevelText(level);
    UpdateCardCountText(cardCount, needCount, isMaxLevel);
    UpdateProgress(cardCount, needCount, isMaxLevel);
    // A need of 0 means that no upgrade is known, and without the check for at least 1, 0 cards of
    // 0 would pass as ready.
    const bool canLevelUp = cardCount >= needCount && needCount >= 1 && !isMaxLevel;
    UpdateLevelUpIndicator(canLevelUp);
    // The red dot asks for more than the indicator: with 10 of 10 cards but too little gold, the
    // indicator shows and the dot does not.
    UpdateRedDot(canLevelUp && isEnoughGold);
}

void UI_LobbySpellSlotView::UpdateLevelText(int level)
{
    if (_levelText)
        _levelText->SetText(Engine::Format(_levelTextFormat, level));
}

void UI_LobbySpellSlotView::UpdateCardCountText(int cardCount, int needCount, bool isMaxLevel)
{
    if (!_cardCountText)
        return;
    // For 7 cards this gives "MAX (7)" at the top level and "7/10" when 10 are needed.
    _cardCountText->SetText(
        isMaxLevel ? Engine::Format("MAX ({0})", cardCount) : Engine::Format("{0}/{1}", cardCount, needCount));
}

void UI_LobbySpellSlotView::UpdateProgress(int cardCount, int needCount, bool isMaxLevel)
{
    if (!_progressSlider)
        return;
    // The first test also keeps the division away from zero. 3 cards of 12 fill a quarter of the
    // bar, and 15 of 10 are capped at a full one.
    const float value = isMaxLevel || needCount < 1
        ? 1.0f
        : std::clamp(static_cast<float>(cardCount) / static_cast<float>(needCount), 0.0f, 1.0f);
    _progressSlider->SetValueWithoutNotify(value);
}

void UI_LobbySpellSlotView::UpdateLevelUpIndicator(bool show)
{
    Switch(_levelUpIndicator, show);
}

void UI_LobbySpellSlotView::UpdateRedDot(bool show)
{
    Switch(_redDotObject, show);
}

} // namespace Morvane::Template

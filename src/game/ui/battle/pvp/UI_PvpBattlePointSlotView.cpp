/*
 * Displays one action slot and reports presses of its button through OnSlotClicked, with the
 * action index given to Setup, or -1 if there was none. The subscription lives from OnEnable to
 * OnDisable, so a slot that is switched off and on still raises one event a press.
 */
#include "game/ui/battle/pvp/UI_PvpBattlePointSlotView.h"

#include "engine/base/NumberFormat.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "game/core/localize/LocalizedText.h"

namespace Morvane::Template {
REGISTER_COMPONENT(UI_PvpBattlePointSlotView);

void UI_PvpBattlePointSlotView::OnEnable()
{
    if (_slotButton)
        _slotButton->Clicked().Subscribe(this, &UI_PvpBattlePointSlotView::HandleClick);
}

void UI_PvpBattlePointSlotView::OnDisable()
{
    if (_slotButton)
        _slotButton->Clicked().Unsubscribe(this, &UI_PvpBattlePointSlotView::HandleClick);
}

void UI_PvpBattlePointSlotView::SetInfo(
    std::shared_ptr<const Engine::SpriteFrame> icon, const std::string& nameLocalKey)
{
    if (_iconImage && icon)
        _iconImage->SetFrame(std::move(icon));
    if (_nameText && !nameLocalKey.empty())
        _nameText->SetKey(nameLocalKey);
}

// The debuff panel follows isBuff even when no background is given; only the background frame then
// stays as it was.
void UI_PvpBattlePointSlotView::SetStyle(bool isBuff, std::shared_ptr<const Engine::SpriteFrame> background)
{
    if (_backgroundImage && background)
        _backgroundImage->SetFrame(std::move(background));
    if (_debuffPanel)
        _debuffPanel->SetActive(!isBuff);
}

void UI_PvpBattlePointSlotView::SetCost(int cost)
{
    if (_costText)
        _costText->SetText(Engine::Format("{0}", cost));
}

// Sets both the button and the grey panel, so that what looks disabled also takes no press.
void UI_PvpBattlePointSlotView::SetUsable(bool usable)
{
    if (_slotButton)
        _slotButton->SetInteractable(usable);
    if (_disabledPanel)
        _disabledPanel->SetActive(!usable);
}

} // namespace Morvane::Template

/*
 * Shows one bounty group with its level as stars, and turns a button press into OnSlotClicked with
 * the group index that Setup stored. The button is subscribed on enable and released on disable,
 * so a disabled slot raises nothing. Setup can be called again to redraw the slot, while
 * SetCooldown touches only the overlay and its number.
 */
#include "game/ui/battle/UI_MenuBountySlotView.h"

#include "engine/base/NumberFormat.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "game/core/localize/LocalizedText.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_MenuBountySlotView);

void UI_MenuBountySlotView::OnEnable()
{
    if (_slotButton)
        _slotButton->Clicked().Subscribe(this, &UI_MenuBountySlotView::HandleClick);
}

void UI_MenuBountySlotView::OnDisable()
{
    if (_slotButton)
        _slotButton->Clicked().Unsubscribe(this, &UI_MenuBountySlotView::HandleClick);
}

void UI_MenuBountySlotView::HandleClick()
{
    OnSlotClicked.Raise(_groupIndex);
}

void UI_MenuBountySlotView::Setup(int groupIndex, int level, std::shared_ptr<const Engine::SpriteFrame> bountySprite,
    std::shared_ptr<const Engine::SpriteFrame> rewardSprite,
    std::shared_ptr<const Engine::SpriteFrame> rewardPanelSprite, int rewardAmount, Engine::Color rewardAmountColor,
    int64_t enemyHealth)
{
    _groupIndex = groupIndex;
    if (_bountyImage)
        _bountyImage->SetFrame(std::move(bountySprite));
    // Level 3 lights stars 0, 1 and 2, and level 0 none. The signed cast matters: compared as
    // size_t, a negative level would turn into a huge number and light every star.
    for (size_t k = 0; k < _starList.size(); ++k)
        if (_starList[k])
            _starList[k]->SetActive(static_cast<int64_t>(k) < level);
    if (_rewardPanelImage && rewardPanelSprite)
        _rewardPanelImage->SetFrame(std::move(rewardPanelSprite));
    if (_rewardIcon)
        _rewardIcon->SetFrame(std::move(rewardSprite));
    if (_rewardAmountText) {
        _rewardAmountText->SetText(Engine::Format("{0}", rewardAmount));
        _rewardAmountText->SetColor(rewardAmountColor);
    }
    if (_hpText)
        _hpText->SetText(Engine::Format("HP : {0}", enemyHealth));
}

void UI_MenuBountySlotView::SetCooldown(bool isCooling, int remainSeconds)
{
    if (_cooldownOverlay)
        _cooldownOverlay->SetActive(isCooling);
    // The seconds are ignored when not cooling, so a caller may pass any number then.
    if (isCooling && _cooldownText)
        _cooldownText->SetParameter(Engine::Format("{0}", remainSeconds));
}

} // namespace Morvane::Template

/*
 * Draws one duel bounty from values its caller has already looked up, and reports a tap by the
 * index given in Setup. Taps are heard only between OnEnable and OnDisable, and HandleClick raises
 * the stored index, so Setup must run before a tap can name the right slot. Each widget is tested
 * before use, so a prefab may leave some out.
 */
#include "game/ui/battle/UI_MenuBountyPvPSlotView.h"

#include "engine/base/NumberFormat.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "game/core/localize/LocalizedText.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_MenuBountyPvPSlotView);

void UI_MenuBountyPvPSlotView::OnEnable()
{
    if (_slotButton)
        _slotButton->Clicked().Subscribe(this, &UI_MenuBountyPvPSlotView::HandleClick);
}

void UI_MenuBountyPvPSlotView::OnDisable()
{
    if (_slotButton)
        _slotButton->Clicked().Unsubscribe(this, &UI_MenuBountyPvPSlotView::HandleClick);
}

void UI_MenuBountyPvPSlotView::Setup(int slotIndex, int level, std::shared_ptr<const Engine::SpriteFrame> bountySprite,
    const RewardDisplay& reward1, std::shared_ptr<const Engine::SpriteFrame> rewardPanelSprite,
    const RewardDisplay& reward2, int64_t enemyHealth)
{
    _slotIndex = slotIndex;
    if (_bountyImage)
        _bountyImage->SetFrame(std::move(bountySprite));
    if (_levelText)
        _levelText->SetText(Engine::Format("Lv. {0}", level));
    if (_rewardPanelImage && rewardPanelSprite)
        _rewardPanelImage->SetFrame(std::move(rewardPanelSprite));
    ApplyReward(_rewardIcon, _rewardAmountText, reward1);
    ApplyReward(_rewardIcon2, _rewardAmountText2, reward2);
    if (_hpText)
        _hpText->SetText(Engine::Format("HP : {0}", enemyHealth));
    UpdateStars(slotIndex);
}

void UI_MenuBountyPvPSlotView::ApplyReward(const Engine::Ref<Engine::UI::Image>& icon,
    const Engine::Ref<Engine::UI::Label>& amountText, const RewardDisplay& reward)
{
    // Without an icon the picture is hidden but the amount is still written: the empty display
    // writes "0", and only its transparent colour keeps that from showing.
    if (icon) {
        icon->SetFrame(reward.Icon);
        icon->GetNode().SetActive(reward.Icon != nullptr);
    }
    if (amountText) {
        amountText->SetText(Engine::Format("{0}", reward.Amount));
        amountText->SetColor(reward.AmountColor);
    }
}

void UI_MenuBountyPvPSlotView::UpdateStars(int slotIndex)
{
    // Whole-number division lights one more star every two slots: slots 0 and 1 light star 0, and
    // slot 5 gives 5 / 2 = 2, so stars 0 to 2.
    for (size_t k = 0; k < _stars.size(); ++k)
        if (_stars[k])
            _stars[k]->SetActive(slotIndex / StarStepPerSlot >= static_cast<int>(k));
}

void UI_MenuBountyPvPSlotView::SetCooldown(bool isCooling, int remainSeconds)
{
    if (_cooldownOverlay)
        _cooldownOverlay->SetActive(isCooling);
    // The last number stays in the text when the cooldown ends.
    if (isCooling && _cooldownText)
        _cooldownText->SetParameter(Engine::Format("{0}", remainSeconds));
}

} // namespace Morvane::Template

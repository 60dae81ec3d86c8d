/*
 * Grants a level's rewards through the reward service and shows the level change with its reward
 * slots. Rewards come as parallel lists of index and amount, paired by position. Granting and
 * showing are separate calls, and neither triggers the other.
 */
#include "game/ui/toolkit/toast/UI_LevelUpToastController.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "game/core/tween/TweenExtensions.h"
#include "game/services/IRewardService.h"

#include <algorithm>
#include <string>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_LevelUpToastController);

void UI_LevelUpToastController::GrantLevelRewards(
    IRewardService& rewardService, const std::vector<int>& rewardIndex, const std::vector<int>& rewardAmount)
{
    // Entries without a partner are dropped: three indices with two amounts give two rewards.
    const size_t count = std::min(rewardIndex.size(), rewardAmount.size());
    // Leaves before the clear, so an empty grant doesn't touch what the service holds.
    if (count == 0)
        return;
    rewardService.Clear();
    for (size_t i = 0; i < count; ++i)
        rewardService.AddReward(rewardIndex[i], rewardAmount[i]);
    rewardService.SaveAndShow(std::string(RewardLabel), false, __FILE__);
}

void UI_LevelUpToastController::SetLevel(int level)
{
    if (_beforeLevelText)
        _beforeLevelText->SetText(std::to_string(level - 1));
    if (_afterLevelText)
        _afterLevelText->SetText(std::to_string(level));
}

void UI_LevelUpToastController::SetRewardData(const std::vector<int>& rewardIndex, const std::vector<int>& rewardAmount)
{
    const size_t count = std::min(rewardIndex.size(), rewardAmount.size());
    for (size_t i = 0; i < _rewardSlots.size(); ++i) {
        const Engine::Ref<UI_ItemSlotController>& slot = _rewardSlots[i];
        if (!slot)
            continue;
        // Slots beyond the rewards are hidden, as they may still show an earlier level's; rewards
        // beyond the slots aren't shown.
        if (i >= count) {
            slot->GetNode().SetActive(false);
            continue;
        }
        slot->GetNode().SetActive(true);
        slot->Setup(rewardIndex[i]);
        slot->SetAmount(rewardAmount[i]);
        const Engine::Ref<Engine::Node> node = slot->NodeRef();
        // Slot 0 pops without delay, slot 2 after twice the stagger. Unscaled time keeps the pops
        // running while game time is slowed or paused.
        Engine::Tweens::DelayedCall(static_cast<float>(i) * PopStagger, *node, [node] {
            if (node)
                TweenExtensions::DoPop(node.TryGet());
        })->SetUnscaled(true);
    }
}

} // namespace Morvane::Template

#pragma once

#include "engine/base/Ref.h"
#include "engine/ui/Label.h"
#include "game/ui/toolkit/toast/ToastBase.h"
#include "game/ui/toolkit/widget/UI_ItemSlotController.h"

#include <string_view>
#include <vector>

namespace Morvane::Template {

class IRewardService;

/// The player reached a level: the level before and after, and the level's rewards in slots that pop in one after
/// another. The toast only shows them: whoever takes the level grants its rewards at once with `GrantLevelRewards`,
/// because a toast request that a suppression or a close-all drops would otherwise take the rewards with it.
class UI_LevelUpToastController final : public ToastBase {
public:
    FIELDS(UI_LevelUpToastController, _beforeLevelText, _afterLevelText, _rewardSlots)

    static constexpr std::string_view RewardLabel = "LevelUp";
    static constexpr float PopStagger = 0.1f; // seconds, unscaled

    /// Grants a level's rewards, pair by pair up to the shorter list, as "LevelUp", flying to their counters.
    static void GrantLevelRewards(
        IRewardService& rewardService, const std::vector<int>& rewardIndex, const std::vector<int>& rewardAmount);

    /// Shows `level - 1` before and `level` after.
    void SetLevel(int level);
    /// Shows the rewards in the slots; slots beyond them are hidden.
    void SetRewardData(const std::vector<int>& rewardIndex, const std::vector<int>& rewardAmount);

private:
    Engine::Ref<Engine::UI::Label> _beforeLevelText;
    Engine::Ref<Engine::UI::Label> _afterLevelText;
    std::vector<Engine::Ref<UI_ItemSlotController>> _rewardSlots;
};

} // namespace Morvane::Template

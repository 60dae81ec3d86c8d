#pragma once

#include "engine/base/CancellationSource.h"
#include "game/battle/rules/BountyRewardSet.h"
#include "game/battle/rules/economy/BountyRules.h"
#include "game/ui/battle/UI_MenuBountyControllerBase.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Morvane::Template {

class SpecData_Bounty;
class UI_MenuBountySlotView;
class UserInGameModel;

/// The board's bounty menu: one slot per bounty enemy of the match's difficulty, at the level the local player has
/// reached. A tap asks the bounty service to send that bounty into the local lane; all slots share one cooldown,
/// mirrored from the simulation.
class UI_MenuBountyController final : public UI_MenuBountyControllerBase<UI_MenuBountySlotView> {
public:
    FIELDS(UI_MenuBountyController, _slotPrefab, _slotContainer)

    static constexpr std::string_view RewardPanelKeyGold = "ui_ingame_frame_hunt reward_1";
    static constexpr std::string_view RewardPanelKeyMagicStone = "ui_ingame_frame_hunt reward_2";

    /// The sprites its slots may show in a match of that difficulty, each once: each bounty at each of its levels, its
    /// reward's icon and its reward's panel. For the battle's loading, which puts them in the atlas before the menu
    /// is first shown.
    static std::vector<std::string> SlotSpriteKeys(EDifficultyLevel difficulty);

    void HandleBountyKilled(const int32_t& bountyIdx, const int32_t& lane, const BountyRewardSet& rewards);
    Engine::Task<> RefreshSlotViews();

protected:
    void TakeServices() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    int PrepareRows() override;
    int RowCount() const override { return static_cast<int>(_bountyGroups.size()); }
    void SetupSlotView(UI_MenuBountySlotView& view, int groupIndex) const override;
    bool SummonBounty(int groupIndex, int globalSlot) override;
    void OnShownAgain() override { RefreshSlotViews().Forget(); }

private:
    /// A row whose reward the simulation pays in magic stones, which its slot shows on the magic stone's panel.
    static bool PaysMagicStone(
        const SpecRow<BountyData>& row, const IRewardService* rewards, const SpecData_InGameCurrencyDef* currencies);
    SpecRow<BountyData> ResolveCurrentRow(int groupIndex, int globalSlot) const;
    Engine::Task<> RefreshAsync(Engine::CancellationToken token);

    std::shared_ptr<SpecData_Bounty> _specBounty;
    Engine::Ref<UserInGameModel> _userInGameModel;
    std::vector<BountyGroup> _bountyGroups;
    std::optional<Engine::CancellationSource> _refreshCts;
};

} // namespace Morvane::Template

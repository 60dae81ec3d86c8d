#pragma once

#include "game/tables/enums/ECurrencyType.h"
#include "game/ui/battle/UI_MenuBountyControllerBase.h"
#include "game/ui/battle/UI_MenuBountyPvPSlotView.h"

#include <string>
#include <string_view>
#include <vector>

namespace Morvane::Template {

class SpecData_PvPBounty;
struct PvPBountyData;

/// The board's bounty menu in a duel: one slot per row of the PvP bounty table, each with a fixed level and up to
/// two rewards. A tap asks the bounty service to send that bounty into the local lane unless the lane is settled;
/// all slots share one cooldown, mirrored from the simulation.
class UI_MenuBountyPvPController final : public UI_MenuBountyControllerBase<UI_MenuBountyPvPSlotView> {
    FIELDS(UI_MenuBountyPvPController, _slotPrefab, _slotContainer)

public:
    static constexpr std::string_view RewardPanelKeyGold = "ui_ingame_frame_pvp_reward_1";
    static constexpr std::string_view RewardPanelKeyMagicStone = "ui_ingame_frame_pvp_reward_2";

    using RewardDisplay = UI_MenuBountyPvPSlotView::RewardDisplay;

    bool IsLocalLaneSettled(int globalPlayerIndex) const;
    std::string GetSlotPoolKey();
    RewardDisplay LoadRewardDisplay(int rewardIndex, int rewardAmount) const;
    ECurrencyType ResolveRewardCurrencyType(int rewardIndex) const;
    Engine::Color ResolveRewardAmountColor(int rewardIndex) const;
    std::string_view ResolveRewardPanelKey(int rewardIndex) const;

protected:
    void TakeServices() override;

    int PrepareRows() override { return RowCount(); }
    int RowCount() const override;
    void SetupSlotView(UI_MenuBountyPvPSlotView& view, int slotIndex) const override;
    bool SummonBounty(int slotIndex, int lane) override;
    std::string SlotPoolKey() override { return GetSlotPoolKey(); }

private:
    std::shared_ptr<SpecData_PvPBounty> _specPvPBounty;
    Engine::Color _pvpBattlePointRewardColor;
    std::vector<PvPBountyData> _datas;
    std::string _slotPoolKey;
};

} // namespace Morvane::Template

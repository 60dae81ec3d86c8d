#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/battle/rules/economy/CostStateListeners.h"
#include "game/battle/rules/map/unlock/ICellUnlockCostPolicy.h"
#include "game/battle/rules/map/unlock/MapCellUnlockSetting.h"

#include <optional>

namespace Morvane::Template {

class UserInGameModel;

/// Cell unlocks of the battle modes: priced by the setting's round, paid in magic stone that the simulation takes.
class MagicStoneCellUnlockCostPolicy final : public Engine::Object, public ICellUnlockCostPolicy {
public:
    MagicStoneCellUnlockCostPolicy(
        std::optional<MapCellUnlockSetting> unlockSetting, Engine::Ref<UserInGameModel> model);

    CostStateListeners& OnCostStateChanged() override { return _listeners; }
    int64_t GetCost(int round) const override;
    int GetSuccessPercent(int round) const override;
    bool CanAfford(int64_t cost) const override;
    bool TryPay(int cellIndex, int round, int64_t& simMagicStoneCost) override;
    void Confirm(int) override { }
    void Refund(int) override { }

    void HandleMagicStoneChanged(int64_t);

private:
    void Subscribe(bool subscribe);
    /// The setting's entry; throws `std::logic_error` without a setting or entries.
    const UnlockEntry& Entry(int round) const;

    std::optional<MapCellUnlockSetting> _unlockSetting;
    Engine::Ref<UserInGameModel> _userInGameModel;
    CostStateListeners _listeners { [this](bool listening) { Subscribe(listening); } };
};

} // namespace Morvane::Template

#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/battle/rules/economy/EResourceKind.h"
#include "game/tables/ingame/SpecData_InGameUpgrade.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Morvane::Template {

class SpecData_InGameCurrencyDef;
class ToastEventChannel;
class UI_MenuUpgradeSlotView;
class ITextureService;
class UserInGameModel;

/// The board's upgrade menu: each slot buys the next level of one in-battle upgrade by sending the command to the
/// simulation, and shows the new level only when the battle model reports it.
class UI_MenuUpgradeController final : public Engine::Component {
public:
    FIELDS(UI_MenuUpgradeController, _slots)

    /// The refusal of an upgrade past its highest level.
    static constexpr const char* MaxLevelToastKey = "toast_upgrade_max";

    void Initialize();
    /// Writes each level of a slot from its current one up into the hidden slot in turn, has its level and its cost
    /// in both of the cost's colours laid out and drawn ahead (`Label::WarmUnshown`), and writes the current levels
    /// back: the menu's first open, an upgrade bought while it is open and the coin passing a price then draw none of
    /// the slots' levels and costs. For a battle's loading.
    void WarmLevels();
    void HandleSlotClicked(const EInGameUpgradeType& type);
    void SendUpgradePurchaseCommand(EInGameUpgradeType type, int newLevel, EResourceKind resourceKind, int64_t cost);
    void HandleUpgradeLevelChanged(const EInGameUpgradeType& type, const int& level);
    void UpdateSlot(EInGameUpgradeType type);
    Engine::Ref<UI_MenuUpgradeSlotView> GetSlot(EInGameUpgradeType type) const;
    void HandleCurrencyChanged(const int64_t& amount);
    void UpdateAllCostColors();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void EnsureServices();
    bool IsEnough(int rewardIndex, int cost) const;
    /// Shows `level` in the slot: its number, and the price of the level after it or the max panel. The row of that
    /// price, or none at the max.
    SpecRow<InGameUpgradeData> ShowLevel(UI_MenuUpgradeSlotView& slot, int level) const;

    std::vector<Engine::Ref<UI_MenuUpgradeSlotView>> _slots;
    std::shared_ptr<SpecData_InGameUpgrade> _specUpgrade;
    std::shared_ptr<SpecData_InGameCurrencyDef> _specCurrencyDef;
    Engine::Ref<UserInGameModel> _userInGameModel;
    Engine::Ref<ITextureService> _textureService;
    Engine::Ref<ToastEventChannel> _toastEventChannel;
};

} // namespace Morvane::Template

/*
 * Draws a hero's upgrade panel from a state snapshot. The icon is set on each bind, before
 * OnUIReady is raised, so Refresh only rewrites level, cost and button. A Refresh before the panel
 * arrives is dropped, not stored, so the state must be given again once OnUIReady fires.
 */
#include "game/battle/skills/controls/FlameUpgradeUIHandler.h"

#include "engine/scene/Node.h"
#include "game/core/channels/WorldUIEventChannel.h"
#include "game/ui/toolkit/world/IFollowingLensSlot.h"

namespace Morvane::Template {

namespace {
constexpr const char* MaxText = "MAX";
}

FlameUpgradeUIHandler::FlameUpgradeUIHandler(
    Engine::Ref<WorldUIEventChannel> worldUIEventChannel, std::shared_ptr<const Engine::SpriteFrame> costSprite)
    : WorldButtonUIHandler(std::move(worldUIEventChannel))
    , _costSprite(std::move(costSprite))
{
}

void FlameUpgradeUIHandler::OnBound(IFollowingLensSlot& ui)
{
    ui.SetCurrencyIcon(_costSprite);
}

void FlameUpgradeUIHandler::Refresh(const FlameUpgradeUIState& state)
{
    if (!IsUIAlive())
        return;
    _ui->SetLevel(state.CurrentLevel);
    // The maximum wins over CanAfford: UpgradeCost is not read and the button stays off.
    if (state.IsMaxLevel) {
        _ui->SetCostText(MaxText, true);
        _ui->SetButtonInteractable(false);
        return;
    }
    _ui->SetCostText(std::to_string(state.UpgradeCost), state.CanAfford);
    _ui->SetButtonInteractable(state.CanAfford);
}

} // namespace Morvane::Template

/*
 * Draws the hammer's panel from a state snapshot in one of three forms: destroyed, at maximum
 * level, or open to enhancement. The forms are tested in that order, and each sets every field it
 * shares with the others, since the same control is reused from one Refresh to the next. Nothing
 * is stored here, so calls made while no control is bound have no effect.
 */
#include "game/battle/skills/controls/HammerEnhanceUIHandler.h"

#include "engine/base/Rounding.h"
#include "engine/scene/Node.h"
#include "game/core/RLog.h"
#include "game/core/channels/WorldUIEventChannel.h"
#include "game/core/localize/GameText.h"
#include "game/ui/toolkit/world/IFollowingHammerMan.h"

#include <string>
#include <string_view>

namespace Morvane::Template {

namespace {

constexpr std::string_view DestroyedChanceKey = "hammer_destroyed_chance";

} // namespace

HammerEnhanceUIHandler::HammerEnhanceUIHandler(Engine::Ref<WorldUIEventChannel> channel,
    std::shared_ptr<const Engine::SpriteFrame> coinSprite, std::shared_ptr<const Engine::SpriteFrame> magicStoneSprite)
    : WorldButtonUIHandler(std::move(channel))
    , _coinSprite(std::move(coinSprite))
    , _magicStoneSprite(std::move(magicStoneSprite))
{
}

void HammerEnhanceUIHandler::SetChargingState(bool charging)
{
    if (auto* control = _ui.TryGet())
        control->SetChargingState(charging);
}

void HammerEnhanceUIHandler::Refresh(const HammerEnhanceUIState& state)
{
    auto* control = _ui.TryGet();
    if (!control)
        return;
    control->SetLevel(state.CurrentLevel);
    // Destruction is tested first, so a destroyed hammer at maximum level still shows its repair
    // price in magic stones.
    if (state.IsDestroyed) {
        control->SetCostText(std::to_string(state.RepairCost), state.CanAfford);
        control->SetChanceText(GameText::Or(DestroyedChanceKey, DestroyedChanceKey));
        control->SetCurrencyIcon(_magicStoneSprite);
        control->SetDestroyedState(true);
        // Stays pressable whatever CanAfford says, because this same button also reports the
        // repair press.
        control->SetButtonInteractable(true);
        return;
    }
    // Undoes what an earlier destroyed state left on the control: its mark and the magic stone
    // icon.
    control->SetDestroyedState(false);
    control->SetCurrencyIcon(_coinSprite);
    if (state.IsMaxLevel) {
        control->SetCostText("MAX", true);
        control->SetChanceText("100%");
        control->SetButtonInteractable(false);
        return;
    }
    control->SetCostText(std::to_string(state.EnhanceCost), state.CanAfford);
    // Halves go to the even neighbour: 0.125 gives 12.5 and shows 12%, 0.375 gives 37.5 and shows
    // 38%.
    const int percent = Engine::RoundHalfEvenToInt(state.SuccessRate * 100.0f);
    control->SetChanceText(std::to_string(percent) + "%");
    // A price the player cannot pay still lets the tap through: the cost service refuses it with its message.
    control->SetButtonInteractable(true);
}

void HammerEnhanceUIHandler::OnMissingControl(const Engine::Node& uiObject)
{
    RLog::LogError(uiObject.Name() + "에 IFollowingHammerMan 컴포넌트 없음", "HammerEnhanceUIHandler");
}

} // namespace Morvane::Template

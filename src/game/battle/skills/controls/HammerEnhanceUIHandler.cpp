#include "game/battle/skills/controls/HammerEnhanceUIHandler.h"

#include "engine/base/Rounding.h"
#include "engine/scene/Node.h"
#include "game/core/RLog.h"
#include "game/core/channels/WorldUIEventChannel.h"
#include "game/ui/toolkit/world/IFollowingHammerMan.h"

#include <string>

namespace Morvane::Template {

HammerEnhanceUIHandler::HammerEnhanceUIHandler(
    Engine::Ref<WorldUIEventChannel> channel, std::string coinSprite, std::string magicStoneSprite)
    : _channel(std::move(channel))
    , _coinSprite(std::move(coinSprite))
    , _magicStoneSprite(std::move(magicStoneSprite))
{
}

void HammerEnhanceUIHandler::RequestUI(
    const Engine::TemplateRef<>& prefab, const Engine::Ref<Engine::Node>& owner, glm::vec3 offset)
{
    if (!prefab || !_channel)
        return;
    _releasePending = false;
    _channel->RequestFollowingUI(
        prefab, owner, offset, Callback<void(Engine::Ref<Engine::Node>)>(this, &HammerEnhanceUIHandler::HandleCreated));
}

void HammerEnhanceUIHandler::HandleCreated(Engine::Ref<Engine::Node> object)
{
    if (_releasePending) {
        if (_channel)
            _channel->ReleaseUI(object);
        return;
    }
    _uiObject = object;
    _hammerUI = object ? object->GetComponent<IFollowingHammerMan>() : Engine::Ref<IFollowingHammerMan>();
    if (!_hammerUI) {
        RLog::LogError((object ? object->Name() : std::string()) + "에 IFollowingHammerMan 컴포넌트 없음",
            "HammerEnhanceUIHandler");
        return;
    }
    _hammerUI->OnEnhanceClicked().Subscribe(this, &HammerEnhanceUIHandler::HandleClicked);
    _hammerUI->SetFocusAreaVisible(false);
    OnUIReady.Raise();
}

void HammerEnhanceUIHandler::Release()
{
    _releasePending = true;
    if (auto* control = _hammerUI.TryGet())
        control->OnEnhanceClicked().Unsubscribe(this, &HammerEnhanceUIHandler::HandleClicked);
    if (_uiObject && _channel)
        _channel->ReleaseUI(_uiObject);
    _uiObject.Reset();
    _hammerUI.Reset();
}

void HammerEnhanceUIHandler::SetFocusAreaVisible(bool visible)
{
    if (auto* control = _hammerUI.TryGet())
        control->SetFocusAreaVisible(visible);
}

void HammerEnhanceUIHandler::SetChargingState(bool charging)
{
    if (auto* control = _hammerUI.TryGet())
        control->SetChargingState(charging);
}

void HammerEnhanceUIHandler::Refresh(const HammerEnhanceUIState& state)
{
    auto* control = _hammerUI.TryGet();
    if (!control)
        return;
    control->SetLevel(state.CurrentLevel);
    if (state.IsDestroyed) {
        control->SetCostText(std::to_string(state.RepairCost), state.CanAfford);
        control->SetChanceText("파괴");
        control->SetCurrencyIcon(_magicStoneSprite);
        control->SetDestroyedState(true);
        control->SetButtonInteractable(true);
        return;
    }
    control->SetDestroyedState(false);
    control->SetCurrencyIcon(_coinSprite);
    if (state.IsMaxLevel) {
        control->SetCostText("MAX", true);
        control->SetChanceText("100%");
        control->SetButtonInteractable(false);
        return;
    }
    control->SetCostText(std::to_string(state.EnhanceCost), state.CanAfford);
    const int percent = Engine::RoundHalfEvenToInt(state.SuccessRate * 100.0f);
    control->SetChanceText(std::to_string(percent) + "%");
    // A price the player cannot pay still lets the tap through: the cost service refuses it with its message.
    control->SetButtonInteractable(true);
}

} // namespace Morvane::Template

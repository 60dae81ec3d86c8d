#include "game/battle/skills/controls/FlameUpgradeUIHandler.h"

#include "engine/scene/Node.h"
#include "game/core/channels/WorldUIEventChannel.h"
#include "game/ui/toolkit/world/IFollowingLensSlot.h"

namespace Morvane::Template {

namespace {
constexpr const char* MaxText = "MAX";
}

FlameUpgradeUIHandler::FlameUpgradeUIHandler(
    Engine::Ref<WorldUIEventChannel> worldUIEventChannel, std::string costSprite)
    : _worldUIEventChannel(std::move(worldUIEventChannel))
    , _costSprite(std::move(costSprite))
{
}

void FlameUpgradeUIHandler::RequestUI(
    const Engine::TemplateRef<>& prefab, const Engine::Ref<Engine::Node>& owner, glm::vec3 offset)
{
    if (!prefab || !_worldUIEventChannel)
        return;
    _releasePending = false;
    _worldUIEventChannel->RequestFollowingUI(prefab, owner, offset,
        Callback<void(Engine::Ref<Engine::Node>)>(this, &FlameUpgradeUIHandler::HandleUICreated));
}

void FlameUpgradeUIHandler::HandleUICreated(Engine::Ref<Engine::Node> object)
{
    if (_releasePending) {
        if (_worldUIEventChannel)
            _worldUIEventChannel->ReleaseUI(object);
        return;
    }
    _uiObject = object;
    _lensSlotUI = object ? object->GetComponent<IFollowingLensSlot>() : Engine::Ref<IFollowingLensSlot>();
    if (!_lensSlotUI)
        return;
    _lensSlotUI->OnUpgradeClicked().Subscribe(this, &FlameUpgradeUIHandler::HandleClicked);
    _lensSlotUI->SetCurrencyIcon(_costSprite);
    _lensSlotUI->SetFocusAreaVisible(false);
    OnUIReady.Raise();
}

void FlameUpgradeUIHandler::Release()
{
    _releasePending = true;
    if (auto* slot = _lensSlotUI.TryGet())
        slot->OnUpgradeClicked().Unsubscribe(this, &FlameUpgradeUIHandler::HandleClicked);
    if (_uiObject && _worldUIEventChannel)
        _worldUIEventChannel->ReleaseUI(_uiObject);
    _uiObject.Reset();
    _lensSlotUI.Reset();
}

void FlameUpgradeUIHandler::SetFocusAreaVisible(bool visible)
{
    if (IsUIAlive())
        _lensSlotUI->SetFocusAreaVisible(visible);
}

void FlameUpgradeUIHandler::Refresh(const FlameUpgradeUIState& state)
{
    if (!IsUIAlive())
        return;
    _lensSlotUI->SetLevel(state.CurrentLevel);
    if (state.IsMaxLevel) {
        _lensSlotUI->SetCostText(MaxText, true);
        _lensSlotUI->SetButtonInteractable(false);
        return;
    }
    _lensSlotUI->SetCostText(std::to_string(state.UpgradeCost), state.CanAfford);
    _lensSlotUI->SetButtonInteractable(state.CanAfford);
}

} // namespace Morvane::Template

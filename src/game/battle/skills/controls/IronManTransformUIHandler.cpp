#include "game/battle/skills/controls/IronManTransformUIHandler.h"

#include "engine/scene/Node.h"
#include "game/core/channels/WorldUIEventChannel.h"
#include "game/ui/toolkit/world/IFollowingTransform.h"

namespace Morvane::Template {

namespace {
constexpr const char* DoneText = "완료";
}

IronManTransformUIHandler::IronManTransformUIHandler(
    Engine::Ref<WorldUIEventChannel> worldUIEventChannel, std::string magicStoneSprite)
    : _worldUIEventChannel(std::move(worldUIEventChannel))
    , _magicStoneSprite(std::move(magicStoneSprite))
{
}

void IronManTransformUIHandler::RequestUI(
    const Engine::TemplateRef<>& prefab, const Engine::Ref<Engine::Node>& owner, glm::vec3 offset)
{
    if (!prefab || !_worldUIEventChannel)
        return;
    _releasePending = false;
    _worldUIEventChannel->RequestFollowingUI(prefab, owner, offset,
        Callback<void(Engine::Ref<Engine::Node>)>(this, &IronManTransformUIHandler::HandleCreated));
}

void IronManTransformUIHandler::HandleCreated(Engine::Ref<Engine::Node> object)
{
    if (_releasePending) {
        if (_worldUIEventChannel)
            _worldUIEventChannel->ReleaseUI(object);
        return;
    }
    _uiObject = object;
    _transformUI = object ? object->GetComponent<IFollowingTransform>() : Engine::Ref<IFollowingTransform>();
    if (!_transformUI)
        return;
    _transformUI->OnTransformClicked().Subscribe(this, &IronManTransformUIHandler::HandleClicked);
    _transformUI->SetCurrencyIcon(_magicStoneSprite);
    _transformUI->SetFocusAreaVisible(false);
    OnUIReady.Raise();
}

void IronManTransformUIHandler::Release()
{
    _releasePending = true;
    if (auto* button = _transformUI.TryGet())
        button->OnTransformClicked().Unsubscribe(this, &IronManTransformUIHandler::HandleClicked);
    if (_uiObject && _worldUIEventChannel)
        _worldUIEventChannel->ReleaseUI(_uiObject);
    _uiObject.Reset();
    _transformUI.Reset();
}

void IronManTransformUIHandler::Refresh(int cost, bool canAfford, bool isTransformed)
{
    auto* button = _transformUI.TryGet();
    if (!button)
        return;
    if (isTransformed) {
        button->SetCostText(DoneText, true);
        button->SetButtonInteractable(false);
        return;
    }
    button->SetCostText(std::to_string(cost), canAfford);
    button->SetButtonInteractable(canAfford);
}

void IronManTransformUIHandler::RefreshInteractable(bool isEnabled)
{
    if (auto* button = _transformUI.TryGet())
        button->SetButtonInteractable(isEnabled);
}

void IronManTransformUIHandler::RefreshLocked(bool isLocked)
{
    if (auto* button = _transformUI.TryGet())
        button->SetLocked(isLocked);
}

void IronManTransformUIHandler::SetFocusAreaVisible(bool visible)
{
    if (auto* button = _transformUI.TryGet())
        button->SetFocusAreaVisible(visible);
}

} // namespace Morvane::Template

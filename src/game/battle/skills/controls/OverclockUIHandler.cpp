#include "game/battle/skills/controls/OverclockUIHandler.h"

#include "engine/base/Rounding.h"
#include "engine/scene/Node.h"
#include "game/core/channels/WorldUIEventChannel.h"
#include "game/ui/toolkit/world/IOverclockUI.h"

#include <string>

namespace Morvane::Template {

namespace {
constexpr const char* DoneText = "완료";
}

OverclockUIHandler::OverclockUIHandler(Engine::Ref<WorldUIEventChannel> worldUIEventChannel)
    : _worldUIEventChannel(std::move(worldUIEventChannel))
{
}

void OverclockUIHandler::RequestUI(
    const Engine::TemplateRef<>& prefab, const Engine::Ref<Engine::Node>& owner, glm::vec3 offset)
{
    if (!prefab || !_worldUIEventChannel)
        return;
    _releasePending = false;
    _worldUIEventChannel->RequestFollowingUI(
        prefab, owner, offset, Callback<void(Engine::Ref<Engine::Node>)>(this, &OverclockUIHandler::HandleUICreated));
}

void OverclockUIHandler::HandleUICreated(Engine::Ref<Engine::Node> uiObject)
{
    if (_releasePending) {
        if (_worldUIEventChannel)
            _worldUIEventChannel->ReleaseUI(uiObject);
        return;
    }
    _uiObject = uiObject;
    _overclockUI = uiObject ? uiObject->GetComponent<IOverclockUI>() : Engine::Ref<IOverclockUI>();
    if (!_overclockUI)
        return;
    _overclockUI->OnOverclockClicked().Subscribe(this, &OverclockUIHandler::HandleClicked);
    _overclockUI->SetFocusAreaVisible(false);
    OnUIReady.Raise();
}

void OverclockUIHandler::Release()
{
    _releasePending = true;
    if (auto* button = _overclockUI.TryGet())
        button->OnOverclockClicked().Unsubscribe(this, &OverclockUIHandler::HandleClicked);
    if (_uiObject && _worldUIEventChannel)
        _worldUIEventChannel->ReleaseUI(_uiObject);
    _uiObject.Reset();
    _overclockUI.Reset();
}

void OverclockUIHandler::SetFocusAreaVisible(bool visible)
{
    if (auto* button = _overclockUI.TryGet())
        button->SetFocusAreaVisible(visible);
}

void OverclockUIHandler::Refresh(float chancePercent, bool isUsed)
{
    auto* button = _overclockUI.TryGet();
    if (!button)
        return;
    if (isUsed) {
        button->SetChanceText(DoneText);
        button->SetButtonInteractable(false);
        return;
    }
    button->SetChanceText(std::to_string(Engine::RoundHalfAwayToInt(chancePercent)) + "%");
    button->SetButtonInteractable(true);
}

} // namespace Morvane::Template

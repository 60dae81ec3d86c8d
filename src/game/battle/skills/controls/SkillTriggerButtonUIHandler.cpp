#include "game/battle/skills/controls/SkillTriggerButtonUIHandler.h"

#include "engine/scene/Node.h"
#include "game/core/channels/WorldUIEventChannel.h"
#include "game/ui/toolkit/world/IFollowingTriggerButton.h"

namespace Morvane::Template {

SkillTriggerButtonUIHandler::SkillTriggerButtonUIHandler(Engine::Ref<WorldUIEventChannel> worldUIEventChannel)
    : _worldUIEventChannel(std::move(worldUIEventChannel))
{
}

void SkillTriggerButtonUIHandler::RequestUI(
    const Engine::TemplateRef<>& prefab, const Engine::Ref<Engine::Node>& owner, glm::vec3 offset)
{
    if (!prefab || !_worldUIEventChannel)
        return;
    _releasePending = false;
    _worldUIEventChannel->RequestFollowingUI(prefab, owner, offset,
        Callback<void(Engine::Ref<Engine::Node>)>(this, &SkillTriggerButtonUIHandler::HandleCreated));
}

void SkillTriggerButtonUIHandler::HandleCreated(Engine::Ref<Engine::Node> object)
{
    if (_releasePending) {
        if (_worldUIEventChannel)
            _worldUIEventChannel->ReleaseUI(object);
        return;
    }
    // Kept and handed back on release even when it is no trigger button.
    _uiObject = object;
    _triggerButtonUI
        = object ? object->GetComponent<IFollowingTriggerButton>() : Engine::Ref<IFollowingTriggerButton>();
    if (!_triggerButtonUI)
        return;
    _triggerButtonUI->OnTriggerClicked().Subscribe(this, &SkillTriggerButtonUIHandler::HandleClicked);
    _triggerButtonUI->SetFocusAreaVisible(false);
    OnUIReady.Raise();
}

void SkillTriggerButtonUIHandler::Release()
{
    _releasePending = true;
    if (auto* button = _triggerButtonUI.TryGet())
        button->OnTriggerClicked().Unsubscribe(this, &SkillTriggerButtonUIHandler::HandleClicked);
    if (_uiObject && _worldUIEventChannel)
        _worldUIEventChannel->ReleaseUI(_uiObject);
    _uiObject.Reset();
    _triggerButtonUI.Reset();
}

void SkillTriggerButtonUIHandler::SetInteractable(bool interactable)
{
    if (auto* button = _triggerButtonUI.TryGet())
        button->SetInteractable(interactable);
}

void SkillTriggerButtonUIHandler::SetFocusAreaVisible(bool visible)
{
    if (auto* button = _triggerButtonUI.TryGet())
        button->SetFocusAreaVisible(visible);
}

} // namespace Morvane::Template

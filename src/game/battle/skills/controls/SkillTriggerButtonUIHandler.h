#pragma once

#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/scene/TemplateRef.h"

#include <glm/vec3.hpp>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class IFollowingTriggerButton;
class WorldUIEventChannel;

/// Owns a skill's plain trigger button over its hero, as the cost button's handler does.
class SkillTriggerButtonUIHandler final : public Engine::Object {
public:
    Engine::Event<> OnTriggerClicked;
    Engine::Event<> OnUIReady;

    explicit SkillTriggerButtonUIHandler(Engine::Ref<WorldUIEventChannel> worldUIEventChannel);

    void RequestUI(const Engine::TemplateRef<>& prefab, const Engine::Ref<Engine::Node>& owner, glm::vec3 offset);
    void Release();
    void SetInteractable(bool interactable);
    void SetFocusAreaVisible(bool visible);

private:
    void HandleCreated(Engine::Ref<Engine::Node> object);
    void HandleClicked() { OnTriggerClicked.Raise(); }

    Engine::Ref<WorldUIEventChannel> _worldUIEventChannel;
    Engine::Ref<IFollowingTriggerButton> _triggerButtonUI;
    Engine::Ref<Engine::Node> _uiObject;
    bool _releasePending = false;
};

} // namespace Morvane::Template

#pragma once

#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/scene/TemplateRef.h"

#include <glm/vec3.hpp>
#include <string>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class IFollowingTransform;
class WorldUIEventChannel;

/// Owns a skill's cost button over its hero: requests it from the world UI, passes its clicks on, shows the cost and
/// hands it back. A release before the button arrives is honoured when it does.
class IronManTransformUIHandler final : public Engine::Object {
public:
    Engine::Event<> OnTransformClicked;
    /// The button exists and can be refreshed.
    Engine::Event<> OnUIReady;

    IronManTransformUIHandler(Engine::Ref<WorldUIEventChannel> worldUIEventChannel, std::string magicStoneSprite);

    void RequestUI(const Engine::TemplateRef<>& prefab, const Engine::Ref<Engine::Node>& owner, glm::vec3 offset);
    void Release();
    void Refresh(int cost, bool canAfford, bool isTransformed);
    void RefreshInteractable(bool isEnabled);
    void RefreshLocked(bool isLocked);
    void SetFocusAreaVisible(bool visible);

private:
    void HandleCreated(Engine::Ref<Engine::Node> object);
    void HandleClicked() { OnTransformClicked.Raise(); }

    Engine::Ref<WorldUIEventChannel> _worldUIEventChannel;
    Engine::Ref<IFollowingTransform> _transformUI;
    Engine::Ref<Engine::Node> _uiObject;
    bool _releasePending = false;
    std::string _magicStoneSprite;
};

} // namespace Morvane::Template

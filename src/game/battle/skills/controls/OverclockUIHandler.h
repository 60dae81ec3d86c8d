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

class IOverclockUI;
class WorldUIEventChannel;

/// Owns the overclock button over a hero: requests it, passes its presses on, shows the chance or "완료" and hands
/// it back. A release before the button arrives is honoured when it does.
class OverclockUIHandler final : public Engine::Object {
public:
    Engine::Event<> OnOverclockClicked;
    /// The button exists and can be refreshed.
    Engine::Event<> OnUIReady;

    explicit OverclockUIHandler(Engine::Ref<WorldUIEventChannel> worldUIEventChannel);

    void RequestUI(const Engine::TemplateRef<>& prefab, const Engine::Ref<Engine::Node>& owner, glm::vec3 offset);
    void Release();
    void SetFocusAreaVisible(bool visible);
    /// The chance as a whole percent, or "완료" and no press once used.
    void Refresh(float chancePercent, bool isUsed);

private:
    void HandleUICreated(Engine::Ref<Engine::Node> uiObject);
    void HandleClicked() { OnOverclockClicked.Raise(); }

    Engine::Ref<WorldUIEventChannel> _worldUIEventChannel;
    Engine::Ref<IOverclockUI> _overclockUI;
    Engine::Ref<Engine::Node> _uiObject;
    bool _releasePending = false;
};

} // namespace Morvane::Template

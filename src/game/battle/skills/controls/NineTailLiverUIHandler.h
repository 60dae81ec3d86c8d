#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/scene/TemplateRef.h"

#include <glm/vec3.hpp>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class IFollowingNineTailLiver;
class WorldUIEventChannel;

/// The stack counter that follows a nine-tail hero: requested, kept current and handed back. A count given before the
/// counter arrives is shown when it does; a counter that arrives after the release goes straight back.
class NineTailLiverUIHandler final : public Engine::Object {
public:
    explicit NineTailLiverUIHandler(Engine::Ref<WorldUIEventChannel> worldUIEventChannel);

    void RequestUI(const Engine::TemplateRef<>& prefab, const Engine::Ref<Engine::Node>& owner, glm::vec3 offset);
    void Refresh(int count);
    void Release();

    bool HasUI() const noexcept { return static_cast<bool>(_uiObject); }

private:
    void HandleUICreated(Engine::Ref<Engine::Node> uiObject);

    Engine::Ref<WorldUIEventChannel> _worldUIEventChannel;
    Engine::Ref<IFollowingNineTailLiver> _ui;
    Engine::Ref<Engine::Node> _uiObject;
    bool _releasePending = false;
    int _lastCount = 0;
};

} // namespace Morvane::Template

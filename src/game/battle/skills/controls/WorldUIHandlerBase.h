#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/scene/TemplateRef.h"

#include <glm/vec3.hpp>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class WorldUIEventChannel;

/// Owns one control that follows a unit: requests it from the world interface, binds it when it arrives and hands it
/// back. A control that arrives after the release goes straight back.
class WorldUIHandlerBase : public Engine::Object {
public:
    void RequestUI(const Engine::TemplateRef<>& prefab, const Engine::Ref<Engine::Node>& owner, glm::vec3 offset);
    void Release();

    bool HasUI() const noexcept { return static_cast<bool>(_uiObject); }

protected:
    explicit WorldUIHandlerBase(Engine::Ref<WorldUIEventChannel> worldUIEventChannel);

    /// The control arrived (or, with none, was let go): find its component and draw what is known.
    virtual void Bind(const Engine::Ref<Engine::Node>& uiObject) = 0;

private:
    void HandleUICreated(Engine::Ref<Engine::Node> uiObject);

    Engine::Ref<WorldUIEventChannel> _worldUIEventChannel;
    Engine::Ref<Engine::Node> _uiObject;
    bool _releasePending = false;
};

} // namespace Morvane::Template

#pragma once

#include "engine/base/Ref.h"
#include "game/core/effects/EEffectType.h"

#include <glm/vec3.hpp>
#include <memory>
#include <optional>

namespace Engine {
class Node;
class Object;
} // namespace Engine

namespace Morvane::Template {

class IEffect;

/// An effect that a skill shows through the effect channel, optionally parented to a transform at local position
/// zero once it arrives. A held effect that is released before it arrives is destroyed as soon as it does. An effect
/// type of None, a missing channel or a missing owner shows nothing.
class SkillEffect final {
public:
    /// Shows an effect the skill does not keep; it finishes after `finishAfter` seconds when given.
    static void Show(Engine::Object& requester, EEffectType type, glm::vec3 position,
        const Engine::Ref<Engine::Node>& parent = {}, std::optional<float> finishAfter = std::nullopt);

    /// Shows the effect and keeps it until `Release`; does nothing while one is held.
    void Hold(Engine::Object& requester, EEffectType type, glm::vec3 position, const Engine::Ref<Engine::Node>& parent);
    void Release();
    bool IsHeld() const noexcept { return static_cast<bool>(_state); }

private:
    struct State {
        Engine::Ref<IEffect> effect;
        bool releasePending = false;
    };
    std::shared_ptr<State> _state;
};

} // namespace Morvane::Template

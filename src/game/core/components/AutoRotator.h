#pragma once

#include "engine/reflect/GlmTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

#include <glm/vec3.hpp>

namespace Morvane::Template {

/// Spins its object at a constant speed, in degrees a second about each axis.
class AutoRotator final : public Engine::Component {
public:
    FIELDS(AutoRotator, _useUnscaledTime, _randomizeStartAngle)

    void SetRotationSpeed(float x, float y, float z) { _rotationSpeed = { x, y, z }; }
    void SetRotationSpeedZ(float z) { _rotationSpeed = { 0, 0, z }; }

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    glm::vec3 _rotationSpeed { 0, 90, 0 }; // degrees per second
    Engine::Space _space = Engine::Space::Self;
    bool _useUnscaledTime = false;
    bool _randomizeStartAngle = false;
};

/// Switches its object off at creation: for objects that exist only to help authoring.
class EditorOnlyActivator final : public Engine::Component {
public:
    FIELDS(EditorOnlyActivator)

protected:
    void OnCreate() override { GetNode().SetActive(false); }
};

} // namespace Morvane::Template

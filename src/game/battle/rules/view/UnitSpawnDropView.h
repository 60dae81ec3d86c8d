#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

namespace Engine {
class Sequence;
}

namespace Morvane::Template {

/// The drop-in of a freshly spawned unit: it starts with no width and stretched tall above its place, falls with a
/// squash and springs back to its own scale. Plays when it first starts and each time it is enabled again; disabling
/// it mid-drop puts the unit back at once.
class UnitSpawnDropView final : public Engine::Component {
    FIELDS(UnitSpawnDropView, _fallDelay, _dropHeight, _fallDuration, _stretchScaleY, _squashScaleX, _squashScaleY,
        _recoverDuration)

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Play();

    float _fallDelay = 0.2f; // seconds
    float _dropHeight = 5.0f; // world units
    float _fallDuration = 0.35f; // seconds
    float _stretchScaleY = 1.3f;
    float _squashScaleX = 1.25f;
    float _squashScaleY = 0.75f;
    float _recoverDuration = 0.15f; // seconds

    glm::vec3 _originScale { 1, 1, 1 };
    glm::vec3 _originPosition { 0, 0, 0 };
    bool _isCached = false;
    Engine::Ref<Engine::Sequence> _sequence;
};

} // namespace Morvane::Template

/*
 * Turns a node each frame by its speed times the frame's length, so the rate doesn't depend on the
 * frame rate, with an optional random start angle about z.
 */
#include "game/core/components/AutoRotator.h"

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(AutoRotator);
REGISTER_COMPONENT(EditorOnlyActivator);

void AutoRotator::OnEnable()
{
    if (!_randomizeStartAngle)
        return;
    glm::vec3 angles = GetNode().LocalEulerAngles();
    // Only seen: the view's generator.
    angles.z = Engine::Random::View().Range(0, 360);
    GetNode().SetLocalEulerAngles(angles);
}

void AutoRotator::OnUpdate()
{
    const float delta = _useUnscaledTime ? Engine::Time::UnscaledDeltaTime() : Engine::Time::DeltaTime();
    // At 90 degrees a second, a frame of 0.02 s turns 1.8 degrees.
    GetNode().Rotate(_rotationSpeed * delta, _space);
}

} // namespace Morvane::Template

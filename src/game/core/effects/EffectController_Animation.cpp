/*
 * Restarts the clip players under its node on each play and sets the effect's end by a timed
 * finish in the base class, so the end follows a delay, not a signal from the clips.
 */
#include "game/core/effects/EffectController_Animation.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(EffectController_Animation);

void EffectController_Animation::OnCreate()
{
    EffectController_Base::OnCreate();
    _animations = GetComponentsInChildren<Engine::ClipPlayer>(true);
}

float EffectController_Animation::ClipDuration()
{
    // Measured on first need: the players below load their clips when they are created, after this component.
    if (!_clipDuration) {
        float longest = 0;
        for (const auto& animation : _animations)
            if (animation && animation->Clip())
                longest = std::max(longest, animation->Length());
        // Kept for later plays of the same instance: clips of 0.4 and 0.7 s give 0.7.
        _clipDuration = longest > 0 ? longest : FallbackDuration;
    }
    return *_clipDuration;
}

void EffectController_Animation::Initialize(const glm::vec3&)
{
}

void EffectController_Animation::PlayEffect()
{
    for (const auto& animation : _animations)
        if (animation) {
            animation->Rewind();
            animation->Play();
        }
    // Either value is above 0, so FinishEffect waits instead of ending the effect at once.
    FinishEffect(_duration > 0 ? _duration : ClipDuration());
}

} // namespace Morvane::Template

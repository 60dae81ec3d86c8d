#pragma once

#include "game/core/effects/EffectController_Base.h"

#include <optional>
#include <vector>

namespace Engine {
class ClipPlayer;
}

namespace Morvane::Template {

/// An effect moved by clips: every clip player in it (inactive ones too) starts over when it plays, and the effect
/// ends after `_duration` seconds of game time, or, when that is 0 or less, after its longest clip.
class EffectController_Animation final : public EffectController_Base {
public:
    FIELDS(EffectController_Animation, _duration, _useVisibleSetting, _maxActiveCount)

    /// Seconds, used when no clip has a length.
    static constexpr float FallbackDuration = 1.0f;

    /// The longest clip's length, or `FallbackDuration` when no clip has one.
    float ClipDuration();

protected:
    void OnCreate() override;
    void Initialize(const glm::vec3& position) override;
    void PlayEffect() override;

private:
    float _duration = 0; // seconds, game time; 0 or less: the clips decide
    std::vector<Engine::Ref<Engine::ClipPlayer>> _animations;
    std::optional<float> _clipDuration;
};

} // namespace Morvane::Template

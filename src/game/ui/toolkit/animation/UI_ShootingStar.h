/*
 * Declares a looping streak effect with its settings, the parts it animates and the one sequence
 * that drives them. Play and StopAndReset are the outside controls, both built on Kill and Reset.
 */
#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/GlmTypes.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
class Sequence;
}

namespace Morvane::Template {

/// A shooting star: it fades in while it streaks along `_moveOffset` and grows, fades out at the end, rests and
/// flies again.
class UI_ShootingStar final : public Engine::Component {
public:
    FIELDS(UI_ShootingStar, _moveOffset, _moveDuration, _moveEase, _startScale, _endScale, _fadeInDuration,
        _fadeOutDuration, _loop, _startDelay, _loopInterval, _playOnEnable, _useUnscaledTime)

    void Play();
    // Also leaves the star invisible when it has a canvas group, since the start pose has alpha 0.
    void StopAndReset();
    bool IsPlaying() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Reset();
    void Kill();

    // Relative to the start position, in anchored units.
    glm::vec2 _moveOffset { -600, -400 };
    float _moveDuration = 1.2f;
    Engine::Ease _moveEase = Engine::Ease::InQuad;
    float _startScale = 0.3f;
    float _endScale = 1.2f;
    // Both fades run within the move and do not lengthen it.
    float _fadeInDuration = 0.25f;
    float _fadeOutDuration = 0.3f;
    bool _loop = true;
    // Set on the whole sequence, whereas `_loopInterval` is a part of it.
    float _startDelay = 0;
    float _loopInterval = 2;
    bool _playOnEnable = true;
    bool _useUnscaledTime = false;

    Engine::Ref<Engine::UI::RectTransform> _rect;
    Engine::Ref<Engine::UI::CanvasGroup> _canvasGroup;
    glm::vec2 _startPosition { 0 };
    // Set by Play and cleared by Kill.
    Engine::Ref<Engine::Sequence> _sequence;
};

} // namespace Morvane::Template

/*
 * Declares the settings and the walking state of a two-point pacer, whose frame update hands its
 * time to the public Advance.
 */
#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/GlmTypes.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace Morvane::Template {

/// A little walker pacing between two x positions, resting at each end and turning to face its way.
class UI_PingPongMover final : public Engine::Component {
public:
    FIELDS(UI_PingPongMover, _flipTarget, _leftPosX, _rightPosX, _speed, _turnDelay, _flipOnTurn, _startFacingLeft,
        _useUnscaledTime)

    bool IsMovingLeft() const noexcept { return _movingLeft; }
    bool IsWaiting() const noexcept { return _isWaiting; }
    // Moves or rests for `seconds`, never both in one call.
    void Advance(float seconds);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void ApplyFacing();

    Engine::Ref<Engine::Node> _flipTarget;
    // Both ends are anchored x values, not offsets from the starting position.
    float _leftPosX = -100;
    float _rightPosX = 100;
    float _speed = 100;
    float _turnDelay = 0.5f;
    bool _flipOnTurn = true;
    // Tells which way the art looks at its base scale; ApplyFacing mirrors it for the other way.
    bool _startFacingLeft = true;
    bool _useUnscaledTime = false;

    Engine::Ref<Engine::UI::RectTransform> _rect;
    glm::vec2 _basePosition { 0 };
    // Its x sign matters as well as its size: art may already be mirrored.
    glm::vec3 _baseScale { 1 };
    bool _movingLeft = true;
    bool _isWaiting = false;
    float _waitTimer = 0;
};

} // namespace Morvane::Template

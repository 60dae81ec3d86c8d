/*
 * Declares the catalogue of animation presets as structs that hold just constants and static
 * functions, so no preset object is ever created or stored. A caller names the preset, passes the
 * target with any options, and keeps the returned reference if it wants to stop or follow the
 * animation. The constants are public, so other code can time itself against them.
 */
#pragma once

#include "engine/base/Ref.h"
#include "engine/tween/Ease.h"
#include "game/core/patterns/Callback.h"

#include <glm/vec3.hpp>

namespace Engine {
// Forward declarations are enough here, because these types appear just as pointers or inside
// `Ref`.
class Node;
class Tween;
namespace UI {
class CanvasGroup;
}
} // namespace Engine

namespace Morvane::Template {

// The game's named little animations. Each `Play` first completes whatever its target was animating, resets the
// animated property, and returns the running tween; a null target gives none. Interface animations run in unscaled
// time (they also play while the game is paused); slime, breathe, floating, rotate and the enemy ones follow the
// time scale. Callbacks may be empty.

using TweenCallback = Callback<void()>;
using TweenRef = Engine::Ref<Engine::Tween>;

struct PopTween {
    static TweenRef Play(Engine::Node* target, float popScale, float duration, TweenCallback onComplete = {});
};
struct BounceTween {
    static constexpr float EndScale = 1.2f;
    static constexpr float Duration = 0.5f; // seconds
    // OutBounce reaches the end value and falls back from it in shrinking rebounds, so it does not
    // pass beyond it.
    static constexpr Engine::Ease TweenEase = Engine::Ease::OutBounce;
    static TweenRef Play(Engine::Node* target, TweenCallback onComplete = {});
};
struct SlimeTween {
    static constexpr float NormalDuration = 1.2f;
    static constexpr float FastDuration = 0.5f;
    static TweenRef Play(Engine::Node* target, float duration = NormalDuration, TweenCallback onComplete = {});
    static TweenRef PlayFast(Engine::Node* target, TweenCallback onComplete = {});
};
struct FlipTween {
    static constexpr float Duration = 0.4f; // seconds, both halves
    static constexpr Engine::Ease ScaleDownEase = Engine::Ease::InQuad;
    static constexpr Engine::Ease ScaleUpEase = Engine::Ease::OutQuad;
    // The half-way callback comes last, so a caller that wants it alone must pass `{}` for
    // `onComplete`.
    static TweenRef Play(Engine::Node* target, TweenCallback onComplete = {}, TweenCallback onHalfComplete = {});
};
struct PopOpenTween {
    // OutBack runs slightly past the end value before it settles there.
    static constexpr Engine::Ease OpenEase = Engine::Ease::OutBack;
    static TweenRef Play(Engine::Node* target, float duration, TweenCallback onComplete = {});
};
struct PunchTween {
    static TweenRef Play(Engine::Node* target, glm::vec3 punch, float duration, TweenCallback onComplete = {});
};
struct SinglePunchTween {
    static TweenRef Play(Engine::Node* target, bool isRight, TweenCallback onComplete = {});
};
struct TickTockTween {
    static TweenRef Play(Engine::Node* target, TweenCallback onComplete = {});
};
struct SideMoveTween {
    // The distance and duration equal the defaults of UIMoveTween but are separate values:
    // changing them here leaves that component as it was.
    static constexpr float OffsetDistance = 1500;
    static constexpr float Duration = 0.3f;
    static TweenRef Play(Engine::Node* target, bool isLeft, TweenCallback onComplete = {});
};
struct BreatheTween {
    static constexpr float ScaleAmount = 1.07f;
    // There and back takes 1.6 seconds at this pace, and about 1.33 with `FastDuration`.
    static constexpr float Duration = 0.8f; // seconds, one way
    static constexpr float FastScaleAmount = 1.12f;
    static constexpr float FastDuration = 0.6666666f;
    // There is no completion callback, so a caller that must end or watch the animation needs the
    // returned tween.
    static TweenRef Play(Engine::Node* target);
    static TweenRef PlayFast(Engine::Node* target);
};
struct FloatingTween {
    // Half of one cycle: the default gives 1.6 seconds for the way out and back.
    static constexpr float DefaultHalfDuration = 0.8f;
    static constexpr float FloatHeight = 30;
    static TweenRef Play(Engine::Node* target, float halfDuration = DefaultHalfDuration, TweenCallback onComplete = {});
};
struct RotateTween {
    static constexpr float DefaultDuration = 0.4f;
    static TweenRef Play(Engine::Node* target, float duration = DefaultDuration, TweenCallback onComplete = {});
};
struct StampTween {
    static constexpr float DefaultPunchAngle = 4; // degrees
    static constexpr float RaisedRatio = 1.3f;
    // The raise, slam and punch times add up to 0.54 seconds; count all three when something has
    // to wait for the whole stamp.
    static constexpr float RaiseDuration = 0.24f; // seconds
    static constexpr float SlamDuration = 0.12f;
    static constexpr float SlamOvershoot = 2.5f;
    static constexpr float PunchDuration = 0.18f;
    static constexpr int PunchVibrato = 8;
    static TweenRef Play(
        Engine::Node* target, float finalScale, float punchAngle = DefaultPunchAngle, TweenCallback onComplete = {});
};
struct ScaleXTween {
    static TweenRef Play(Engine::Node* target, bool scaleUp, float duration, TweenCallback onComplete = {});
};
struct ScaleYTween {
    static TweenRef Play(Engine::Node* target, bool scaleUp, float duration, TweenCallback onComplete = {});
};
struct FadeTween {
    static TweenRef Play(Engine::UI::CanvasGroup* group, float duration, TweenCallback onComplete = {});
};
struct EnemyAttackTween {
    static TweenRef Play(Engine::Node* target, TweenCallback onComplete = {});
};
struct EnemyDieTween {
    static TweenRef Play(Engine::Node* target, TweenCallback onComplete = {});
};
/// Enemies appear without an animation of their own.
struct EnemySpawnTween {
    // Returns an empty reference even for a valid target and does not call the callback, so
    // callers must check the result and must not wait for completion.
    static TweenRef Play(Engine::Node*, TweenCallback = {}) { return {}; }
};

} // namespace Morvane::Template

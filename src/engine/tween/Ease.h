#pragma once

#include "engine/reflect/Reflect.h"

namespace Engine {

/// The easing curves a tween can follow over its normalised time. A plain enumeration.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InSine,
    OutSine,
    InOutSine,
    OutCubic,
    OutExpo,
    InBack,
    OutBack,
    OutBounce,
};
ENUM_NAMES(
    Ease, Linear, InQuad, OutQuad, InOutQuad, InSine, OutSine, InOutSine, OutCubic, OutExpo, InBack, OutBack, OutBounce)

/// The standard easing curves as plain functions of t in 0..1 (0 at 0 and 1 at 1; the back curves overshoot).
/// Pure and safe anywhere; t outside 0..1 is clamped.
namespace Eases {

/// How far the back curves swing past their ends by default.
inline constexpr float DefaultOvershoot = 1.70158f;

float Linear(float t);
float InQuad(float t);
float OutQuad(float t);
float InOutQuad(float t);
float InSine(float t);
float OutSine(float t);
float InOutSine(float t);
float OutCubic(float t);
float OutExpo(float t);
float InBack(float t, float overshoot = DefaultOvershoot);
float OutBack(float t, float overshoot = DefaultOvershoot);
float OutBounce(float t);

/// The curve `ease` at t; `overshoot` is read by the back curves only.
float Evaluate(Ease ease, float t, float overshoot = DefaultOvershoot);

/// 0 below `edge0`, 1 above `edge1`, and the smooth cubic 3x² − 2x³ between; 0 or 1 when the edges coincide.
float SmoothStep(float edge0, float edge1, float x);
/// t folded back and forth over 0..length: 0, rising to length, falling to 0, and so on; 0 for a length of 0 or less.
float PingPong(float t, float length);

} // namespace Eases
} // namespace Engine

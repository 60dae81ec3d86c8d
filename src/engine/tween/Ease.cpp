/*
 * Shapes progress from 0 to 1 with stateless easing curves. Each curve clamps its own input, so
 * progress past either end gives that end's value. `Evaluate` picks a curve by enumerator and
 * passes the overshoot to the two back curves alone. `SmoothStep` shares the clamp, while
 * `PingPong` folds unbounded time instead.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine::Eases {

namespace {
constexpr float Pi = std::numbers::pi_v<float>;
float Clamp01(float t)
{
    // Negated so that NaN, which fails every comparison, also gives 0.
    if (!(t > 0))
        return 0;
    return t < 1 ? t : 1;
}
} // namespace

float Linear(float t)
{
    return Clamp01(t);
}
float InQuad(float t)
{
    t = Clamp01(t);
    return t * t;
}
float OutQuad(float t)
{
    t = Clamp01(t);
    return t * (2 - t);
}
float InOutQuad(float t)
{
    t = Clamp01(t);
    return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
}
float InSine(float t)
{
    t = Clamp01(t);
    return t >= 1 ? 1 : 1 - std::cos(t * Pi / 2);
}
float OutSine(float t)
{
    t = Clamp01(t);
    return t >= 1 ? 1 : std::sin(t * Pi / 2);
}
float InOutSine(float t)
{
    t = Clamp01(t);
    return t >= 1 ? 1 : 0.5f * (1 - std::cos(Pi * t));
}
float OutCubic(float t)
{
    const float u = 1 - Clamp01(t);
    return 1 - u * u * u;
}
float OutExpo(float t)
{
    t = Clamp01(t);
    // The power never reaches 0: at 1 it is still 1/1024, so the end is returned outright.
    return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
}
float InBack(float t, float overshoot)
{
    t = Clamp01(t);
    // Below 0 until t = overshoot / (overshoot + 1): with overshoot 1, t = 0.25 gives -0.03125.
    return t * t * ((overshoot + 1) * t - overshoot);
}
float OutBack(float t, float overshoot)
{
    const float u = Clamp01(t) - 1;
    return u * u * ((overshoot + 1) * u + overshoot) + 1;
}
float OutBounce(float t)
{
    t = Clamp01(t);
    // n is d squared, so each parabola reaches 1 where the next begins: at t = 1 / d, n * t * t is
    // 1.
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d)
        return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Evaluate(Ease ease, float t, float overshoot)
{
    switch (ease) {
    case Ease::Linear:
        return Linear(t);
    case Ease::InQuad:
        return InQuad(t);
    case Ease::OutQuad:
        return OutQuad(t);
    case Ease::InOutQuad:
        return InOutQuad(t);
    case Ease::InSine:
        return InSine(t);
    case Ease::OutSine:
        return OutSine(t);
    case Ease::InOutSine:
        return InOutSine(t);
    case Ease::OutCubic:
        return OutCubic(t);
    case Ease::OutExpo:
        return OutExpo(t);
    case Ease::InBack:
        return InBack(t, overshoot);
    case Ease::OutBack:
        return OutBack(t, overshoot);
    case Ease::OutBounce:
        return OutBounce(t);
    }
    return Linear(t);
}

float SmoothStep(float edge0, float edge1, float x)
{
    // Equal edges would divide by zero, so they make a hard step. Reversed edges work and give a
    // falling curve.
    if (edge0 == edge1)
        return x < edge0 ? 0.0f : 1.0f;
    const float t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

float PingPong(float t, float length)
{
    if (!(length > 0) || !std::isfinite(t))
        return 0;
    const float period = 2 * length;
    float m = std::fmod(t, period);
    // fmod keeps the sign of t: with length 2, t = -1 becomes 3, which folds back to 1.
    if (m < 0)
        m += period;
    return m <= length ? m : period - m;
}

} // namespace Engine::Eases

/*
 * Flies a particle trail along a quadratic curve. Fly fixes the end points, control point and
 * length table and notes the frame; a later OnUpdate starts the tween, whose progress SetProgress
 * turns into a position. OnArrive stops the emission and waits briefly for the last particles
 * before the callback runs. OnDisable cuts any stage short and still delivers a pending callback.
 */
#include "game/core/effects/TrailEffect.h"

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

#include <glm/geometric.hpp>

namespace Morvane::Template {

REGISTER_COMPONENT(TrailEffect);

namespace {

constexpr float HALF = 0.5f;

} // namespace

// Flight points are set as local positions, so they must be in the parent's space. Without a
// parent rectangle the screen point is used unchanged.
glm::vec2 TrailEffect::ToParentLocal(glm::vec2 screen) const
{
    const Engine::Ref<Engine::Node> parent = GetNode().Parent();
    const Engine::Ref<Engine::UI::RectTransform> rect
        = parent ? parent->GetComponent<Engine::UI::RectTransform>() : Engine::Ref<Engine::UI::RectTransform>();
    if (!rect)
        return screen;
    return rect->ScreenToLocal(screen).value_or(screen);
}

glm::vec2 TrailEffect::QuadraticBezier(float t) const
{
    const float u = 1 - t;
    return u * u * _startLocal + 2 * t * u * _controlPoint + t * t * _endLocal;
}

// Entry i holds the summed chord length from t = 0 to t = i/32, so the entries never decrease and
// the last one is the whole length.
void TrailEffect::BuildArcLengthLUT()
{
    _arcLengthLUT[0] = 0;
    glm::vec2 previous = QuadraticBezier(0);
    for (int i = 1; i <= ARC_LENGTH_SAMPLES; ++i) {
        const glm::vec2 point = QuadraticBezier(static_cast<float>(i) / ARC_LENGTH_SAMPLES);
        _arcLengthLUT[i] = _arcLengthLUT[i - 1] + glm::distance(previous, point);
        previous = point;
    }
}

// Equal steps of t cover unequal distances, so progress is read as a share of the length and
// turned back into t. With a total of 100 and progress 0.25 the target is 25; if entries 6 and 7
// hold 24 and 28, the result is (6 + 0.25) / 32, about 0.195.
float TrailEffect::RemapByArcLength(float progress) const
{
    const float total = _arcLengthLUT[ARC_LENGTH_SAMPLES];
    // Start and end coincide, so there is no length to share out.
    if (total <= 0)
        return progress;
    const float target = total * progress;
    int lo = 0;
    int hi = ARC_LENGTH_SAMPLES;
    // Narrows to two neighbouring entries around the target; progress 0 ends in the first segment
    // and 1 in the last.
    while (lo < hi - 1) {
        const int mid = (lo + hi) / 2;
        if (_arcLengthLUT[mid] < target)
            lo = mid;
        else
            hi = mid;
    }
    const float segment = _arcLengthLUT[hi] - _arcLengthLUT[lo];
    const float fraction = segment > 0 ? (target - _arcLengthLUT[lo]) / segment : 0;
    return (static_cast<float>(lo) + fraction) / ARC_LENGTH_SAMPLES;
}

void TrailEffect::SetProgress(const float& progress)
{
    _progress = progress;
    const glm::vec2 point = QuadraticBezier(RemapByArcLength(progress));
    GetNode().SetLocalPosition(glm::vec3(point, GetNode().LocalPosition().z));
}

void TrailEffect::KillTweens()
{
    if (_moveTween)
        _moveTween->Kill();
    if (_delayTween)
        _delayTween->Kill();
    _moveTween = {};
    _delayTween = {};
}

glm::vec2 TrailEffect::CalculateControlPoint(glm::vec2 start, glm::vec2 end, float curvature)
{
    // The bow falls on either side of the straight line with equal odds. The side is only seen, and the flight takes
    // as long either way: the view's generator draws it.
    const glm::vec2 d = end - start;
    const float length = glm::length(d);
    const glm::vec2 normal = length > 0 ? glm::vec2(-d.y, d.x) / length : glm::vec2(0);
    const float offset = Engine::Random::View().Value() > HALF ? length * curvature : -length * curvature;
    // From (0, 0) to (100, 0) with curvature 0.2 the control point is (50, 20) or (50, -20). The
    // curve itself bows half as far, 10 units.
    return (start + end) * HALF + normal * offset;
}

void TrailEffect::Fly(
    glm::vec2 startScreen, glm::vec2 endScreen, float curvature, float duration, Callback<void()> onComplete)
{
    KillTweens();
    _onComplete = std::move(onComplete);
    _startLocal = ToParentLocal(startScreen);
    _endLocal = ToParentLocal(endScreen);
    GetNode().SetLocalPosition(glm::vec3(_startLocal, GetNode().LocalPosition().z));
    if (_particleSystem)
        _particleSystem->Stop(Engine::ParticleStop::EmittingAndClear, true);

    _controlPoint = CalculateControlPoint(_startLocal, _endLocal, curvature);

    _duration = duration;
    // Samples the curve, so both end points and the control point must be set by now.
    BuildArcLengthLUT();
    _progress = 0;
    _pendingStartFrame = Engine::Time::FrameCount();
}

void TrailEffect::OnUpdate()
{
    // Strictly later: an update in the same frame as Fly does not start the flight.
    if (_pendingStartFrame != NO_PENDING_FRAME && Engine::Time::FrameCount() > _pendingStartFrame) {
        _pendingStartFrame = NO_PENDING_FRAME;
        StartFlight();
    }
}

void TrailEffect::StartFlight()
{
    if (_particleSystem)
        _particleSystem->Play(true);
    _moveTween = Engine::Tweens::To(
        *this, [this] { return _progress; }, [this](const float& value) { SetProgress(value); }, 1.0f, _duration);
    // The length table already evens out the speed; another ease would bring the unevenness back.
    _moveTween->SetEase(Engine::Ease::Linear);
    _moveTween->OnComplete(*this, [this] { OnArrive(); });
}

void TrailEffect::OnArrive()
{
    _moveTween = {};
    if (_particleSystem)
        _particleSystem->Stop(Engine::ParticleStop::Emitting, true);
    _delayTween = Engine::Tweens::DelayedCall(CONVERGE_DELAY, *this, [this] { InvokeCompleteOnce(); });
    _delayTween->SetUnscaled();
}

void TrailEffect::InvokeCompleteOnce()
{
    _delayTween = {};
    // The field is emptied before the call, so a callback that starts a new Fly keeps the one it
    // stores, and a second call here finds nothing to run.
    const Callback<void()> callback = std::move(_onComplete);
    _onComplete = {};
    if (callback)
        callback();
}

void TrailEffect::OnDisable()
{
    _pendingStartFrame = NO_PENDING_FRAME;
    KillTweens();
    if (_particleSystem)
        _particleSystem->Stop(Engine::ParticleStop::EmittingAndClear, true);
    InvokeCompleteOnce();
}

} // namespace Morvane::Template

/*
 * Builds ready-to-run tweens out of a getter, a setter, an end value and a duration, ties them to
 * a target and hands them to the TweenManager before returning a Ref. Plain properties go through
 * MakeValue, and single axes through AxisTween, which wraps a vector property as a float one.
 * Punches and shakes are first worked out as a list of offsets, then played by OffsetTween around
 * the value found at the start. The lambdas hold Ref handles to what they animate, so they can
 * outlive the call that made them.
 */
#include "engine/tween/Tweens.h"

#include "engine/audio/AudioSource.h"
#include "engine/base/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace Engine {

namespace {

// Takes over a configured tween. The owning handle is local to this call and ends with it; the
// caller is left with just a Ref. The target is set before the manager receives the tween, so it
// is never registered without one.
template <typename T> Ref<T> Start(Owned<T> tween, Object& target)
{
    tween->SetTarget(target);
    TweenManager::Add(*tween);
    return Ref<T>(tween);
}

// T has to be named at each call: it can't be deduced from a lambda passed where a std::function
// is expected.
template <typename T>
Ref<Tween> MakeValue(Object& target, std::function<T()> getter, std::function<void(const T&)> setter, T end,
    float duration, bool relative = false)
{
    auto tween = New<ValueTween<T>>(std::move(getter), std::move(setter), end, duration);
    tween->SetRelative(relative);
    // Naming Tween here turns the typed handle into one to the base class, which is what the
    // factories return.
    return Start<Tween>(std::move(tween), target);
}

/// Offsets from a base value taken at the start, along waypoints spread evenly over the time; the punch and shake
/// curves. The path starts and ends at no offset.
class OffsetTween final : public Tween {
public:
    // Needs at least two points, as Apply subtracts 2 from the unsigned count. PunchPath and
    // ShakePath give four or more: a zero at both ends and two swings or more between.
    OffsetTween(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter,
        std::vector<glm::vec3> points, float duration)
        : Tween(duration)
        , _getter(std::move(getter))
        , _setter(std::move(setter))
        , _points(std::move(points))
    {
        // The shape of the motion lies in the waypoints, so time runs through them evenly.
        SetEase(Ease::Linear);
    }

protected:
    void Startup() override { _base = _getter(); }
    // Writes base plus offset afresh each time rather than adding to the current value, so no
    // error builds up; a change made to the property by other code meanwhile is overwritten.
    void Apply(float eased) override
    {
        // The setter dereferences its handle to the node, so nothing may be written once the
        // target is gone.
        if (TargetLost())
            return;
        // Clamped because an ease may overshoot, which would lead outside the list. With 5 points,
        // eased 0.6 gives 2.4: four tenths of the way from point 2 to point 3.
        const float along = std::clamp(eased, 0.0f, 1.0f) * float(_points.size() - 1);
        // Stops at the last segment: with 5 points, eased 1 gives index 3 and fraction 1, which is
        // the last point, instead of reading past it.
        const size_t index = std::min(size_t(along), _points.size() - 2);
        const float fraction = along - float(index);
        const glm::vec3 offset = _points[index] + (_points[index + 1] - _points[index]) * fraction;
        _setter(eased >= 1 ? _base : _base + offset);
    }

private:
    std::function<glm::vec3()> _getter;
    std::function<void(const glm::vec3&)> _setter;
    std::vector<glm::vec3> _points;
    glm::vec3 _base { 0 };
};

/// Arcs above a straight move.
class JumpTween final : public Tween {
public:
    // Fewer than one jump counts as one, so there is at least one arc.
    JumpTween(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter, glm::vec3 end,
        float power, int jumps, float duration)
        : Tween(duration)
        , _getter(std::move(getter))
        , _setter(std::move(setter))
        , _end(end)
        , _power(power)
        , _jumps(std::max(jumps, 1))
    {
        // Eased progress drives both the move and the arcs, so linear progress gives each jump the
        // same time.
        SetEase(Ease::Linear);
    }

protected:
    void Startup() override { _start = _getter(); }
    void Apply(float eased) override
    {
        if (TargetLost())
            return;
        glm::vec3 position = _start + (_end - _start) * eased;
        // The whole part counts the finished jumps, the rest runs from 0 to 1 within the present
        // one. With 2 jumps, eased 0.25 gives arc 0.5, and 4 * 0.5 * 0.5 = 1 lifts by the full
        // power; at eased 0.5 the arc is 0 and the path touches the straight line.
        const float along = eased * float(_jumps);
        const float arc = along - std::floor(along);
        if (eased < 1)
            position.y += _power * 4 * arc * (1 - arc);
        // Lands on the end as given, free of rounding, and cuts off an ease that overshoots.
        _setter(eased >= 1 ? _end : position);
    }

private:
    std::function<glm::vec3()> _getter;
    std::function<void(const glm::vec3&)> _setter;
    glm::vec3 _start { 0 };
    glm::vec3 _end;
    float _power;
    int _jumps;
};

// Vibrato counts swings per second: 10 over 0.5 s gives 5. Short durations and negative vibrato
// still give 2, which the paths rely on.
int Swings(int vibrato, float duration)
{
    return std::max(2, int(float(std::max(vibrato, 0)) * duration));
}

// Alternates between the punch and its opposite, shrinking steadily. With 4 swings and elasticity
// 0.5 the factors are 1, -0.375, 0.5 and -0.125, then 0.
std::vector<glm::vec3> PunchPath(glm::vec3 punch, int vibrato, float duration, float elasticity)
{
    // At 0 the backward swings return just to the base; at 1 they go as far as their decay allows.
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    const int swings = Swings(vibrato, duration);
    std::vector<glm::vec3> points { glm::vec3(0) };
    for (int i = 0; i < swings; ++i) {
        const float decay = float(swings - i) / float(swings);
        points.push_back(i % 2 == 0 ? punch * decay : -punch * (elasticity * decay));
    }
    points.emplace_back(0);
    return points;
}

// The whole path is drawn when the tween is made, not as it plays: one random number for the first
// angle and one more per jolt.
std::vector<glm::vec3> ShakePath(glm::vec3 strength, int vibrato, float duration, float randomness, bool fadeOut)
{
    constexpr float Degree = std::numbers::pi_v<float> / 180;
    // A shake is only seen: the view's generator.
    Random& random = Random::View();
    // 180 either way already covers every direction.
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    const int jolts = Swings(vibrato, duration);
    std::vector<glm::vec3> points { glm::vec3(0) };
    float angle = random.Range(0.0f, 360.0f);
    for (int i = 0; i < jolts; ++i) {
        // With 4 jolts a fading shake has sizes 1, 0.75, 0.5 and 0.25. Without fading, the closing
        // zero point alone brings it back.
        const float size = fadeOut ? float(jolts - i) / float(jolts) : 1.0f;
        const float radians = angle * Degree;
        // x and z share the cosine, so they swing together while y follows the sine; no axis
        // exceeds its own strength.
        points.push_back(strength * glm::vec3(std::cos(radians), std::sin(radians), std::cos(radians)) * size);
        // Turns about half round, so successive jolts tend to opposite sides. From 30° with
        // randomness 90 the next lies between 120° and 300°; with 0 the shake stays on one line.
        angle += 180 + random.Range(-randomness, randomness);
    }
    points.emplace_back(0);
    return points;
}

// The duration must be the one the points were built with, since their number was worked out from
// it.
Ref<Tween> StartOffset(Node& node, std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter,
    std::vector<glm::vec3> points, float duration)
{
    return Start<Tween>(New<OffsetTween>(std::move(getter), std::move(setter), std::move(points), duration), node);
}

std::function<glm::vec3()> LocalPositionOf(Ref<Node> node)
{
    return [node] { return node->LocalPosition(); };
}
std::function<void(const glm::vec3&)> SetLocalPositionOf(Ref<Node> node)
{
    return [node](const glm::vec3& value) { node->SetLocalPosition(value); };
}
std::function<glm::vec3()> EulerOf(Ref<Node> node)
{
    return [node] { return node->LocalEulerAngles(); };
}
std::function<void(const glm::vec3&)> SetEulerOf(Ref<Node> node)
{
    return [node](const glm::vec3& value) { node->SetLocalEulerAngles(value); };
}
std::function<glm::vec3()> ScaleOf(Ref<Node> node)
{
    return [node] { return node->LocalScale(); };
}
std::function<void(const glm::vec3&)> SetScaleOf(Ref<Node> node)
{
    return [node](const glm::vec3& value) { node->SetLocalScale(value); };
}

/// One axis of a vector property.
template <typename Vector>
Ref<Tween> AxisTween(Object& target, std::function<Vector()> get, std::function<void(const Vector&)> set, int axis,
    float end, float duration)
{
    // The axis must exist in the vector: 0 or 1 for the two-dimensional ones.
    return MakeValue<float>(
        target, [get, axis] { return get()[axis]; },
        [get, set, axis](const float& value) {
            // Read again at every write, so the other axes keep what other code gives them: an x
            // and a y tween can run on one property together.
            Vector vector = get();
            vector[axis] = value;
            set(vector);
        },
        end, duration);
}

std::function<glm::vec2()> AnchoredOf(Ref<UI::RectTransform> rect)
{
    return [rect] { return rect->AnchoredPosition(); };
}
std::function<void(const glm::vec2&)> SetAnchoredOf(Ref<UI::RectTransform> rect)
{
    return [rect](const glm::vec2& value) { rect->SetAnchoredPosition(value); };
}

// Gives the angle equal to `to`, give or take full turns, that lies at most 180° from `from`. From
// 350 to 10 the difference -340 becomes 20 and the result 370; from 10 to 350 it is -10. Results
// may therefore lie outside 0 to 360.
float ShortestAngle(float from, float to)
{
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180)
        delta -= 360;
    else if (delta < -180)
        delta += 360;
    return from + delta;
}

} // namespace

Ref<Tween> Tweens::To(
    Object& target, std::function<float()> getter, std::function<void(const float&)> setter, float end, float duration)
{
    return MakeValue<float>(target, std::move(getter), std::move(setter), end, duration);
}

Ref<Tween> Tweens::To(Object& target, std::function<glm::vec2()> getter, std::function<void(const glm::vec2&)> setter,
    glm::vec2 end, float duration)
{
    return MakeValue<glm::vec2>(target, std::move(getter), std::move(setter), end, duration);
}

Ref<Tween> Tweens::To(Object& target, std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter,
    glm::vec3 end, float duration)
{
    return MakeValue<glm::vec3>(target, std::move(getter), std::move(setter), end, duration);
}

Ref<Tween> Tweens::To(
    Object& target, std::function<Color()> getter, std::function<void(const Color&)> setter, Color end, float duration)
{
    return MakeValue<Color>(target, std::move(getter), std::move(setter), end, duration);
}

Ref<Tween> Tweens::Float(Object& owner, float from, float to, float duration, std::function<void(float)> onValue)
{
    // The start is the captured number, not something read from the owner, which serves just as
    // the target.
    auto tween = New<ValueTween<float>>(
        [from] { return from; }, [onValue = std::move(onValue)](const float& value) { onValue(value); }, to, duration);
    return Start<Tween>(std::move(tween), owner);
}

Ref<Sequence> Tweens::NewSequence()
{
    Owned<Sequence> sequence = New<Sequence>();
    // No target is set, unlike for the tweens that go through Start.
    TweenManager::Add(*sequence);
    return Ref<Sequence>(sequence);
}

// The wait is the tween's delay before a pass of no length: a frame of it adds the frame's time and plays nothing, and
// the call comes in the frame that a pass as long as the wait would have ended in.
Ref<Tween> Tweens::DelayedCall(float delay, Object& owner, std::function<void()> callback)
{
    // The value goes nowhere: the getter is constant and the setter empty, so completion is all
    // that has an effect.
    auto tween = New<ValueTween<float>>([] { return 0.0f; }, [](const float&) {}, 0.0f, 0.0f);
    tween->SetDelay(delay);
    tween->OnComplete(owner, std::move(callback));
    return Start<Tween>(std::move(tween), owner);
}

Ref<Tween> Tweens::Scale(Node& node, float end, float duration)
{
    // Sets z along with x and y.
    return Scale(node, glm::vec3(end), duration);
}

Ref<Tween> Tweens::Scale(Node& node, glm::vec3 end, float duration)
{
    return MakeValue<glm::vec3>(node, ScaleOf(Ref<Node>(node)), SetScaleOf(Ref<Node>(node)), end, duration);
}

Ref<Tween> Tweens::ScaleX(Node& node, float end, float duration)
{
    return AxisTween<glm::vec3>(node, ScaleOf(Ref<Node>(node)), SetScaleOf(Ref<Node>(node)), 0, end, duration);
}

Ref<Tween> Tweens::ScaleY(Node& node, float end, float duration)
{
    return AxisTween<glm::vec3>(node, ScaleOf(Ref<Node>(node)), SetScaleOf(Ref<Node>(node)), 1, end, duration);
}

Ref<Tween> Tweens::LocalMove(Node& node, glm::vec3 end, float duration)
{
    return MakeValue<glm::vec3>(
        node, LocalPositionOf(Ref<Node>(node)), SetLocalPositionOf(Ref<Node>(node)), end, duration);
}

Ref<Tween> Tweens::LocalMoveX(Node& node, float end, float duration)
{
    return AxisTween<glm::vec3>(
        node, LocalPositionOf(Ref<Node>(node)), SetLocalPositionOf(Ref<Node>(node)), 0, end, duration);
}

Ref<Tween> Tweens::LocalMoveY(Node& node, float end, float duration)
{
    return AxisTween<glm::vec3>(
        node, LocalPositionOf(Ref<Node>(node)), SetLocalPositionOf(Ref<Node>(node)), 1, end, duration);
}

Ref<Tween> Tweens::Move(Node& node, glm::vec3 end, float duration)
{
    const Ref<Node> ref(node);
    // Works in world space, where LocalMove works in the parent's.
    return MakeValue<glm::vec3>(
        node, [ref] { return ref->Position(); }, [ref](const glm::vec3& value) { ref->SetPosition(value); }, end,
        duration);
}

Ref<Tween> Tweens::LocalRotate(Node& node, glm::vec3 end, float duration, RotateMode mode)
{
    // Built here rather than by MakeValue, as the mode must be applied before the tween is
    // started.
    auto tween = New<ValueTween<glm::vec3>>(EulerOf(Ref<Node>(node)), SetEulerOf(Ref<Node>(node)), end, duration);
    tween->SetRelative(mode == RotateMode::Add);
    // The short way depends on the start angles, so the end is adjusted once they are known.
    // FastBeyond360 skips this: from 0 to 720 it makes two full turns, where Fast would not turn
    // at all.
    if (mode == RotateMode::Fast)
        tween->SetPrepare([](glm::vec3& start, glm::vec3& target) {
            // Each axis takes its own short way, which need not be the shortest turn overall.
            for (int axis = 0; axis < 3; ++axis)
                target[axis] = ShortestAngle(start[axis], target[axis]);
        });
    return Start<Tween>(std::move(tween), node);
}

Ref<Tween> Tweens::PunchRotation(Node& node, glm::vec3 punch, float duration, int vibrato, float elasticity)
{
    return StartOffset(node, EulerOf(Ref<Node>(node)), SetEulerOf(Ref<Node>(node)),
        PunchPath(punch, vibrato, duration, elasticity), duration);
}

Ref<Tween> Tweens::PunchScale(Node& node, glm::vec3 punch, float duration, int vibrato, float elasticity)
{
    return StartOffset(node, ScaleOf(Ref<Node>(node)), SetScaleOf(Ref<Node>(node)),
        PunchPath(punch, vibrato, duration, elasticity), duration);
}

Ref<Tween> Tweens::ShakePosition(
    Node& node, float duration, glm::vec3 strength, int vibrato, float randomness, bool fadeOut)
{
    return StartOffset(node, LocalPositionOf(Ref<Node>(node)), SetLocalPositionOf(Ref<Node>(node)),
        ShakePath(strength, vibrato, duration, randomness, fadeOut), duration);
}

Ref<Tween> Tweens::ShakeRotation(
    Node& node, float duration, glm::vec3 strength, int vibrato, float randomness, bool fadeOut)
{
    return StartOffset(node, EulerOf(Ref<Node>(node)), SetEulerOf(Ref<Node>(node)),
        ShakePath(strength, vibrato, duration, randomness, fadeOut), duration);
}

Ref<Tween> Tweens::Jump(Node& node, glm::vec3 end, float power, int jumps, float duration, bool local)
{
    const Ref<Node> ref(node);
    // The lambda converts to the std::function of the other branch. The choice also sets which y
    // the arcs rise along: the parent's or the world's.
    std::function<glm::vec3()> getter = local ? LocalPositionOf(ref) : [ref] { return ref->Position(); };
    std::function<void(const glm::vec3&)> setter
        = local ? SetLocalPositionOf(ref) : [ref](const glm::vec3& value) { ref->SetPosition(value); };
    return Start<Tween>(New<JumpTween>(std::move(getter), std::move(setter), end, power, jumps, duration), node);
}

Ref<Tween> Tweens::AnchorPos(UI::RectTransform& rect, glm::vec2 end, float duration)
{
    return MakeValue<glm::vec2>(
        rect, AnchoredOf(Ref<UI::RectTransform>(rect)), SetAnchoredOf(Ref<UI::RectTransform>(rect)), end, duration);
}

Ref<Tween> Tweens::AnchorPosX(UI::RectTransform& rect, float end, float duration)
{
    return AxisTween<glm::vec2>(
        rect, AnchoredOf(Ref<UI::RectTransform>(rect)), SetAnchoredOf(Ref<UI::RectTransform>(rect)), 0, end, duration);
}

Ref<Tween> Tweens::AnchorPosY(UI::RectTransform& rect, float end, float duration)
{
    return AxisTween<glm::vec2>(
        rect, AnchoredOf(Ref<UI::RectTransform>(rect)), SetAnchoredOf(Ref<UI::RectTransform>(rect)), 1, end, duration);
}

Ref<Tween> Tweens::Size(UI::RectTransform& rect, glm::vec2 end, float duration)
{
    const Ref<UI::RectTransform> ref(rect);
    // Animates the size delta, which layout adds to the span between the anchors. It equals the
    // size only where the anchors coincide: stretched across a parent 300 wide, -20 means 280.
    return MakeValue<glm::vec2>(
        rect, [ref] { return ref->SizeDelta(); }, [ref](const glm::vec2& value) { ref->SetSizeDelta(value); }, end,
        duration);
}

Ref<Tween> Tweens::Fade(UI::CanvasGroup& group, float end, float duration)
{
    // A group's alpha is multiplied into what lies under its node, so this fades a whole subtree
    // at once.
    const Ref<UI::CanvasGroup> ref(group);
    return MakeValue<float>(
        group, [ref] { return ref->Alpha(); }, [ref](const float& value) { ref->SetAlpha(value); }, end, duration);
}

Ref<Tween> Tweens::Fade(UI::Graphic& graphic, float end, float duration)
{
    const Ref<UI::Graphic> ref(graphic);
    // Takes the current colour at every write and replaces its alpha alone, so red, green and blue
    // may change meanwhile. A ToColor on the same graphic writes alpha too, and the two would
    // compete.
    return MakeValue<float>(
        graphic, [ref] { return ref->GetColor().a; },
        [ref](const float& value) { ref->SetColor(ref->GetColor().WithAlpha(value)); }, end, duration);
}

Ref<Tween> Tweens::Fade(SpriteRenderer& sprite, float end, float duration)
{
    const Ref<SpriteRenderer> ref(sprite);
    // Leaves the sprite's other colour channels as they stand at each write.
    return MakeValue<float>(
        sprite, [ref] { return ref->GetColor().a; },
        [ref](const float& value) { ref->SetColor(ref->GetColor().WithAlpha(value)); }, end, duration);
}

Ref<Tween> Tweens::OrthographicSize(Camera& camera, float end, float duration)
{
    const Ref<Camera> ref(camera);
    return MakeValue<float>(
        camera, [ref] { return ref->OrthographicSize(); },
        [ref](const float& value) { ref->SetOrthographicSize(value); }, end, duration);
}

Ref<Tween> Tweens::ToColor(UI::Graphic& graphic, Color end, float duration)
{
    const Ref<UI::Graphic> ref(graphic);
    return MakeValue<Color>(
        graphic, [ref] { return ref->GetColor(); }, [ref](const Color& value) { ref->SetColor(value); }, end, duration);
}

Ref<Tween> Tweens::ToColor(SpriteRenderer& sprite, Color end, float duration)
{
    const Ref<SpriteRenderer> ref(sprite);
    return MakeValue<Color>(
        sprite, [ref] { return ref->GetColor(); }, [ref](const Color& value) { ref->SetColor(value); }, end, duration);
}

Ref<Tween> Tweens::Value(UI::Slider& slider, float end, float duration)
{
    const Ref<UI::Slider> ref(slider);
    return MakeValue<float>(
        slider, [ref] { return ref->Value(); }, [ref](const float& value) { ref->SetValue(value); }, end, duration);
}

Ref<Tween> Tweens::NormalizedPosition(UI::ScrollView& view, glm::vec2 end, float duration)
{
    const Ref<UI::ScrollView> ref(view);
    return MakeValue<glm::vec2>(
        view, [ref] { return ref->NormalizedPosition(); },
        [ref](const glm::vec2& value) { ref->SetNormalizedPosition(value); }, end, duration);
}

Ref<Tween> Tweens::VerticalNormalizedPosition(UI::ScrollView& view, float end, float duration)
{
    const Ref<UI::ScrollView> ref(view);
    return MakeValue<float>(
        view, [ref] { return ref->VerticalNormalizedPosition(); },
        [ref](const float& value) { ref->SetVerticalNormalizedPosition(value); }, end, duration);
}

Ref<Tween> Tweens::Volume(Object& owner, AudioSource& source, float end, float duration)
{
    // A plain pointer, so the TargetLost kind of check can speak for the owner but not for the
    // source.
    AudioSource* const target = &source;
    return MakeValue<float>(
        owner, [target] { return target->Volume(); }, [target](const float& value) { target->SetVolume(value); }, end,
        duration);
}

} // namespace Engine

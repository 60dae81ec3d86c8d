#pragma once

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine {

class AudioSource;
class Camera;
class Node;
class SpriteRenderer;

namespace UI {
class CanvasGroup;
class Graphic;
class RectTransform;
class ScrollView;
class Slider;
} // namespace UI

/// How a rotation tween turns: the short way to the end angles, all the way (beyond 360°, as given), or by the
/// given angles added to the current ones.
enum class RotateMode { Fast, FastBeyond360, Add };

/// Makes the tweens: of any float, vector or colour through a setter, and of the usual properties of nodes, UI
/// rectangles, sprites, canvas groups, sliders, scroll views and sounds. Each starts from the property's value when it
/// first moves, targets what it animates (so it dies with it and `TweenManager::Kill` finds it) and is returned
/// already running: configure it at once. Unsafe: main thread only; a setter given by hand must only touch what its
/// target keeps alive.
class Tweens final {
public:
    static Ref<Tween> To(Object& target, std::function<float()> getter, std::function<void(const float&)> setter,
        float end, float duration);
    static Ref<Tween> To(Object& target, std::function<glm::vec2()> getter,
        std::function<void(const glm::vec2&)> setter, glm::vec2 end, float duration);
    static Ref<Tween> To(Object& target, std::function<glm::vec3()> getter,
        std::function<void(const glm::vec3&)> setter, glm::vec3 end, float duration);
    static Ref<Tween> To(Object& target, std::function<Color()> getter, std::function<void(const Color&)> setter,
        Color end, float duration);
    /// A plain number from `from` to `to`, handed to `onValue` at every move (a counter in a label).
    static Ref<Tween> Float(Object& owner, float from, float to, float duration, std::function<void(float)> onValue);

    static Ref<Sequence> NewSequence();
    /// Calls `callback` after `delay` seconds (the next frame for 0); it dies with its owner.
    static Ref<Tween> DelayedCall(float delay, Object& owner, std::function<void()> callback);

    static Ref<Tween> Scale(Node& node, float end, float duration);
    static Ref<Tween> Scale(Node& node, glm::vec3 end, float duration);
    static Ref<Tween> ScaleX(Node& node, float end, float duration);
    static Ref<Tween> ScaleY(Node& node, float end, float duration);
    static Ref<Tween> LocalMove(Node& node, glm::vec3 end, float duration);
    static Ref<Tween> LocalMoveX(Node& node, float end, float duration);
    static Ref<Tween> LocalMoveY(Node& node, float end, float duration);
    static Ref<Tween> Move(Node& node, glm::vec3 end, float duration);
    /// Local Euler angles in degrees.
    static Ref<Tween> LocalRotate(Node& node, glm::vec3 end, float duration, RotateMode mode = RotateMode::Fast);

    static Ref<Tween> PunchRotation(
        Node& node, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
    static Ref<Tween> PunchScale(Node& node, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
    /// Random jolts of up to `strength`, `vibrato` a second, each turned from the last by 180° ± up to `randomness`
    /// degrees, shrinking to nothing with `fadeOut`; faded or not, it ends where it began.
    static Ref<Tween> ShakePosition(
        Node& node, float duration, glm::vec3 strength, int vibrato = 10, float randomness = 90, bool fadeOut = true);
    static Ref<Tween> ShakeRotation(
        Node& node, float duration, glm::vec3 strength, int vibrato = 10, float randomness = 90, bool fadeOut = true);
    /// Moves to `end` in `jumps` arcs of `power` units above the straight path; local or world position.
    static Ref<Tween> Jump(Node& node, glm::vec3 end, float power, int jumps, float duration, bool local = true);

    static Ref<Tween> AnchorPos(UI::RectTransform& rect, glm::vec2 end, float duration);
    static Ref<Tween> AnchorPosX(UI::RectTransform& rect, float end, float duration);
    static Ref<Tween> AnchorPosY(UI::RectTransform& rect, float end, float duration);
    static Ref<Tween> Size(UI::RectTransform& rect, glm::vec2 end, float duration);
    static Ref<Tween> Fade(UI::CanvasGroup& group, float end, float duration);
    static Ref<Tween> Fade(UI::Graphic& graphic, float end, float duration);
    static Ref<Tween> Fade(SpriteRenderer& sprite, float end, float duration);
    static Ref<Tween> ToColor(UI::Graphic& graphic, Color end, float duration);
    static Ref<Tween> ToColor(SpriteRenderer& sprite, Color end, float duration);
    /// Sets the value with its change event, as a drag would.
    static Ref<Tween> Value(UI::Slider& slider, float end, float duration);
    static Ref<Tween> NormalizedPosition(UI::ScrollView& view, glm::vec2 end, float duration);
    static Ref<Tween> VerticalNormalizedPosition(UI::ScrollView& view, float end, float duration);
    /// The camera's orthographic size (a zoom).
    static Ref<Tween> OrthographicSize(Camera& camera, float end, float duration);
    /// A source is no object: the tween dies with `owner`, which must keep the source alive.
    static Ref<Tween> Volume(Object& owner, AudioSource& source, float end, float duration);
};

} // namespace Engine

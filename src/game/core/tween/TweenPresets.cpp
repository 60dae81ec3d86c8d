/*
 * Builds the preset animations for nodes and canvas groups. A node preset follows one path: return
 * empty for a null target, complete what still runs on the node, set the starting pose, build a
 * tween or sequence, and pass it through Finish. The starting pose must come after Prepare,
 * because completing an old tween writes to the node as well. The last argument of Finish picks
 * the clock: true ignores the game's time scale, false follows it.
 */
#include "game/core/tween/TweenPresets.h"

#include "engine/scene/Node.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"

#include <glm/gtc/quaternion.hpp>

namespace Morvane::Template {

namespace {

using Engine::Ease;
using Engine::Tweens;

// Completes old tweens instead of dropping them, so that presets which read the node's position or
// width next find its resting value. A side move restarted halfway would otherwise take the
// halfway point as its destination.
void Prepare(Engine::Node& target)
{
    Engine::TweenManager::Kill(target, true);
}

// The callback is tied to the target: it does not run for a target that is gone.
TweenRef Finish(Engine::Node& target, TweenRef tween, TweenCallback onComplete, bool unscaled)
{
    // The target is what a later kill by node looks for; a sequence has to be given one here,
    // since it is created without a node.
    tween->SetTarget(target);
    tween->SetLink(target);
    if (unscaled)
        tween->SetUnscaled();
    // Set only when there is a callback, so a preset that installed its own handler passes an
    // empty one and keeps it.
    if (onComplete)
        tween->OnComplete(target, [onComplete] { onComplete(); });
    return tween;
}

// The overshoot matters to the Back eases, which run past the end value before settling.
TweenRef Eased(TweenRef tween, Ease ease, float overshoot = Engine::Eases::DefaultOvershoot)
{
    tween->SetEase(ease, overshoot);
    return tween;
}

} // namespace

TweenRef PopTween::Play(Engine::Node* target, float popScale, float duration, TweenCallback onComplete)
{
    if (!target)
        return {};
    Prepare(*target);
    target->SetLocalScale(glm::vec3(1));
    auto sequence = Tweens::NewSequence();
    // Slows towards the peak and speeds up away from it, so the turn is smooth. With 1.15 and 0.3,
    // the node reaches 1.15 after 0.15 s and is back at 1 after 0.3 s.
    sequence->Append(Eased(Tweens::Scale(*target, popScale, duration / 2), Ease::OutQuad));
    sequence->Append(Eased(Tweens::Scale(*target, 1.0f, duration / 2), Ease::InQuad));
    return Finish(*target, sequence, onComplete, true);
}

TweenRef BounceTween::Play(Engine::Node* target, TweenCallback onComplete)
{
    if (!target)
        return {};
    Prepare(*target);
    target->SetLocalScale(glm::vec3(1));
    // A single tween from 1 to `EndScale`; the character of the motion comes from `TweenEase`
    // alone.
    return Finish(*target, Eased(Tweens::Scale(*target, EndScale, Duration), TweenEase), onComplete, true);
}

TweenRef SlimeTween::Play(Engine::Node* target, float duration, TweenCallback onComplete)
{
    if (!target)
        return {};
    Prepare(*target);
    target->SetLocalScale(glm::vec3(1));
    auto sequence = Tweens::NewSequence();
    // First wide and flat, then narrow and tall. Width times height stays near 1 (1.05 * 0.95 =
    // 0.9975), so the node seems to keep its volume. The sequence ends in the tall pose, and a
    // yoyo loop runs back from there without a jump.
    sequence->Append(Eased(Tweens::Scale(*target, glm::vec3(1.05f, 0.95f, 1.05f), duration / 2), Ease::InOutSine));
    sequence->Append(Eased(Tweens::Scale(*target, glm::vec3(0.95f, 1.05f, 0.95f), duration / 2), Ease::InOutSine));
    return Finish(*target, sequence, onComplete, false);
}

TweenRef SlimeTween::PlayFast(Engine::Node* target, TweenCallback onComplete)
{
    return Play(target, FastDuration, onComplete);
}

TweenRef FlipTween::Play(Engine::Node* target, TweenCallback onComplete, TweenCallback onHalfComplete)
{
    if (!target)
        return {};
    Prepare(*target);
    // Remembered before shrinking, so a node mirrored with a width of -1 opens to -1 again.
    const float x = target->LocalScale().x;
    auto sequence = Tweens::NewSequence();
    sequence->Append(Eased(Tweens::ScaleX(*target, 0, Duration / 2), ScaleDownEase));
    // Runs between the halves, while the width is 0 and a change of content cannot be seen.
    sequence->AppendCallback(*target, [onHalfComplete] {
        if (onHalfComplete)
            onHalfComplete();
    });
    sequence->Append(Eased(Tweens::ScaleX(*target, x, Duration / 2), ScaleUpEase));
    return Finish(*target, sequence, onComplete, true);
}

TweenRef PopOpenTween::Play(Engine::Node* target, float duration, TweenCallback onComplete)
{
    if (!target)
        return {};
    Prepare(*target);
    target->SetLocalScale(glm::vec3(0));
    return Finish(*target, Eased(Tweens::Scale(*target, 1.0f, duration), OpenEase), onComplete, true);
}

TweenRef PunchTween::Play(Engine::Node* target, glm::vec3 punch, float duration, TweenCallback onComplete)
{
    if (!target)
        return {};
    Prepare(*target);
    // A punch swings around the pose it starts from and returns to it, so scale and rotation are
    // reset first; repeated punches then cannot add up to a lasting tilt.
    target->SetLocalScale(glm::vec3(1));
    target->SetLocalRotation(glm::quat(1, 0, 0, 0));
    return Finish(*target, Tweens::PunchRotation(*target, punch, duration, 10, 1), onComplete, true);
}

TweenRef SinglePunchTween::Play(Engine::Node* target, bool isRight, TweenCallback onComplete)
{
    if (!target)
        return {};
    Prepare(*target);
    const float z = isRight ? 6.0f : -6.0f;
    target->SetLocalScale(glm::vec3(1));
    // Starts tilted by half the punch to the opposite side: for the right, z is 6, so the node
    // starts at -3 and swings towards +3.
    target->SetLocalEulerAngles(glm::vec3(0, 0, -z / 2));
    const Engine::Ref<Engine::Node> node = Engine::Ref<Engine::Node>(target, target);
    auto tween = Tweens::PunchRotation(*target, glm::vec3(0, 0, z), 0.2f, 1, 1);
    // The punch returns to its tilted start, so the node is set upright here, before the caller's
    // callback runs.
    tween->OnComplete(*target, [node, onComplete] {
        if (node)
            node->SetLocalRotation(glm::quat(1, 0, 0, 0));
        if (onComplete)
            onComplete();
    });
    // The handler above already calls `onComplete`; passing it here as well would register it a
    // second time.
    return Finish(*target, tween, {}, true);
}

TweenRef TickTockTween::Play(Engine::Node* target, TweenCallback onComplete)
{
    if (!target)
        return {};
    Prepare(*target);
    target->SetLocalRotation(glm::quat(1, 0, 0, 0));
    const Engine::Ref<Engine::Node> node = Engine::Ref<Engine::Node>(target, target);
    auto sequence = Tweens::NewSequence();
    for (int i = 0; i < 2; ++i)
        sequence->Append(Tweens::PunchRotation(*target, glm::vec3(0, 0, 15), 0.25f, 1, 0));
    // Placed before the pause, so the caller is told after the two swings, at 0.5 s, and not at
    // the sequence's end at 2.5 s.
    sequence->AppendCallback(*target, [node, onComplete] {
        if (node)
            node->SetLocalRotation(glm::quat(1, 0, 0, 0));
        if (onComplete)
            onComplete();
    });
    // When the sequence loops, this is the rest between one pair of swings and the next.
    sequence->AppendInterval(2.0f);
    return Finish(*target, sequence, {}, true);
}

TweenRef SideMoveTween::Play(Engine::Node* target, bool isLeft, TweenCallback onComplete)
{
    if (!target)
        return {};
    Prepare(*target);
    // The current place is the destination: the node jumps aside by `OffsetDistance` and slides
    // back to where it was. With `isLeft` it starts on the left and moves right.
    const glm::vec3 end = target->LocalPosition();
    target->SetLocalPosition(end + glm::vec3(isLeft ? -OffsetDistance : OffsetDistance, 0, 0));
    return Finish(*target, Eased(Tweens::LocalMove(*target, end, Duration), Ease::OutSine), onComplete, true);
}

namespace {

// Swings between 1 and `amount` for as long as the tween lives, one `duration` each way. It never
// completes, so there is no callback to take.
TweenRef Breathe(Engine::Node* target, float amount, float duration)
{
    if (!target)
        return {};
    Prepare(*target);
    target->SetLocalScale(glm::vec3(1));
    auto tween = Eased(Tweens::Scale(*target, amount, duration), Ease::InOutSine);
    tween->SetLoops(-1, Engine::LoopType::Yoyo);
    return Finish(*target, tween, {}, false);
}

} // namespace

TweenRef BreatheTween::Play(Engine::Node* target)
{
    return Breathe(target, ScaleAmount, Duration);
}

TweenRef BreatheTween::PlayFast(Engine::Node* target)
{
    return Breathe(target, FastScaleAmount, FastDuration);
}

TweenRef FloatingTween::Play(Engine::Node* target, float halfDuration, TweenCallback onComplete)
{
    if (!target)
        return {};
    Prepare(*target);
    // Both moves are measured from this point, so each pass ends exactly where it began and a
    // restarting loop shows no jump.
    const glm::vec3 start = target->LocalPosition();
    auto sequence = Tweens::NewSequence();
    sequence->Append(
        Eased(Tweens::LocalMove(*target, start + glm::vec3(0, FloatHeight, 0), halfDuration), Ease::InOutSine));
    sequence->Append(Eased(Tweens::LocalMove(*target, start, halfDuration), Ease::InOutSine));
    return Finish(*target, sequence, onComplete, false);
}

TweenRef RotateTween::Play(Engine::Node* target, float duration, TweenCallback onComplete)
{
    if (!target)
        return {};
    Prepare(*target);
    // As a pose, 360 equals 0, so a rotation along the shortest way would not move; this mode
    // makes the full turn.
    auto tween = Tweens::LocalRotate(*target, glm::vec3(0, 0, 360), duration, Engine::RotateMode::FastBeyond360);
    return Finish(*target, Eased(tween, Ease::OutQuad), onComplete, false);
}

TweenRef StampTween::Play(Engine::Node* target, float finalScale, float punchAngle, TweenCallback onComplete)
{
    if (!target)
        return {};
    Prepare(*target);
    target->SetLocalScale(glm::vec3(0));
    auto sequence = Tweens::NewSequence();
    // Rises from nothing to above the final size, then drops onto it. OutBack carries the drop
    // slightly below `finalScale` before it settles.
    sequence->Append(Eased(Tweens::Scale(*target, finalScale * RaisedRatio, RaiseDuration), Ease::OutExpo));
    sequence->Append(Eased(Tweens::Scale(*target, finalScale, SlamDuration), Ease::OutBack, SlamOvershoot));
    // Joined to the drop and not appended, so the shake begins with the slam.
    sequence->Join(Tweens::PunchRotation(*target, glm::vec3(0, 0, punchAngle), PunchDuration, PunchVibrato, 0.5f));
    return Finish(*target, sequence, onComplete, true);
}

TweenRef ScaleXTween::Play(Engine::Node* target, bool scaleUp, float duration, TweenCallback onComplete)
{
    if (!target)
        return {};
    Prepare(*target);
    // Only the width is animated; the other axes are set to 1. Opening runs from 0 to 1 and swells
    // past 1 before it settles.
    target->SetLocalScale(glm::vec3(scaleUp ? 0 : 1, 1, 1));
    return Finish(*target, Eased(Tweens::ScaleX(*target, scaleUp ? 1 : 0, duration), Ease::OutBack), onComplete, true);
}

TweenRef ScaleYTween::Play(Engine::Node* target, bool scaleUp, float duration, TweenCallback onComplete)
{
    if (!target)
        return {};
    Prepare(*target);
    target->SetLocalScale(glm::vec3(1, scaleUp ? 0 : 1, 1));
    return Finish(*target, Eased(Tweens::ScaleY(*target, scaleUp ? 1 : 0, duration), Ease::OutBack), onComplete, true);
}

TweenRef FadeTween::Play(Engine::UI::CanvasGroup* group, float duration, TweenCallback onComplete)
{
    if (!group)
        return {};
    // Works on the canvas group, which Prepare and Finish do not accept, so this preset does its
    // own kill and setup.
    Engine::TweenManager::Kill(*group, true);
    group->SetAlpha(0);
    // The fade takes half the given duration: 3 gives 1.5 s.
    auto tween = Eased(Tweens::Fade(*group, 1, duration * 0.5f), Ease::InOutSine);
    tween->SetUnscaled();
    if (onComplete)
        tween->OnComplete(*group, [onComplete] { onComplete(); });
    return tween;
}

TweenRef EnemyAttackTween::Play(Engine::Node* target, TweenCallback onComplete)
{
    if (!target)
        return {};
    Prepare(*target);
    target->SetLocalScale(glm::vec3(1));
    // The punch adds up to 0.2 and returns to 1, so the scale is reset first. Follows game time,
    // so it slows and stops with the game.
    return Finish(*target, Tweens::PunchScale(*target, glm::vec3(0.2f), 0.3f, 10, 1), onComplete, false);
}

TweenRef EnemyDieTween::Play(Engine::Node* target, TweenCallback onComplete)
{
    if (!target)
        return {};
    Prepare(*target);
    // Shrinks from whatever scale the node has, so an enlarged enemy does not snap to 1 first.
    // InBack swells it a little before it collapses to 0.
    return Finish(*target, Eased(Tweens::Scale(*target, 0.0f, 0.5f), Ease::InBack), onComplete, false);
}

} // namespace Morvane::Template

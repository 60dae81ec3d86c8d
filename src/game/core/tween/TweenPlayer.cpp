/*
 * Drives one preset animation from the component's lifecycle: creation can record the target's
 * transform, enabling restores it and hides or plays, and the first frame plays if no request came
 * before. Requests pass through PlayWithDelay to PlayTween, which stops the old animation, starts
 * the chosen one through StartEntry and sets its loops. The delay and the animation are separate
 * tweens, so each is stopped in its own way.
 */
#include "game/core/tween/TweenPlayer.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/tween/TweenExtensions.h"

namespace Morvane::Template {

REGISTER_COMPONENT(TweenPlayer);

void TweenPlayer::DefaultTarget()
{
    if (!_target)
        _target = NodeRef();
}

void TweenPlayer::OnCreate()
{
    DefaultTarget();
    if (_saveTransform) {
        SaveTransform();
        _transformSaved = true;
    }
}

void TweenPlayer::SaveTransform()
{
    Engine::Node& node = *_target;
    _saved.localPosition = node.LocalPosition();
    _saved.localRotation = node.LocalEulerAngles();
    _saved.localScale = node.LocalScale();
    if (const auto rect = node.GetComponent<Engine::UI::RectTransform>()) {
        _saved.isRect = true;
        _saved.anchoredPosition = rect->AnchoredPosition();
        _saved.sizeDelta = rect->SizeDelta();
    }
}

void TweenPlayer::RestoreTransform()
{
    Engine::Node& node = *_target;
    // A rect is put back by anchored position and size; the saved local position is used only for
    // plain nodes.
    if (_saved.isRect) {
        if (const auto rect = node.GetComponent<Engine::UI::RectTransform>()) {
            rect->SetAnchoredPosition(_saved.anchoredPosition);
            rect->SetSizeDelta(_saved.sizeDelta);
        }
    } else {
        node.SetLocalPosition(_saved.localPosition);
    }
    node.SetLocalEulerAngles(_saved.localRotation);
    node.SetLocalScale(_saved.localScale);
}

void TweenPlayer::OnEnable()
{
    DefaultTarget();
    // Restoring also sets the scale, so it has to come before the hiding below, which it would
    // undo.
    if (_saveTransform && _transformSaved)
        RestoreTransform();
    // Hides only when a play follows here or none has been requested yet; otherwise a target that
    // was already asked to show would vanish.
    if (_hidden && (_playOnEnable || !_playRequested))
        _target->SetLocalScale({ 0, 0, 0 });
    if (_playOnEnable)
        PlayWithDelay();
}

void TweenPlayer::OnStart()
{
    if (!_playOnEnable && !_playRequested && _autoPlayOnStart)
        PlayWithDelay();
}

void TweenPlayer::OnDisable()
{
    Stop(true);
}

void TweenPlayer::OnDestroy()
{
    Stop(true);
}

void TweenPlayer::PlayWithDelay()
{
    // Never cleared: after one request OnStart adds no second play, and a later enable without
    // `_playOnEnable` does not hide the target.
    _playRequested = true;
    if (_delay > 0) {
        // A newer request replaces the waiting one, so two calls give one play, timed from the
        // second.
        if (_delayTween)
            _delayTween->Kill();
        _delayTween = Engine::Tweens::DelayedCall(_delay, *this, [this] { Play(); });
        // The link drops the waiting play when the node is disabled; Stop itself does not touch
        // `_delayTween`.
        _delayTween->SetUnscaled().SetLink(GetNode(), Engine::LinkBehaviour::KillOnDisable);
        return;
    }
    Play();
}

TweenRef TweenPlayer::StartEntry(
    Engine::Node* target, TweenCallback onComplete, bool& looped, Engine::LoopType& loopType)
{
    using E = TweenExtensions;
    looped = true;
    loopType = Engine::LoopType::Yoyo;
    // Types in this switch loop back and forth, those in the next one start over. PopOpen, for
    // example, grows from 0 to 1 and then shrinks to 0 again.
    switch (_tweenType) {
    case ETweenType::Bounce:
        return E::DoBounce(target, onComplete);
    case ETweenType::Pop:
        return E::DoPop(target, onComplete);
    case ETweenType::Slime:
        return E::DoSlime(target, onComplete);
    case ETweenType::Flip:
        return E::DoFlip(target, onComplete);
    case ETweenType::PopOpen:
        return E::DoPopOpen(target, onComplete);
    case ETweenType::Fade:
        // With no canvas group the empty reference makes PlayTween skip the loop setup.
        return _canvasGroup ? E::DoFade(_canvasGroup.Get(), onComplete) : TweenRef {};
    case ETweenType::SlowFade:
        return _canvasGroup ? E::DoSlowFade(_canvasGroup.Get(), onComplete) : TweenRef {};
    case ETweenType::SideMoveToLeft:
        // The flag is the starting side, so a move to the left starts on the right.
        return E::DoSideMove(target, false, onComplete);
    case ETweenType::SideMoveToRight:
        return E::DoSideMove(target, true, onComplete);
    case ETweenType::FastSlime:
        return E::DoFastSlime(target, onComplete);
    case ETweenType::SmallPop:
        return E::DoSmallPop(target, onComplete);
    case ETweenType::FastPop:
        return E::DoFastPop(target, onComplete);
    case ETweenType::Breathe:
        // The breathing presets already loop endlessly; false keeps PlayTween from setting their
        // loops to 1.
        looped = false;
        return E::DoBreathe(target);
    case ETweenType::FastBreathe:
        looped = false;
        return E::DoFastBreathe(target);
    default:
        break;
    }
    loopType = Engine::LoopType::Restart;
    switch (_tweenType) {
    case ETweenType::Floating:
        return E::DoFloating(target, onComplete);
    case ETweenType::SlowFloating:
        return E::DoSlowFloating(target, onComplete);
    case ETweenType::Rotate:
        return E::DoRotate(target, onComplete);
    case ETweenType::TickTock:
        return E::DoTickTock(target, onComplete);
    case ETweenType::Stamp:
        return E::DoStamp(target, onComplete);
    case ETweenType::ScaleXUp:
        return E::DoScaleXUp(target, onComplete);
    case ETweenType::ScaleYUp:
        return E::DoScaleYUp(target, onComplete);
    case ETweenType::MiniStamp:
        return E::DoMiniStamp(target, onComplete);
    case ETweenType::SmallFloating:
        return E::DoSmallFloating(target, onComplete);
    default:
        looped = false;
        return {};
    }
}

void TweenPlayer::PlayTween(TweenCallback onComplete)
{
    Stop(false);
    DefaultTarget();
    Engine::Node* target = _target.TryGet();
    if (!target)
        return;
    // Undoes the hidden scale of 0. Floating and rotating never set a scale, and the flip takes
    // the current width as the one to return to, so they would stay invisible.
    target->SetLocalScale({ 1, 1, 1 });
    bool looped = false;
    Engine::LoopType loopType = Engine::LoopType::Restart;
    TweenRef tween = StartEntry(target, std::move(onComplete), looped, loopType);
    if (tween && looped)
        tween->SetLoops(_loop ? -1 : 1, loopType);
    _currentTween = tween;
}

void TweenPlayer::Stop(bool complete)
{
    // Reaches every tween bound to the node, also those other code started. A fade runs on the
    // canvas group instead, so it is stopped through `_currentTween` below.
    if (_target)
        Engine::TweenManager::Kill(*_target, complete);
    if (_currentTween)
        _currentTween->Kill(complete);
    _currentTween = {};
}

void TweenPlayer::SkipToEnd()
{
    if (_loop)
        return;
    // With a delay of 0.5 s skipped at 0.2 s, the wait is dropped, the animation starts, and the
    // Stop below completes it in the same call.
    if (_delayTween && _delayTween->IsActive()) {
        _delayTween->Kill();
        Play();
    }
    _delayTween = {};
    if (_currentTween && _currentTween->IsActive())
        Stop(true);
}

void TweenPlayer::StopAndResetScale()
{
    Stop(true);
    if (!_target)
        return;
    _target->SetLocalScale(_transformSaved ? _saved.localScale : glm::vec3(1, 1, 1));
}

} // namespace Morvane::Template

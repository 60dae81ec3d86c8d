/*
 * Drives three kinds of motion: a slide along one axis, a turn to a random angle, and an endless
 * spin. Each component records its authored pose when created, can start from its enable hook and
 * stops in its disable hook, so creation has to come before the first enable. A new start first
 * stops the running motion, which keeps two of them from writing to the same target. A slide may
 * begin late, after a delay or a scene transition, and both ways lead to PlayNow.
 */
#include "game/core/tween/UIMotionTweens.h"

#include "engine/base/Random.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/core/channels/SceneEventChannel.h"
#include "game/core/events/EventHub.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(MoveXTween);
REGISTER_COMPONENT(MoveYTween);
REGISTER_COMPONENT(RandomRotatePlayer);
REGISTER_COMPONENT(UIRotateTween);

template <int Axis, typename Direction> void UIMoveTween<Axis, Direction>::OnCreate()
{
    if (!_target)
        _target = this->template GetComponent<Engine::UI::RectTransform>();
    // Read before OnEnable can shift the element; a later reading could take the shifted place for
    // the authored one.
    if (_target && !_captured) {
        _originalPosition = _target->AnchoredPosition();
        _captured = true;
    }
    if (_playOnSceneTransitionEnd)
        _sceneEventChannel = EventHub::Instance()->GetEvent<SceneEventChannel>();
}

template <int Axis, typename Direction> glm::vec2 UIMoveTween<Axis, Direction>::StartPosition() const
{
    glm::vec2 start = _originalPosition;
    // With an original x of 200 and an offset of 1500, direction 0 starts at -1300 and direction 1
    // at 1700.
    start[Axis] += static_cast<int>(_direction) == 0 ? -_offsetDistance : _offsetDistance;
    return start;
}

template <int Axis, typename Direction> void UIMoveTween<Axis, Direction>::OnEnable()
{
    if (!_target)
        return;
    if (_playOnSceneTransitionEnd && _sceneEventChannel)
        _sceneEventChannel->OnCompleteSceneTransition.Subscribe(this, &UIMoveTween::PlayWithDelay);
    // Moved away at once, since the slide may still have to wait and the element would meanwhile
    // show at its final place.
    if (_hidden && (_playOnEnable || _playOnSceneTransitionEnd))
        _target->SetAnchoredPosition(StartPosition());
    if (_playOnEnable)
        PlayWithDelay();
}

template <int Axis, typename Direction> void UIMoveTween<Axis, Direction>::OnDisable()
{
    if (_sceneEventChannel)
        _sceneEventChannel->OnCompleteSceneTransition.Unsubscribe(this, &UIMoveTween::PlayWithDelay);
    Stop();
}

template <int Axis, typename Direction> void UIMoveTween<Axis, Direction>::PlayWithDelay()
{
    if (_delay > 0) {
        // A new request replaces the pending one, so the delay counts afresh and a single slide
        // follows.
        if (_delayTween)
            _delayTween->Kill();
        _delayTween = Engine::Tweens::DelayedCall(_delay, *this, [this] { PlayNow({}); });
        _delayTween->SetUnscaled().SetLink(this->GetNode(), Engine::LinkBehaviour::KillOnDisable);
        return;
    }
    PlayNow({});
}

template <int Axis, typename Direction> void UIMoveTween<Axis, Direction>::Stop()
{
    if (_target)
        Engine::TweenManager::Kill(*_target, true);
    if (_currentTween)
        _currentTween->Kill(true);
    _currentTween = {};
}

template <int Axis, typename Direction> void UIMoveTween<Axis, Direction>::PlayNow(TweenCallback onComplete)
{
    if (!_target)
        return;
    // Covers a call that arrives before OnCreate has read the position.
    if (!_captured) {
        _originalPosition = _target->AnchoredPosition();
        _captured = true;
    }
    // Stopping comes first: completing the old slide can write its end position, which would undo
    // the start position set next.
    Stop();
    _target->SetAnchoredPosition(StartPosition());
    TweenRef tween = Engine::Tweens::AnchorPos(*_target, _originalPosition, _duration);
    tween->SetEase(_ease).SetLoops(_loop ? -1 : 1, Engine::LoopType::Yoyo);
    // The caller's callback runs before the event's listeners. A looping slide has no natural end,
    // so it does not get here by itself.
    tween->OnComplete(*this, [this, onComplete] {
        onComplete();
        OnPlayCompleted.Raise();
    });
    _currentTween = tween;
}

// The member templates are defined in this source file, so each axis and direction pair in use
// needs its own instantiation here, or linking fails.
template class UIMoveTween<0, EMoveXDirection>;
template class UIMoveTween<1, EMoveYDirection>;

void RandomRotatePlayer::OnCreate()
{
    if (!_target)
        _target = NodeRef();
    // Each play aims from these angles and not from the current ones, so repeated plays do not add
    // up.
    _baseAngles = _target->LocalEulerAngles();
    if (_useParticleDuration)
        _particle = GetComponent<Engine::ParticleEmitter>();
}

void RandomRotatePlayer::OnEnable()
{
    if (_restoreOnEnable && _target)
        _target->SetLocalEulerAngles(_baseAngles);
    if (_playOnEnable)
        Play({});
}

void RandomRotatePlayer::Stop()
{
    if (_currentTween)
        _currentTween->Kill(false);
    _currentTween = {};
}

void RandomRotatePlayer::Play(TweenCallback onComplete)
{
    Stop();
    if (!_target)
        return;
    // Only seen: the view's generator.
    const float angle = Engine::Random::View().Range(_minAngle, _maxAngle);
    glm::vec3 end = _baseAngles;
    // From a base z of 10, a drawn angle of 90 ends at -80 clockwise and at 100 otherwise.
    end.z = _clockwise ? _baseAngles.z - angle : _baseAngles.z + angle;
    const float duration = _useParticleDuration && _particle ? _particle->System().Family().duration : _duration;
    // With no time to fill, the callback runs before Play returns and no tween is stored.
    if (duration <= 0 && _delay <= 0) {
        _target->SetLocalEulerAngles(end);
        onComplete();
        return;
    }
    TweenRef tween
        = Engine::Tweens::LocalRotate(*_target, end, std::max(duration, 0.0f), Engine::RotateMode::FastBeyond360);
    tween->SetEase(_ease)
        .SetDelay(_delay)
        .SetUnscaled(_useUnscaledTime)
        .SetLink(GetNode(), Engine::LinkBehaviour::KillOnDisable);
    tween->OnComplete(*this, [onComplete] { onComplete(); });
    _currentTween = tween;
}

void UIRotateTween::OnEnable()
{
    Stop();
    Engine::Ref<Engine::Sequence> sequence = Engine::Tweens::NewSequence();
    const glm::vec3 turn { 0, 0, _clockwise ? -360.0f : 360.0f };
    // A full added turn ends in the orientation it began with, so the restart shows no jump. The
    // lower bound keeps a zero or negative duration from giving a turn without length.
    TweenRef spin = Engine::Tweens::LocalRotate(GetNode(), turn, std::max(_duration, 0.01f), Engine::RotateMode::Add);
    spin->SetEase(Engine::Ease::Linear);
    sequence->Append(spin);
    if (_loopDelay > 0)
        sequence->AppendInterval(_loopDelay);
    sequence->SetLoops(-1, Engine::LoopType::Restart);
    sequence->SetUnscaled().SetLink(GetNode(), Engine::LinkBehaviour::KillOnDestroy);
    _sequence = sequence;
}

void UIRotateTween::Stop()
{
    if (_sequence)
        _sequence->Kill(false);
    _sequence = {};
}

void UIRotateTween::OnDisable()
{
    // Stopped first, so that the spin cannot write over the restored angles.
    Stop();
    GetNode().SetLocalEulerAngles(_initialRotation);
}

} // namespace Morvane::Template

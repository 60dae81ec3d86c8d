/*
 * Runs a two-state touch animation in which one tween at a time is held in _activeTween. Enabling
 * resets to look A and its idle loop; a press on the node's collider shows look B and plays the
 * entrance, whose completion starts B's idle. The rest pose taken in OnCreate is the base of each
 * animation, and it is restored before a new one starts from a reset or a press. _isTransitioning
 * blocks presses while the entrance runs.
 */
#include "game/battle/rules/map/TypeSwapOnTouch.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/tween/TweenExtensions.h"

namespace Morvane::Template {
REGISTER_COMPONENT(TypeSwapOnTouch);

namespace {

Engine::Ref<Engine::Tween> Eased(Engine::Ref<Engine::Tween> tween, Engine::Ease ease)
{
    tween->SetEase(ease);
    return tween;
}

} // namespace

void TypeSwapOnTouch::OnCreate()
{
    // Without an assigned target the component animates its own node. The rest pose is read here,
    // before any of its tweens has moved the target, because later restores and the entrance's
    // scales build on it.
    if (!_animTarget)
        _animTarget = Engine::Ref<Engine::Node>(&GetNode());
    _initLocalPos = _animTarget->LocalPosition();
    _initLocalScale = _animTarget->LocalScale();
}

void TypeSwapOnTouch::OnEnable()
{
    if (const Engine::Ref<EventHub> hub = EventHub::Instance())
        _effectEventChannel = hub->GetEvent<EffectEventChannel>();
    ResetState();
}

void TypeSwapOnTouch::OnDisable()
{
    KillTween();
}

void TypeSwapOnTouch::OnUpdate()
{
    for (const Engine::PointerSample& sample : Engine::Input::PointerSamples())
        if (sample.phase == Engine::PointerPhase::Down)
            HandlePress(sample.position);
}

void TypeSwapOnTouch::KillTween()
{
    if (_activeTween)
        _activeTween->Kill();
    _activeTween = {};
}

void TypeSwapOnTouch::RestoreTransform()
{
    if (!_animTarget)
        return;
    // Tweens on the target are killed before the pose is written, so that none of them writes over
    // the values set below.
    Engine::TweenManager::Kill(*_animTarget);
    _animTarget->SetLocalPosition(_initLocalPos);
    _animTarget->SetLocalScale(_initLocalScale);
    _animTarget->SetLocalEulerAngles({ 0, 0, 0 });
}

void TypeSwapOnTouch::ResetState()
{
    KillTween();
    if (_typeAObject)
        _typeAObject->SetActive(true);
    if (_typeBObject)
        _typeBObject->SetActive(false);
    _isTypeA = true;
    _isTransitioning = false;
    RestoreTransform();
    StartIdleA();
}

void TypeSwapOnTouch::StartIdleA()
{
    if (!_animTarget)
        return;
    const Engine::Ref<Engine::Sequence> idle = Engine::Tweens::NewSequence();
    // The gap goes between punches only, not before the first. With the defaults a loop lasts 0.3
    // + 0.05 + 0.3 + 1.5 = 2.15 s.
    for (int i = 0; i < _punchCount; ++i) {
        if (i > 0 && _interPunchGap > 0)
            idle->AppendInterval(_interPunchGap);
        idle->Append(Engine::Tweens::PunchRotation(*_animTarget, { 0, 0, _punchAngle }, _punchDuration, 10, 1));
    }
    idle->AppendInterval(_idleDelay);
    // The loop has no end of its own; it runs until KillTween stops it or the linked node goes
    // away.
    idle->SetLoops(-1).SetLink(GetNode());
    _activeTween = idle;
}

void TypeSwapOnTouch::HandlePress(glm::vec2 screen)
{
    const Engine::Camera* camera = Engine::Camera::Main();
    if (_isTransitioning || !camera || Engine::UI::EventSystem::IsPointerOverUi(screen))
        return;
    const glm::vec2 world = camera->ScreenToWorld(screen);
    bool touched = false;
    for (const Engine::Ref<Engine::Collider2D>& hit : Engine::PhysicsWorld::OverlapPointAll(world))
        touched = touched || (hit && &hit->GetNode() == &GetNode());
    if (!touched)
        return;
    // The flag is set first, then the idle is stopped and the pose restored, so the entrance
    // starts from rest and not from the middle of a sway or wobble.
    _isTransitioning = true;
    KillTween();
    RestoreTransform();
    // Only the change from A to B spawns the effect; later presses on B replay the entrance
    // without it.
    if (_isTypeA && _swapEffectType != EEffectType::None && _effectEventChannel)
        _effectEventChannel->SpawnEffect(_swapEffectType, GetNode().Position(), {});
    if (_typeAObject)
        _typeAObject->SetActive(false);
    if (_typeBObject)
        _typeBObject->SetActive(true);
    _isTypeA = false;
    PlayEntrance();
}

void TypeSwapOnTouch::PlayEntrance()
{
    Engine::Node& target = *_animTarget;
    // The factors multiply the rest scale and leave z alone. By default a rest scale of (1, 1, 1)
    // stretches to (0.7, 1.3, 1) and squashes to (1.3, 0.7, 1).
    const glm::vec3 stretched(
        _initLocalScale.x * _stretchScale.x, _initLocalScale.y * _stretchScale.y, _initLocalScale.z);
    const glm::vec3 squashed(_initLocalScale.x * _squashScale.x, _initLocalScale.y * _squashScale.y, _initLocalScale.z);
    const Engine::Ref<Engine::Sequence> entrance = Engine::Tweens::NewSequence();
    // The shares 0.45, 0.3 and 0.25 add up to the full duration: at 0.6 s the rise takes 0.27 s,
    // the fall 0.18 s and the settling 0.15 s. Each Join runs its move alongside the scale
    // appended before it.
    entrance->Append(Eased(Engine::Tweens::Scale(target, stretched, _entranceDuration * 0.45f), Engine::Ease::OutQuad));
    entrance->Join(Eased(Engine::Tweens::LocalMoveY(target, _initLocalPos.y + _jumpHeight, _entranceDuration * 0.45f),
        Engine::Ease::OutQuad));
    entrance->Append(Eased(Engine::Tweens::Scale(target, squashed, _entranceDuration * 0.3f), Engine::Ease::InQuad));
    entrance->Join(
        Eased(Engine::Tweens::LocalMoveY(target, _initLocalPos.y, _entranceDuration * 0.3f), Engine::Ease::InQuad));
    entrance->Append(
        Eased(Engine::Tweens::Scale(target, _initLocalScale, _entranceDuration * 0.25f), Engine::Ease::OutBack));
    // Presses are accepted again only from here. ResetState clears the flag as well, so an
    // entrance cut short by a disable does not block presses after the next enable.
    entrance->OnComplete(*this, [this] {
        _isTransitioning = false;
        StartIdleB();
    });
    entrance->SetLink(GetNode());
    _activeTween = entrance;
}

void TypeSwapOnTouch::StartIdleB()
{
    const TweenRef slime = TweenExtensions::DoSlime(_animTarget.TryGet());
    // If no tween comes back, B simply stays in the pose the entrance ended with.
    if (slime) {
        slime->SetLoops(-1, Engine::LoopType::Yoyo).SetLink(GetNode());
        _activeTween = slime;
    }
}

} // namespace Morvane::Template

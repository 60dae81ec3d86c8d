/*
 * Moves and scales an enemy's body with tweens on its anchor node, or on its own node when it has
 * no anchor. One tween is held as the current one, and spawning, moving, attacking, dying and
 * self-destructing complete it before they begin, so that each starts from a settled pose. A hit's
 * punch runs beside it, and the hit's direction is kept for Die. The anchor's position on enabling
 * is the rest position, restored on disabling and after a self-destruct.
 */
#include "game/battle/units/enemies/motion/EnemyAnimation.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "game/battle/units/enemies/motion/EnemyAnimationReceiver.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/tween/TweenExtensions.h"

namespace Morvane::Template {

REGISTER_COMPONENT(EnemyAnimation);

namespace {
constexpr float SpawnDropHeight = 4; // units above the body's place
constexpr float ShadowAlpha = 0.7f;
} // namespace

void EnemyAnimation::OnCreate()
{
    _effectEventChannel = EventHub::Instance()->GetEvent<EffectEventChannel>();
}

void EnemyAnimation::OnEnable()
{
    if (_anchor)
        _cachedPosition = _anchor->LocalPosition();
    if (_animationReceiver)
        _animationReceiver->OnDieEventReceive.Subscribe(this, &EnemyAnimation::HandleDieEventReceive);
}

void EnemyAnimation::OnDisable()
{
    KillCurrentTween(false);
    Engine::TweenManager::Kill(Target(), true);
    if (_shadow) {
        // The fade is bound to the renderer and the scaling to its node, so each needs a kill of
        // its own.
        Engine::TweenManager::Kill(*_shadow, false);
        Engine::TweenManager::Kill(_shadow->GetNode(), false);
    }
    // Comes after the kills, since a tween that is completed or still running could move the
    // anchor again.
    if (_anchor)
        _anchor->SetLocalPosition(_cachedPosition);
    if (_animationReceiver)
        _animationReceiver->OnDieEventReceive.Unsubscribe(this, &EnemyAnimation::HandleDieEventReceive);
}

Engine::Node& EnemyAnimation::Target() const
{
    return _anchor ? *_anchor : GetNode();
}

void EnemyAnimation::KillCurrentTween(bool complete)
{
    if (_currentTween)
        _currentTween->Kill(complete);
    _currentTween.Reset();
}

void EnemyAnimation::Setup()
{
    if (_animationReceiver)
        _animationReceiver->Setup();
}

void EnemyAnimation::Spawn()
{
    KillCurrentTween(true);
    Engine::Node& target = Target();
    Engine::TweenManager::Kill(target, true);
    // Read only after the kills have completed a drop still under way. Taken halfway, 2 units up,
    // it would make the body land 2 units too high.
    const glm::vec3 rest = target.LocalPosition();
    target.SetLocalPosition(rest + glm::vec3(0, SpawnDropHeight, 0));
    // Undoes what an earlier life may have left: Die can mirror the scale, and SelfDestruct
    // shrinks it to zero.
    target.SetLocalScale(glm::vec3(1));

    const Engine::Ref<Engine::Sequence> sequence = Engine::Tweens::NewSequence();
    // The body lands at 0.2 s, is squashed until 0.3 s and springs back by 0.5 s.
    sequence->Append(Engine::Tweens::LocalMoveY(target, rest.y, 0.2f)->SetEase(Engine::Ease::InQuad));
    sequence->Append(Engine::Tweens::Scale(target, glm::vec3(1.1f, 0.9f, 1), 0.1f)->SetEase(Engine::Ease::OutQuad));
    sequence->Append(Engine::Tweens::Scale(target, glm::vec3(1), 0.2f)->SetEase(Engine::Ease::OutBack));
    if (_shadow) {
        // Die switches the shadow off. It starts here transparent and at half size, and its tweens
        // are inserted at 0 so that it forms while the body falls.
        _shadow->GetNode().SetActive(true);
        Engine::Color color = _shadow->GetColor();
        color.a = 0;
        _shadow->SetColor(color);
        _shadow->GetNode().SetLocalScale(glm::vec3(0.5f));
        sequence->Insert(0, Engine::Tweens::Fade(*_shadow, ShadowAlpha, 0.2f)->SetEase(Engine::Ease::InSine));
        sequence->Insert(
            0, Engine::Tweens::Scale(_shadow->GetNode(), glm::vec3(1), 0.1f)->SetEase(Engine::Ease::InSine));
    }
    // The effect starts 0.04 s before the body lands.
    sequence->InsertCallback(0.16f, *this, [this] { SpawnEffect(); });
    // Bound to the target, so that a kill by node reaches the whole sequence too.
    sequence->SetTarget(target);
    _currentTween = sequence;
}

void EnemyAnimation::SpawnEffect()
{
    if (_effectEventChannel && _anchor)
        _effectEventChannel->SpawnEffect(EEffectType::Effect_EnemySpawn, _anchor->Position(), {});
}

void EnemyAnimation::Move()
{
    KillCurrentTween(true);
    // A completed tween need not end at full size, as after a self-destruct, so the scale is set
    // outright.
    Target().SetLocalScale(glm::vec3(1));
}

void EnemyAnimation::Idle()
{
    Move();
}

void EnemyAnimation::Attack(int)
{
    KillCurrentTween(true);
    Engine::Node& target = Target();
    EnemyAttackTween::Play(&target);
    // Only this tween becomes the current one; the attack tween started above is not held here.
    _currentTween = TweenExtensions::DoSlime(&target);
}

void EnemyAnimation::Hit(const glm::vec2& hitDirect)
{
    _cachedHitDirect = hitDirect;
    // Not held as the current tween, so a hit does not replace the one under way. A direction with
    // x = 0 counts as positive here.
    TweenExtensions::DoSinglePunch(&Target(), hitDirect.x >= 0);
}

void EnemyAnimation::Die()
{
    KillCurrentTween(true);
    // Mirrors the body when the last hit's direction has a positive x: a scale of (1, 1, 1)
    // becomes (-1, 1, 0). At x = 0 it stays as it is.
    if (_cachedHitDirect.x > 0 && _anchor) {
        const glm::vec3 scale = _anchor->LocalScale();
        _anchor->SetLocalScale(glm::vec3(-scale.x, scale.y, 0));
    }
    if (_shadow)
        _shadow->GetNode().SetActive(false);
    if (_animationReceiver)
        _animationReceiver->PlayDieAnimation();
}

void EnemyAnimation::SelfDestruct(const glm::vec3& targetPosition, std::function<void()> onComplete)
{
    KillCurrentTween(true);
    Engine::Node& target = Target();
    const Engine::Ref<Engine::Sequence> sequence = Engine::Tweens::NewSequence();
    sequence->Append(Engine::Tweens::Jump(target, targetPosition, 3, 1, 0.2f, false)->SetEase(Engine::Ease::Linear));
    // Delayed by 0.1 s, the shrink ends at 0.3 s, after the jump has landed at 0.2 s.
    sequence->Join(Engine::Tweens::Scale(target, glm::vec3(0), 0.2f)->SetDelay(0.1f).SetEase(Engine::Ease::InBack));
    if (_shadow)
        sequence->Join(Engine::Tweens::Fade(*_shadow, 0, 0.2f)->SetEase(Engine::Ease::InSine));
    // The anchor goes back only when the body has shrunk to nothing, so the return is not seen;
    // the scale stays zero until Spawn or Move resets it. The caller's callback comes last and
    // finds the anchor at rest.
    sequence->OnComplete(*this, [this, onComplete = std::move(onComplete)] {
        if (_anchor)
            _anchor->SetLocalPosition(_cachedPosition);
        if (onComplete)
            onComplete();
    });
    _currentTween = sequence;
}

glm::vec3 EnemyAnimation::GetAnchor() const
{
    return _anchor ? _anchor->Position() : GetNode().Position();
}

} // namespace Morvane::Template

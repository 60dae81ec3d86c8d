/*
 * Loads a captain's skin prefab and drives its animator through triggers. Without an animator the
 * play methods do nothing, while facing and speed can still be set; the speed is applied to each
 * skin once it loads. Death is a latch: after BeginDie sets `_isDead`, attack, fly and idle are
 * refused until Clear, and a skin loaded meanwhile is put into its death pose.
 */
#include "game/battle/units/captain/CaptainAnimationController.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/base/FloatCompare.h"
#include "engine/base/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "game/battle/units/captain/CaptainElementEffectHandler.h"
#include "game/core/RLog.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/IPrefabService.h"
#include "game/core/tween/TweenPlayer.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Template {

REGISTER_COMPONENT(CaptainAnimationController);

namespace {
const std::string DieTrigger = "Die";
const std::string FlyTrigger = "Fly";
const std::string EggTrigger = "Egg";

} // namespace

void CaptainAnimationController::OnCreate()
{
    if (!_idleTweenPlayer)
        _idleTweenPlayer = GetComponent<TweenPlayer>();
    // Remembers which way the node is mirrored at the start, because SetFacing later overwrites
    // the sign.
    if (_facingTarget)
        _facingInitialSignX = _facingTarget->LocalScale().x >= 0 ? 1.0f : -1.0f;
}

Engine::Task<> CaptainAnimationController::SetupSkinAsync(std::string animPrefabKey)
{
    if (animPrefabKey.empty() || animPrefabKey == _currentSkinKey)
        co_return;
    // Set before the load so that a repeated request for this key returns early and a newer key
    // can overtake this one.
    _currentSkinKey = animPrefabKey;
    const Engine::Ref<IPrefabService> prefabs = GlobalServiceLocator::Instance().Get<IPrefabService>();
    const std::shared_ptr<const Engine::Template> prefab
        = prefabs ? co_await prefabs->LoadAsync(animPrefabKey) : nullptr;
    // The object may have been destroyed or another skin requested during the wait; the later
    // request then does the work.
    if (IsDestroyed() || _currentSkinKey != animPrefabKey)
        co_return;
    if (!prefab) {
        RLog::LogError("[CaptainAnim] 스킨 프리팹 로드 실패 - key: " + animPrefabKey, "CaptainAnim");
        // Clearing the key lets the same skin be requested again. The skin already shown stays, as
        // it is destroyed only after a successful load.
        _currentSkinKey.clear();
        co_return;
    }
    if (_skinInstance)
        _skinInstance->Destroy();
    const Engine::Ref<Engine::Node> parent = _skinRoot ? _skinRoot : NodeRef();
    _skinInstance = prefab->Instantiate(parent).root;
    if (_skinInstance)
        _skinInstance->SetLocalPosition(glm::vec3(0));
    _animator = _skinInstance ? _skinInstance->GetComponentInChildren<Engine::Animator>(true) : nullptr;

    // The old name belongs to the previous skin's controller; left empty, it makes Idle do
    // nothing.
    _idleStateName.clear();
    const auto idle = FindClip(IdleClipSuffix);
    if (!idle)
        RLog::LogError(
            "[CaptainAnim] idle 클립 미발견 - \"{스킨명}_idle\" 컨벤션 위반. key: " + animPrefabKey, "CaptainAnim");
    else if (_animator && _animator->Controller())
        for (const auto& state : _animator->Controller()->States())
            if (state.clipKey == idle->Name())
                _idleStateName = state.name;
    const auto tumble = FindClip(EasterEggClipSuffix);
    _easterEggLength = tumble ? tumble->Length() : 0;
    // Takes the longest of the attack clips, since PlayAttack picks the pose at random; 0 means
    // none was found.
    _attackLength = 0;
    for (const char* suffix : AttackClipSuffixes)
        if (const auto attack = FindClip(suffix))
            _attackLength = std::max(_attackLength, attack->Length());

    // The new instance knows nothing of the sorting group and speed set earlier, so both are
    // applied again.
    if (_skinInstance)
        for (const auto& renderer : _skinInstance->GetComponentsInChildren<Engine::SpriteRenderer>(true))
            renderer->GetSprite().SetSortingGroup(_sortingGroup);
    if (_animator)
        _animator->SetSpeed(_animationSpeed);
    _elementEffectHandler = _skinInstance ? _skinInstance->GetComponentInChildren<CaptainElementEffectHandler>(true)
                                          : Engine::Ref<CaptainElementEffectHandler>();
    // The new animator has not seen the death trigger. The flag is lowered first because BeginDie
    // refuses a captain who is already dead.
    if (_isDead) {
        _isDead = false;
        SnapToDieEnd();
    }
}

// Returns the first clip whose name ends with `suffix`, or null without an animator or a match.
std::shared_ptr<const Engine::AnimationClip> CaptainAnimationController::FindClip(const std::string& suffix) const
{
    if (!_animator)
        return nullptr;
    for (const auto& clip : _animator->Clips())
        if (clip && clip->Name().ends_with(suffix))
            return clip;
    return nullptr;
}

// Clears attack triggers not yet consumed, which could otherwise fire after the next animation has
// been asked for.
void CaptainAnimationController::ResetAttackTriggers()
{
    if (!_animator)
        return;
    for (const char* trigger : AttackTriggerNames)
        _animator->ResetTrigger(trigger);
}

void CaptainAnimationController::PlayAttack(ESpellElement)
{
    if (!_animator || _isDead)
        return;
    ResetAttackTriggers();
    // Which of the two poses plays is only seen: the view's generator.
    _animator->SetTrigger(AttackTriggerNames[size_t(Engine::Random::View().Range(0, 2))]);
}

void CaptainAnimationController::SetFacing(int direction)
{
    if (direction == 0 || !_facingTarget)
        return;
    glm::vec3 scale = _facingTarget->LocalScale();
    // The sign for facing right is the initial one, or its opposite if the art starts facing left.
    // With a scale of 2, an initial sign of 1 and art facing left, direction 1 gives -2 and
    // direction -1 gives 2.
    float wanted = std::abs(scale.x) * (_initialFacingIsRight ? _facingInitialSignX : -_facingInitialSignX);
    if (direction < 1)
        wanted = -wanted;
    // Listeners are told only of a real turn, not of a repeated direction.
    if (Engine::Approximately(wanted, scale.x))
        return;
    scale.x = wanted;
    _facingTarget->SetLocalScale(scale);
    OnFacingChanged.Raise();
}

// Shared start of PlayDie and SnapToDieEnd; false means no animator or already dead, so a death is
// not triggered twice.
bool CaptainAnimationController::BeginDie()
{
    if (!_animator || _isDead)
        return false;
    ResetAttackTriggers();
    _isDead = true;
    // The idle tween would go on scaling the body during the death animation.
    if (_idleTweenPlayer)
        _idleTweenPlayer->StopAndResetScale();
    _animator->SetTrigger(DieTrigger);
    return true;
}

void CaptainAnimationController::PlayDie()
{
    BeginDie();
}

void CaptainAnimationController::SnapToDieEnd()
{
    if (!BeginDie())
        return;
    _animator->Evaluate(0);
    std::string state = _animator->NextState().value_or(_animator->CurrentState()).name;
    // Sampling does not take transitions: the death trigger's own state is the one it would have entered.
    if (state == _idleStateName && _animator->Controller())
        for (const auto& transition : _animator->Controller()->Transitions())
            if (transition.trigger == DieTrigger) {
                state = transition.to;
                break;
            }
    // If the state is still the idle one, no death state was found and the jump is skipped, so the
    // captain is not frozen in idle.
    if (state != _idleStateName) {
        // Enters the state at its end and samples it at once, so the final pose shows without the
        // fall being played.
        _animator->Play(state, 1);
        _animator->Evaluate(0);
    }
}

void CaptainAnimationController::PlayFly()
{
    if (!_animator || _isDead)
        return;
    ResetAttackTriggers();
    // Fly and egg cancel each other's pending trigger, so the latest request wins.
    _animator->ResetTrigger(EggTrigger);
    _animator->SetTrigger(FlyTrigger);
}

void CaptainAnimationController::PlayEasterEgg()
{
    if (!_animator)
        return;
    ResetAttackTriggers();
    _animator->ResetTrigger(FlyTrigger);
    _animator->SetTrigger(EggTrigger);
}

void CaptainAnimationController::Idle()
{
    if (!_animator || _isDead || _idleStateName.empty())
        return;
    ResetAttackTriggers();
    _animator->ResetTrigger(FlyTrigger);
    _animator->ResetTrigger(EggTrigger);
    // Idle is entered by state name with a short blend, not by a trigger, so it needs the name
    // found in SetupSkinAsync.
    _animator->CrossFade(_idleStateName, 0.2f);
}

void CaptainAnimationController::Clear()
{
    // Facing goes through SetFacing, so listeners hear of the reset if the captain was turned the
    // other way.
    SetFacing(1);
    _isDead = false;
    SetAnimationSpeed(1);
    if (_animator) {
        ResetAttackTriggers();
        // A death trigger still pending would kill the revived captain as soon as the animator
        // took it.
        _animator->ResetTrigger(DieTrigger);
        _animator->ResetTrigger(EggTrigger);
    }
}

void CaptainAnimationController::SetAnimationSpeed(float speed)
{
    // Stored even without an animator, so that a skin loaded later starts at this speed.
    _animationSpeed = speed;
    if (_animator)
        _animator->SetSpeed(speed);
}

} // namespace Morvane::Template

/*
 * Starts the death animator and times the death with a cancellable wait of its own. The event
 * comes from that wait and not from the animator, so it is raised even when no animator is set. At
 * most one wait is pending, because a new death, disabling and destroying each cancel the one
 * before.
 */
#include "game/battle/units/enemies/motion/EnemyAnimationReceiver.h"

#include "engine/animation/Animator.h"
#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

#include <glm/gtc/quaternion.hpp>

namespace Morvane::Template {

REGISTER_COMPONENT(EnemyAnimationReceiver);

namespace {
const std::string DieTrigger = "Die";
const std::string RandomDieFloat = "RandomDie";
} // namespace

void EnemyAnimationReceiver::Setup()
{
    Engine::Node& node = GetNode();
    node.SetLocalPosition(glm::vec3(0));
    node.SetLocalScale(glm::vec3(1));
    node.SetLocalRotation(glm::quat(1, 0, 0, 0));
}

void EnemyAnimationReceiver::PlayDieAnimation()
{
    if (_dieAnimator) {
        _dieAnimator->SetTrigger(DieTrigger);
        _dieAnimator->SetFloat(RandomDieFloat, 0);
    }
    // Playing again restarts the wait: two calls 0.1 s apart raise the event once, 0.4 s after the
    // second.
    CancelDieEvent();
    _dieCts.emplace(Engine::CancellationSource::Linked({ DestroyToken() }));
    RaiseDieEventAsync(_dieCts->Token()).Forget();
}

void EnemyAnimationReceiver::CancelDieEvent()
{
    if (_dieCts) {
        _dieCts->Cancel();
        _dieCts.reset();
    }
}

Engine::Task<> EnemyAnimationReceiver::RaiseDieEventAsync(Engine::CancellationToken token)
{
    // Cancellation comes back as false here instead of an exception, which skips the event.
    if (!co_await Engine::Delay(DIE_EVENT_DELAY, token).SuppressCancellation())
        co_return;
    OnDieEventReceive.Raise();
}

void EnemyAnimationReceiver::OnDisable()
{
    CancelDieEvent();
    if (_dieAnimator)
        _dieAnimator->ResetTrigger(DieTrigger);
}

void EnemyAnimationReceiver::OnDestroy()
{
    CancelDieEvent();
}

} // namespace Morvane::Template

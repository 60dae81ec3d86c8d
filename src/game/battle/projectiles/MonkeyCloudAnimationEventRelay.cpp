/*
 * Listens to the clip events of the animator on its own node and turns the one that ends the fall
 * into a call on the cloud found among its parents. The subscription lasts from creation to
 * destruction.
 */
#include "game/battle/projectiles/MonkeyCloudAnimationEventRelay.h"

#include "engine/animation/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/projectiles/MonkeyCloudProjectile.h"

namespace Morvane::Template {

REGISTER_COMPONENT(MonkeyCloudAnimationEventRelay);

void MonkeyCloudAnimationEventRelay::OnCreate()
{
    _projectile = GetComponentInParent<MonkeyCloudProjectile>();
    _animator = GetComponent<Engine::Animator>();
    if (_animator)
        _animator->ClipEventRaised().Subscribe(this, &MonkeyCloudAnimationEventRelay::HandleClipEvent);
}

void MonkeyCloudAnimationEventRelay::OnDestroy()
{
    if (_animator)
        _animator->ClipEventRaised().Unsubscribe(this, &MonkeyCloudAnimationEventRelay::HandleClipEvent);
}

void MonkeyCloudAnimationEventRelay::HandleClipEvent(const std::string& name)
{
    // Clip events with another name are ignored; the match is exact.
    if (name == "OnFallAnimationEnd")
        OnFallAnimationEnd();
}

void MonkeyCloudAnimationEventRelay::OnFallAnimationEnd()
{
    // The cloud ignores this call outside its fall phase.
    if (_projectile)
        _projectile->OnFallAnimationEnd();
}

} // namespace Morvane::Template

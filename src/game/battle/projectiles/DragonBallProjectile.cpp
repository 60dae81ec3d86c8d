/*
 * Moves a ball through Drop, Wait and Return with a phase and a clock that restarts for Wait and
 * for Return, and ends in Done. Setup finds the owner's skills and fixes the three points of the
 * drop curve; each update then runs the step of the current phase. The return target is looked up
 * anew in each update, so the ball follows a cloud that moves, appears or vanishes. Arrival
 * notifies the collecting skill before the projectile completes, while a missing target completes
 * it uncollected.
 */
#include "game/battle/projectiles/DragonBallProjectile.h"

#include "engine/base/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/projectiles/MonkeyCloudProjectile.h"
#include "game/battle/skills/impl/CollectDragonBallSkill.h"
#include "game/battle/skills/impl/MonkeyCloudSkill.h"
#include "game/battle/units/common/IUnit.h"
#include "game/core/util/GameSpeedHelper.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace Morvane::Template {

REGISTER_COMPONENT(DragonBallProjectile);

void DragonBallProjectile::OnSetup(glm::vec3, const DamageInfo& damageInfo)
{
    _ownerTransform = damageInfo.Owner ? damageInfo.Owner->GetTransform() : Engine::Ref<Engine::Node>();
    _cloudSkill = _ownerTransform ? _ownerTransform->GetComponentInChildren<MonkeyCloudSkill>(true)
                                  : Engine::Ref<MonkeyCloudSkill>();
    _collectSkill = _ownerTransform ? _ownerTransform->GetComponentInChildren<CollectDragonBallSkill>(true)
                                    : Engine::Ref<CollectDragonBallSkill>();
    // Only the authority has balls, so the side needs no agreement between clients.
    const float side = Engine::Random::Shared().Value() < 0.5f ? -_dropOffsetX : _dropOffsetX;
    _dropStart = GetNode().Position();
    _dropEnd = _dropStart + glm::vec3(side, -_dropOffsetY, 0.0f);
    // The control point sits above the middle of the drop. With the default offsets, a start at
    // (2, 3) and a drop to the right, the end is (2.8, 2.5) and the control point (2.4, 3.75).
    _arcControl = (_dropStart + _dropEnd) * 0.5f + glm::vec3(0.0f, _arcHeight, 0.0f);
    _phase = EPhase::Drop;
    _phaseElapsed = 0.0f;
    DeactivateCollider();
}

void DragonBallProjectile::OnProjectileUpdate()
{
    if (_phase == EPhase::Done)
        return;
    const float dt = GameSpeedHelper::DeltaTime();
    _phaseElapsed += dt;
    switch (_phase) {
    case EPhase::Drop:
        UpdateDrop();
        break;
    case EPhase::Wait:
        UpdateFloat();
        // The ball has already floated in this update, so the return begins in the next one, from
        // wherever the wave left it.
        if (_phaseElapsed >= _waitDuration) {
            _phase = EPhase::Return;
            _phaseElapsed = 0.0f;
        }
        break;
    case EPhase::Return:
        UpdateReturn(dt);
        break;
    case EPhase::Done:
        break;
    }
}

void DragonBallProjectile::UpdateDrop()
{
    // A duration of zero or less gives t = 1, which avoids the division and lands the ball in its
    // first update.
    const float t = _dropDuration > 0.0f ? std::clamp(_phaseElapsed / _dropDuration, 0.0f, 1.0f) : 1.0f;
    GetNode().SetPosition(CalculateBezier(_dropStart, _arcControl, _dropEnd, t));
    if (t >= 1.0f) {
        _phase = EPhase::Wait;
        _phaseElapsed = 0.0f;
    }
}

void DragonBallProjectile::UpdateFloat()
{
    if (_floatAmplitude <= 0.0f || _floatPeriod <= 0.0f)
        return;
    // The wave starts at zero, so floating begins at the drop's end without a jump. With a period
    // of 2 seconds the ball is highest at 0.5 and lowest at 1.5.
    const float wave = std::sin(2.0f * std::numbers::pi_v<float> * _phaseElapsed / _floatPeriod);
    GetNode().SetPosition(_dropEnd + glm::vec3(0.0f, _floatAmplitude * wave, 0.0f));
}

void DragonBallProjectile::UpdateReturn(float dt)
{
    const Engine::Ref<Engine::Node> target = ResolveReturnTarget();
    if (!target) {
        FinishAndComplete(false);
        return;
    }
    Engine::Node& node = GetNode();
    const glm::vec3 offset = target->Position() - node.Position();
    const float distance = glm::length(offset);
    const float step = _returnSpeed * dt;
    // The last step lands on the target instead of overshooting: at speed 8 and dt 0.05 the step
    // is 0.4, so a ball 0.3 away arrives. This branch also takes a distance of zero, which must
    // not be divided by.
    node.SetPosition(distance <= step ? target->Position() : node.Position() + offset / distance * step);
    if (glm::distance(node.Position(), target->Position()) <= _collectDistance)
        FinishAndComplete(true);
}

Engine::Ref<Engine::Node> DragonBallProjectile::ResolveReturnTarget() const
{
    // An active cloud takes precedence over the owner; with neither active the result is empty,
    // and the ball ends uncollected.
    if (_cloudSkill)
        if (const Engine::Ref<MonkeyCloudProjectile>& cloud = _cloudSkill->ActiveCloud();
            cloud && cloud->GetNode().IsActiveInHierarchy())
            return cloud->NodeRef();
    if (_ownerTransform && _ownerTransform->IsActiveInHierarchy())
        return _ownerTransform;
    return {};
}

void DragonBallProjectile::FinishAndComplete(bool collected)
{
    // Set before the notice and Complete, so anything they set off finds the ball already
    // finished.
    _phase = EPhase::Done;
    if (collected)
        if (const Engine::Ref<CollectDragonBallSkill> collect = _collectSkill)
            collect->NotifyDragonBallCollected();
    Complete();
}

} // namespace Morvane::Template

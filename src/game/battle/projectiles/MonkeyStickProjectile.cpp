/*
 * Sets the look of a staff shot at the start of each flight: after the base set-up, the visual
 * root is mirrored vertically for leftward flight, then one of two visual objects is switched on
 * by the owner's skill state.
 */
#include "game/battle/projectiles/MonkeyStickProjectile.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/skills/impl/CollectDragonBallSkill.h"
#include "game/battle/units/common/IUnit.h"

#include <cmath>

namespace Morvane::Template {

REGISTER_COMPONENT(MonkeyStickProjectile);

void MonkeyStickProjectile::OnSetup(glm::vec3 direction, const DamageInfo& damageInfo)
{
    ProjectileController::OnSetup(direction, damageInfo);
    Engine::Node& root = _visualRoot ? *_visualRoot : GetNode();
    // Zero means not captured yet. Absolute x and y are kept, so a flip already on the node does
    // not become part of the base.
    if (_visualBaseScale == glm::vec3(0.0f)) {
        const glm::vec3 scale = root.LocalScale();
        _visualBaseScale = { std::fabs(scale.x), std::fabs(scale.y), scale.z };
    }
    // The base turns the node by its heading, which leaves a leftward shot upside down at 180
    // degrees; a base scale of (1, 1) becomes (1, -1) to right it.
    const float y = _direction.x < 0.0f ? -_visualBaseScale.y : _visualBaseScale.y;
    root.SetLocalScale({ _visualBaseScale.x, y, _visualBaseScale.z });
    ApplyTransformVisual(damageInfo);
}

void MonkeyStickProjectile::ApplyTransformVisual(const DamageInfo& damageInfo)
{
    if (!_baseVisualObject && !_transformedVisualObject)
        return;
    const auto owner = damageInfo.Owner ? damageInfo.Owner->GetTransform() : Engine::Ref<Engine::Node>();
    const auto collect
        = owner ? owner->GetComponentInChildren<CollectDragonBallSkill>(true) : Engine::Ref<CollectDragonBallSkill>();
    const bool transformed = collect && collect->IsTransformed();
    if (_transformedVisualObject)
        _transformedVisualObject->SetActive(transformed);
    if (_baseVisualObject)
        _baseVisualObject->SetActive(!transformed);
}

} // namespace Morvane::Template

#include "game/battle/units/enemies/motion/EnemyMover.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/view/ViewPositionHelper.h"
#include "game/core/util/GameSpeedHelper.h"
#include "lockstep/Frame.h"
#include "lockstep/Transform2D.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Template {

REGISTER_COMPONENT(EnemyMover);

namespace {
constexpr float RawToFloat = 1.0f / 65536.0f;
}

void EnemyMover::OnCreate()
{
    if (!_spriteRoot)
        _spriteRoot = GetNode().FindChild("Sprite");
    if (_spriteRoot)
        _absScaleX = std::abs(_spriteRoot->LocalScale().x);
}

void EnemyMover::LinkEntity(Lockstep::EntityHandle entity)
{
    _entityRef = entity;
    _isLinked = true;
    _positionSyncSuppressed = false;
    _hasLastTargetPos = false;
    _pendingReveal = false;
    _isEntityLost = false;
    SetSpriteVisible(true);
}

void EnemyMover::Tick()
{
    if (!_isLinked)
        return;
    const Lockstep::Frame* frame = QuantumViewFrame::Predicted();
    if (!frame)
        return;
    if (!frame->Exists(_entityRef)) {
        _isLinked = false;
        _isEntityLost = true;
        return;
    }
    if (_positionSyncSuppressed)
        return;
    const auto* transform = frame->TryGet<Lockstep::Transform2D>(_entityRef);
    if (!transform)
        return;

    const glm::vec3 target = ViewPositionHelper::QuantumToView(
        float(transform->Position.X.Raw) * RawToFloat, float(transform->Position.Y.Raw) * RawToFloat);
    UpdateFacingDirection(target);

    Engine::Node& node = GetNode();
    const glm::vec3 current = node.Position();
    const glm::vec3 gap = target - current;
    const float distanceSquared = gap.x * gap.x + gap.y * gap.y + gap.z * gap.z;
    if (distanceSquared > _snapDistanceThreshold * _snapDistanceThreshold) {
        node.SetPosition(target);
    } else {
        const float f = std::clamp(1.0f - std::exp(-_interpolationSpeed * GameSpeedHelper::DeltaTime()), 0.0f, 1.0f);
        node.SetPosition(current + gap * f);
    }
    if (_pendingReveal) {
        SetSpriteVisible(true);
        _pendingReveal = false;
    }
}

void EnemyMover::UpdateFacingDirection(const glm::vec3& target)
{
    if (!_spriteRoot)
        return;
    if (_hasLastTargetPos && std::abs(target.x - _lastTargetPos.x) > _flipThreshold) {
        const bool movingRight = target.x > _lastTargetPos.x;
        const float sign = movingRight == _defaultFacesRight ? 1.0f : -1.0f;
        glm::vec3 scale = _spriteRoot->LocalScale();
        if (scale.x != _absScaleX * sign) {
            scale.x = _absScaleX * sign;
            _spriteRoot->SetLocalScale(scale);
        }
    }
    _lastTargetPos = target;
    _hasLastTargetPos = true;
}

void EnemyMover::SetSpriteVisible(bool visible)
{
    if (_spriteRoot && _spriteRoot->IsActiveSelf() != visible)
        _spriteRoot->SetActive(visible);
}

void EnemyMover::HideUntilSnapped()
{
    _pendingReveal = true;
    SetSpriteVisible(false);
}

} // namespace Morvane::Template

#include "game/battle/units/enemies/motion/EnemyMover.h"

#include "engine/base/MemoryAhead.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/view/ViewPositionHelper.h"
#include "game/core/util/GameSpeedHelper.h"
#include "lockstep/Frame.h"
#include "lockstep/Transform2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Morvane::Template {

REGISTER_COMPONENT(EnemyMover);

namespace {
constexpr float RawToFloat = 1.0f / 65536.0f;

/// The mover that ticked last, so that the next one to tick can tell it where its memory lies.
EnemyMover*& LastTicked()
{
    static EnemyMover* last = nullptr;
    return last;
}

/// The share of the gap closed in a frame of `deltaTime` at `speed`. The crowd shares one speed and one frame, so the
/// last answer is kept.
float ApproachShare(float speed, float deltaTime)
{
    static float lastSpeed = std::numeric_limits<float>::quiet_NaN(), lastDelta = 0, lastShare = 0;
    if (speed != lastSpeed || deltaTime != lastDelta) {
        lastShare = std::clamp(1.0f - std::exp(-speed * deltaTime), 0.0f, 1.0f);
        lastSpeed = speed;
        lastDelta = deltaTime;
    }
    return lastShare;
}

/// Whether every ancestor of `node` keeps its children where they are (no offset, turn or scale), read from their
/// local placements so that nothing is settled.
bool UnderIdentity(const Engine::Node& node)
{
    for (Engine::Ref<Engine::Node> up = node.Parent(); up; up = up->Parent())
        if (up->LocalPosition() != glm::vec3(0) || up->LocalRotation() != glm::quat(1, 0, 0, 0)
            || up->LocalScale() != glm::vec3(1))
            return false;
    return true;
}
} // namespace

EnemyMover::~EnemyMover()
{
    if (LastTicked() == this)
        LastTicked() = nullptr;
}

void EnemyMover::NoteNext(EnemyMover& next)
{
    _nextMemory = { &next, Engine::Ref<EnemyMover>(&next).Identity(), next.IsDestroyed() ? nullptr : &next.GetNode(),
        next._spriteRoot.Identity(), next._spriteRoot.TryGet() };
}

void EnemyMover::AskForNext() const
{
    if (!_nextMemory[0])
        return;
    Engine::AskForLines(_nextMemory[0], sizeof(EnemyMover));
    __builtin_prefetch(_nextMemory[1]);
    if (_nextMemory[2])
        Engine::AskForLines(_nextMemory[2], sizeof(Engine::Node));
    // A step sideways reads the sprite's handle and its local scale, in the node's last cache line.
    __builtin_prefetch(_nextMemory[3]);
    if (_nextMemory[4])
        __builtin_prefetch(static_cast<const char*>(_nextMemory[4]) + sizeof(Engine::Node) - 1);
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
    if (EnemyMover* previous = LastTicked(); previous && previous != this)
        previous->NoteNext(*this);
    LastTicked() = this;
    AskForNext();
    if (!_isLinked)
        return;
    // The node's placement and parent are asked for ahead, so that their wait overlaps the frame's lookups.
    Engine::AskForMemory(GetNode());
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
    // Under ancestors that place nothing the world position is the local one, and reading and writing that leaves
    // the frame's moved nodes to be settled together by the next reader rather than one enemy at a time.
    const bool worldIsLocal = UnderIdentity(node);
    const glm::vec3 current = worldIsLocal ? node.LocalPosition() : node.Position();
    const glm::vec3 gap = target - current;
    const float distanceSquared = gap.x * gap.x + gap.y * gap.y + gap.z * gap.z;
    glm::vec3 next = target;
    if (distanceSquared <= _snapDistanceThreshold * _snapDistanceThreshold) {
        const float f = ApproachShare(_interpolationSpeed, GameSpeedHelper::DeltaTime());
        next = current + gap * f;
    }
    if (worldIsLocal)
        node.SetLocalPosition(next);
    else
        node.SetPosition(next);
    if (_pendingReveal) {
        SetSpriteVisible(true);
        _pendingReveal = false;
    }
}

void EnemyMover::UpdateFacingDirection(const glm::vec3& target)
{
    // Only a step sideways turns the sprite, so only then is the sprite looked at; without one the last target
    // matters to nothing.
    const bool sideways = _hasLastTargetPos && std::abs(target.x - _lastTargetPos.x) > _flipThreshold;
    const bool movingRight = target.x > _lastTargetPos.x;
    _lastTargetPos = target;
    _hasLastTargetPos = true;
    if (!sideways)
        return;
    Engine::Node* sprite = _spriteRoot.TryGet();
    if (!sprite)
        return;
    const float sign = movingRight == _defaultFacesRight ? 1.0f : -1.0f;
    glm::vec3 scale = sprite->LocalScale();
    if (scale.x != _absScaleX * sign) {
        scale.x = _absScaleX * sign;
        sprite->SetLocalScale(scale);
    }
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

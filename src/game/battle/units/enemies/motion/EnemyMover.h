#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "lockstep/EntityHandle.h"

#include <array>
#include <glm/vec3.hpp>

namespace Morvane::Template {

/// Keeps an enemy view on its simulation entity: a jump when it lags too far, else a frame-rate independent
/// exponential approach in game time, and the sprite turned toward where it walks.
class EnemyMover final : public Engine::Component {
public:
    FIELDS(EnemyMover, _spriteRoot, _interpolationSpeed, _flipThreshold, _defaultFacesRight, _snapDistanceThreshold)

    void LinkEntity(Lockstep::EntityHandle entity);
    void Unlink() { _isLinked = false; }
    /// Follows the entity for one frame; does nothing while unlinked or without a predicted frame.
    void Tick();
    void SetSpriteVisible(bool visible);
    void SetPositionSyncSuppressed(bool suppressed) { _positionSyncSuppressed = suppressed; }
    /// Hides the sprite until the next position update.
    void HideUntilSnapped();

    Lockstep::EntityHandle EntityRef() const { return _entityRef; }
    bool IsLinked() const { return _isLinked; }
    /// The entity vanished from the predicted frame.
    bool IsEntityLost() const { return _isEntityLost; }

    ~EnemyMover() override;

protected:
    void OnCreate() override;

private:
    void UpdateFacingDirection(const glm::vec3& target);
    /// Notes where the memory of `next`, the mover that ticked after this one, lies; the next tick of this one asks
    /// for it, as the crowd ticks in the same order from frame to frame and each one's memory is cold by then.
    void NoteNext(EnemyMover& next);
    void AskForNext() const;

    Engine::Ref<Engine::Node> _spriteRoot;
    float _interpolationSpeed = 20; // per second
    float _flipThreshold = 0.001f; // view units of horizontal travel a frame
    bool _defaultFacesRight = false;
    float _snapDistanceThreshold = 0.5f; // view units

    Lockstep::EntityHandle _entityRef;
    bool _isLinked = false;
    bool _positionSyncSuppressed = false;
    glm::vec3 _lastTargetPos { 0, 0, 0 };
    bool _hasLastTargetPos = false;
    float _absScaleX = 1;
    bool _pendingReveal = false;
    bool _isEntityLost = false;
    /// The next mover's own memory, its handles' life block, its node, its sprite's life block and its sprite, as they
    /// were then: only ever asked for, never read, so they may have gone since.
    std::array<const void*, 5> _nextMemory {};
};

} // namespace Morvane::Template

#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/render/SortingGroup.h"
#include "engine/scene/Component.h"
#include "game/battle/units/common/IDamaged.h"
#include "game/battle/units/enemies/EEnemyMovementType.h"
#include "game/battle/units/enemies/EnemyData.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/core/effects/EEffectType.h"
#include "game/core/patterns/StateMachine.h"

#include <memory>
#include <optional>
#include <string>

namespace Morvane::Template {

class EnemyMover;
class EnemyEventChannel;
class EffectEventChannel;
class EnemyDebuffHandler;
struct DamageAttacker;

/// The view of one simulation enemy: set up for each spawn from the pool, it follows its entity, takes hits for the
/// simulation and leaves with or without its death effect. Seen as `IEnemy`, `IUnit` or `IDamaged` it is one identity.
class EnemyController final : public Engine::Component, public IEnemy, public IDamaged {
public:
    FIELDS(EnemyController, _statHandler, _mover, _anchor, _movementType, _deathEffectType)

    glm::vec3 GetAnchorPosition() const override;
    Engine::Ref<EnemyStatHandler> StatHandler() const override { return _statHandler; }
    Engine::Ref<IEnemyAnimation> AnimationHandler() const override { return _animationHandler; }
    Engine::Ref<UnitEffectHandler> EffectHandler() const override { return _effectHandler; }
    void Setup(const EnemyInfo& info, const EnemyData& data, const std::string& key) override;
    void SetPosition(const glm::vec3& position) override;
    void Death() override;
    void Despawn() override;
    const std::string& GetKey() const override { return _key; }
    glm::vec3 GetPlayerPosition() const override { return glm::vec3(0); }
    const Engine::SortingGroup& GetSortingGroup() const override { return _sortingGroup; }
    const EnemyData& GetEnemyData() const override { return _enemyData; }
    bool IsBlocked() const override { return false; }
    int32_t Lane() const override { return _lane; }
    Lockstep::EntityHandle EntityRef() const override;

    Engine::Ref<Engine::Node> GetTransform() const override { return NodeRef(); }
    Engine::Ref<Engine::Node> GetFirePoint() const override { return NodeRef(); }

    void TakeDamage(const DamageInfo& damageInfo) override;
    /// The same for an attacker the caller has already looked up (`AttackerOf(damageInfo)`).
    void TakeDamage(const DamageInfo& damageInfo, const DamageAttacker& attacker);

    EEnemyMovementType MovementType() const { return _movementType; }
    StateMachine<EnemyController>& FSM() { return _fsm; }
    Engine::Ref<EnemyMover> Mover() const { return _mover; }
    void LinkQuantumEntity(Lockstep::EntityHandle entity);
    /// The view stays hidden until the mover first puts it on its entity.
    void HideUntilMovedToStart();
    void SetSizeMultiplier(float multiplier);

    /// Cancels a pending delayed change, then changes to TState after `delay` seconds of engine time unless the view
    /// is disabled or destroyed first.
    template <typename TState> void ChangeStateDelayed(float delay)
    {
        CancelDelayedChange();
        _delayCts.emplace(Engine::CancellationSource::Linked({ DestroyToken() }));
        ChangeStateAfterAsync(delay, _delayCts->Token(), &StateMachine<EnemyController>::ChangeState<TState>).Forget();
    }

    ~EnemyController() override;

protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    using StateChange = void (StateMachine<EnemyController>::*)();
    Engine::Task<> ChangeStateAfterAsync(float delay, Engine::CancellationToken token, StateChange change);
    void CancelDelayedChange();
    /// Notes where the step of `next`, the enemy that updated after this one, reads its state and its mover; the
    /// next update of this one asks for them, as the crowd updates in the same order from frame to frame and those
    /// lines lie past the ones the scene's walk asks for.
    void NoteNext(const EnemyController& next);
    void AskForNext() const;

    // Kept in the view itself, first, so that a frame's step of a crowd reaches the state without a fetch of its own.
    StateMachine<EnemyController> _fsm { *this };
    // The next enemy's lines from its state machine to its mover's handle, as they were then: only ever asked for,
    // never read, so they may have gone since. Kept among those lines, which the last enemy's update asked for.
    const char* _nextStepBegin = nullptr;
    const char* _nextStepEnd = nullptr;
    Engine::Ref<EnemyStatHandler> _statHandler;
    Engine::Ref<EnemyMover> _mover;
    Engine::Ref<Engine::Node> _anchor;
    EEnemyMovementType _movementType = EEnemyMovementType::Waypoint;
    EEffectType _deathEffectType = EEffectType::Effect_EnemyDie;

    Engine::Ref<IEnemyAnimation> _animationHandler;
    Engine::Ref<UnitEffectHandler> _effectHandler;
    Engine::Ref<EnemyDebuffHandler> _debuffHandler;
    Engine::Ref<EnemyEventChannel> _enemyEventChannel;
    Engine::Ref<EffectEventChannel> _effectEventChannel;
    EnemyData _enemyData;
    std::string _key;
    int32_t _lane = -1;
    // The entity last given to the mover, which is the mover's own: a hit reads it here rather than through the mover.
    Lockstep::EntityHandle _linkedEntity;
    std::optional<Engine::CancellationSource> _delayCts;
    glm::vec3 _baseScale { 1, 1, 1 };
    Engine::SortingGroup _sortingGroup;
};

} // namespace Morvane::Template

#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/scene/Component.h"
#include "game/battle/units/common/ICellPlaceable.h"
#include "game/battle/units/common/ISelectable.h"
#include "game/battle/units/common/UnitMoveAnimator.h"
#include "game/battle/units/heroes/HeroVisualToggle.h"
#include "game/battle/units/heroes/IHero.h"
#include "game/core/patterns/StateMachine.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "lockstep/EntityHandle.h"

#include <memory>
#include <optional>
#include <string>

namespace Morvane::Template {

class AttackRangeIndicator;
class HeroAnimationController;
class HeroAttackHandler;
class HeroCooldownSyncer;
class HeroSkillHandler;
class IEnemy;
class UnitInfo;
struct UnitStat;

/// One hero on the board: its row and stats, its owner slot and simulation entity, the cell it stands on and its walks
/// between cells, its facing, selection display, the flags with which skills hold back its attacks or its movement,
/// and the handlers of its basic attack and skills. A walking hero does not attack.
class HeroController final : public Engine::Component, public IHero, public ICellPlaceable, public ISelectable {
public:
    FIELDS(HeroController, _animationController, _firePoint, _moveSpeed)

    Engine::Event<bool> OnSelectionChanged;
    Engine::Event<Engine::Ref<HeroController>, bool> OnBenchStateChanged;

    static UnitStat BuildOutGameBaseStat(
        const HeroDefData& data, const Engine::Ref<StatCalculator>& statCalculator, int32_t ownerSlot);

    void Setup(const HeroDefData& data, const Engine::Ref<StatCalculator>& statCalculator, const std::string& poolKey,
        int32_t ownerPlayerIndex) override;
    void SetPosition(const glm::vec3& position) override;
    const std::string& GetKey() const override { return _key; }
    const HeroDefData& GetHeroData() const override { return _heroData; }
    float AttackRangeMultiplier() const override { return _attackRangeMultiplier; }
    void SetAttackRangeMultiplier(float multiplier) { _attackRangeMultiplier = multiplier; }
    float BaseAttackRange() const override;
    void SetBaseAttackRange(float range);
    float GetDisplayAttackRange() const;
    void RefreshOutGameBaseStat(const Engine::Ref<StatCalculator>& statCalculator);
    void RefreshSkillGaugeRequirements();
    /// Brings the cooldown buffs the simulation holds for this hero back in step.
    void ResyncCooldownBuff();

    Engine::Ref<UnitInfo> GetUnitInfo() const override;
    Engine::Ref<Engine::Node> GetFacingTarget() const override;
    Engine::Event<>& OnFacingChanged() override;
    Engine::Ref<Engine::Node> GetFirePoint() const override { return _firePoint ? _firePoint : NodeRef(); }
    glm::vec3 GetFirePointWorldPosition() const;

    int32_t OwnerPlayerIndex() const override { return _playerIndex; }
    Engine::Ref<MapCell> CurrentCell() const override { return _currentCell; }
    bool PlaceOnCell(const Engine::Ref<MapCell>& cell) override;
    void UnregisterFromCell() override { _currentCell.Reset(); }
    void OnDragBegin() override;
    bool MoveToCell(const Engine::Ref<MapCell>& cell) override;
    bool IsMoving() const override;
    Engine::Ref<Engine::Node> GetTransform() const override { return NodeRef(); }

    void Select() override;
    void Deselect() override;
    void SelectInfoOnly();

    void LinkQuantumEntity(Lockstep::EntityHandle entity, int32_t playerIndex);
    void SetupAttackHandler(Engine::Owned<HeroAttackHandler> handler);
    void SetupSkillHandler(Engine::Ref<HeroSkillHandler> handler) { _skillHandler = std::move(handler); }
    Engine::Ref<HeroAttackHandler> AttackHandler() const { return _attackHandler; }
    Engine::Ref<HeroSkillHandler> SkillHandler() const { return _skillHandler; }

    void ExecuteAttack(const Engine::Ref<IEnemy>& target, int32_t skillIndex);
    void PlaySkillAnimation(int32_t skillIndex);
    int32_t ComputeFacing(const Engine::Ref<IEnemy>& target) const;
    int32_t GetFacing() const;
    void SetFacing(int32_t direction);

    bool IsAttackSuppressed() const { return _isAttackSuppressed; }
    void SetAttackSuppressed(bool suppressed) { _isAttackSuppressed = suppressed; }
    bool IsMovementLocked() const { return _isMovementLocked; }
    void SetMovementLocked(bool locked);
    /// Locks movement for `seconds` of scaled game time; a later lock replaces it.
    void LockMovement(float seconds);
    bool IsAnimationLocked() const;
    bool IsSkillResultPending() const;
    bool IsBenched() const { return _isBenched; }
    bool IsSetupWithSlotSources() const { return _isSetupWithSlotSources; }

    void Clear();
    void SetVisualHidden(bool hidden);
    /// Whether its body is hidden: the local player's newly summoned hero while its summon trail flies. Such a hero is
    /// not on the board yet for the player's touches.
    bool IsVisualHidden() const { return _visualToggle && _visualToggle->IsHidden(); }

    Lockstep::EntityHandle EntityRef() const { return _entityRef; }
    /// Counts the changes to any hero's entity or owner slot (a set-up, a link), so that what is looked up from a hero
    /// for many hits can be kept while the count stands.
    static uint32_t LinkChanges() noexcept { return _linkChanges; }
    StateMachine<HeroController>& FSM() { return _fsm; }
    UnitMoveAnimator& MoveAnimator() { return *_moveAnimator; }
    Engine::Ref<HeroAnimationController> AnimationController() const { return _animationController; }
    void RefreshFirePointTeam();
    void RefreshCellPosition();

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    bool TakeCell(const Engine::Ref<MapCell>& cell);
    void RefreshBenchState(const Engine::Ref<MapCell>& cell);
    void CancelMovementLock();
    Engine::Task<> RunMovementLock(int32_t milliseconds, int32_t generation, Engine::CancellationToken token);
    Engine::Ref<ICellPlaceable> Self() const;

    static inline uint32_t _linkChanges = 0;

    Engine::Ref<HeroAnimationController> _animationController;
    Engine::Ref<Engine::Node> _firePoint;
    float _moveSpeed = 8; // world units per second of game time

    HeroDefData _heroData;
    Engine::Owned<UnitInfo> _unitInfo;
    std::string _key;
    int32_t _playerIndex = -1;
    Engine::Ref<MapCell> _currentCell;
    Engine::Owned<HeroAttackHandler> _attackHandler;
    Engine::Owned<HeroCooldownSyncer> _cooldownSyncer;
    Engine::Ref<HeroSkillHandler> _skillHandler;
    std::optional<UnitMoveAnimator> _moveAnimator;
    std::optional<HeroVisualToggle> _visualToggle;
    std::optional<Engine::CancellationSource> _movementLockCts;
    int32_t _movementLockGeneration = 0;
    glm::vec3 _initialScale { 1, 1, 1 };
    StateMachine<HeroController> _fsm { *this }; // inside the view, which steps it every frame
    Lockstep::EntityHandle _entityRef;
    float _attackRangeMultiplier = 1;
    bool _isSetupWithSlotSources = false;
    bool _isBenched = false;
    Engine::Ref<AttackRangeIndicator> _attackRangeIndicator;
    bool _isMovementLocked = false;
    bool _isAttackSuppressed = false;
    Engine::Event<> _noFacingChanged;
};

} // namespace Morvane::Template

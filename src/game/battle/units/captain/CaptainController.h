/*
 * Declares the captain's view component, which other battle code reaches through the captain, cell
 * and selection interfaces. Cell calls change occupancy and position together, while the entity
 * link supplies the player index that range, fire point and ownership queries depend on. The state
 * machine and move animator exist only once OnCreate has run, and their accessors dereference them
 * unchecked.
 */
#pragma once

#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/battle/units/captain/ICaptain.h"
#include "game/battle/units/common/ICellPlaceable.h"
#include "game/battle/units/common/ISelectable.h"
#include "game/battle/units/common/UnitMoveAnimator.h"
#include "game/core/patterns/StateMachine.h"
#include "game/tables/enums/ESpellElement.h"
#include "game/tables/skin/SpecData_CommanderDef.h"
#include "lockstep/EntityHandle.h"

#include <memory>
#include <optional>
#include <string>

namespace Morvane::Template {

class AttackRangeIndicator;
class CaptainAnimationController;
class CaptainMover;
class CaptainSpellHandler;
class UnitInfo;

/// A player's captain: stands on a board cell, walks to another when the simulation moves it, turns and plays an
/// attack whenever one of its player's spells fires, and dies when the lives run out. Seen as `ICaptain`,
/// `ICellPlaceable`, `IAllyUnit` or `IUnit` it is one identity.
class CaptainController final : public Engine::Component, public ICaptain, public ICellPlaceable, public ISelectable {
public:
    FIELDS(CaptainController, _mover, _anchor, _firePoint, _animationController, _moveSpeed)

    void Setup(const CommanderDefData& data, const std::string& poolKey,
        const Engine::Ref<StatCalculator>& statCalculator) override;
    void SetPosition(const glm::vec3& position) override;
    const std::string& GetKey() const override { return _key; }
    const CommanderDefData& GetCommanderData() const override { return _commanderData; }

    Engine::Ref<Engine::Node> GetTransform() const override { return NodeRef(); }
    // Falls back to the captain's own node, so callers get a usable node even when no fire point
    // is assigned.
    Engine::Ref<Engine::Node> GetFirePoint() const override { return _firePoint ? _firePoint : NodeRef(); }
    Engine::Ref<UnitInfo> GetUnitInfo() const override;
    Engine::Ref<Engine::Node> GetFacingTarget() const override;
    Engine::Event<>& OnFacingChanged() override;

    int32_t OwnerPlayerIndex() const override;
    Engine::Ref<MapCell> CurrentCell() const override { return _currentCell; }
    bool PlaceOnCell(const Engine::Ref<MapCell>& cell) override;
    // Forgets the cell without telling it. The caller has to clear the cell's occupant itself,
    // because OnDestroy then has no cell left to release.
    void UnregisterFromCell() override { _currentCell.Reset(); }
    void OnDragBegin() override;
    bool MoveToCell(const Engine::Ref<MapCell>& cell) override;
    bool IsMoving() const override;

    void Select() override;
    void Deselect() override;

    // May be called again for a new entity; the fire point is refreshed for the new player each
    // time.
    void LinkQuantumEntity(Lockstep::EntityHandle entity, int32_t playerIndex);
    void RefreshFirePointTeam();
    void PlayAttackAnimation(ESpellElement element, Lockstep::EntityHandle targetEntity);
    void PlayDieAnimation();
    // Goes straight to the end of the death animation, where PlayDieAnimation plays it through.
    // Both stop a walk in progress first.
    void SnapToDeadPose();
    // Uses the anchor node's world position, or the captain's own when no anchor is set.
    glm::vec3 GetAnchorPosition() const;
    glm::vec3 GetFirePointWorldPosition() const;

    StateMachine<CaptainController>& FSM() { return *_fsm; }
    Engine::Ref<CaptainMover> Mover() const { return _mover; }
    Lockstep::EntityHandle EntityRef() const { return _entityRef; }
    Engine::Ref<CaptainAnimationController> AnimationController() const { return _animationController; }
    /// The spells this captain fires; none until its slot's mode is first wired.
    Engine::Ref<CaptainSpellHandler> SpellHandler() const;
    UnitMoveAnimator& MoveAnimator() { return *_moveAnimator; }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    // Shared by PlaceOnCell and MoveToCell; false means nothing was changed.
    bool TakeCell(const Engine::Ref<MapCell>& cell);
    void HandleMoveCompleted();

    // Source of the owner's player index; while it is empty, OwnerPlayerIndex returns -1.
    Engine::Ref<CaptainMover> _mover;
    Engine::Ref<Engine::Node> _anchor;
    Engine::Ref<Engine::Node> _firePoint;
    Engine::Ref<CaptainAnimationController> _animationController;
    mutable Engine::Ref<CaptainSpellHandler> _spellHandler; // on the captain's own node, found at first use
    float _moveSpeed = 8; // world units per second

    Engine::Ref<AttackRangeIndicator> _attackRangeIndicator;
    CommanderDefData _commanderData;
    // Owned here; GetUnitInfo hands out references to this same object, so it lives as long as the
    // captain does.
    Engine::Owned<UnitInfo> _unitInfo;
    std::string _key;
    // Set only by a successful TakeCell, and emptied by UnregisterFromCell.
    Engine::Ref<MapCell> _currentCell;
    // Optional because it is built from the node and the move speed in OnCreate rather than in the
    // constructor.
    std::optional<UnitMoveAnimator> _moveAnimator;
    std::unique_ptr<StateMachine<CaptainController>> _fsm;
    // The attacker's side when PlayAttackAnimation works out which way to face its target.
    Lockstep::EntityHandle _entityRef;
    Engine::Ref<StatCalculator> _statCalculator;
    Engine::Event<> _noFacingChanged;
};

} // namespace Morvane::Template

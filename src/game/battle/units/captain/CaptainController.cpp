/*
 * Ties a captain's node to its board cell, its animations and its simulation entity. OnCreate
 * builds the unit info, move animator and state machine that later calls dereference, so it has to
 * run before Setup. Setup fills in the stats and enters the spawn state; a walk switches to the
 * moving state and its completion callback switches to idle. Placing and walking share TakeCell,
 * so a refused cell changes neither position nor state. Ownership comes from the mover, which
 * LinkQuantumEntity binds to a player.
 */
#include "game/battle/units/captain/CaptainController.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/flow/GameResultHandler.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/match/MatchSessionType.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/battle/rules/view/FacingHelper.h"
#include "game/battle/rules/view/FirePointHelper.h"
#include "game/battle/rules/view/ViewPositionHelper.h"
#include "game/battle/skills/buffs/UnitBuffHandler.h"
#include "game/battle/units/captain/CaptainAnimationController.h"
#include "game/battle/units/captain/CaptainMover.h"
#include "game/battle/units/captain/CaptainSpellHandler.h"
#include "game/battle/units/captain/states/CaptainState_Idle.h"
#include "game/battle/units/captain/states/CaptainState_Moving.h"
#include "game/battle/units/captain/states/CaptainState_Spawn.h"
#include "game/battle/units/common/AttackRangeIndicator.h"
#include "game/battle/units/common/UnitInfo.h"

#include <cmath>

namespace Morvane::Template {

REGISTER_COMPONENT(CaptainController);

// Looks again on every call until a handler is found, so one added to the node after creation is
// still picked up.
Engine::Ref<CaptainSpellHandler> CaptainController::SpellHandler() const
{
    if (!_spellHandler)
        _spellHandler = GetComponent<CaptainSpellHandler>();
    return _spellHandler;
}

void CaptainController::OnCreate()
{
    Engine::Node& node = GetNode();
    if (!_mover)
        _mover = GetComponent<CaptainMover>();
    _attackRangeIndicator = node.GetComponentInChildren<AttackRangeIndicator>(true);
    if (!_animationController)
        _animationController = node.GetComponentInChildren<CaptainAnimationController>(true);
    _unitInfo = Engine::New<UnitInfo>();
    _moveAnimator.emplace(NodeRef(), _moveSpeed);
    _fsm = std::make_unique<StateMachine<CaptainController>>(*this);
    _fsm->AddSharedState<CaptainState_Spawn>();
    _fsm->AddSharedState<CaptainState_Idle>();
    _fsm->AddSharedState<CaptainState_Moving>();
}

void CaptainController::OnUpdate()
{
    if (_fsm)
        _fsm->Update();
}

// The cell is released only if this captain is still its occupant, so a unit that has since taken
// the cell is not evicted.
void CaptainController::OnDestroy()
{
    if (_currentCell)
        _currentCell->RemoveIfOccupiedBy(Engine::RefCast<ICellPlaceable>(static_cast<Engine::Object*>(this)));
    ViewPositionHelper::OnInitialized.Unsubscribe(this, &CaptainController::RefreshFirePointTeam);
}

void CaptainController::Setup(
    const CommanderDefData& data, const std::string& poolKey, const Engine::Ref<StatCalculator>& statCalculator)
{
    _commanderData = data;
    _statCalculator = statCalculator;
    // The stats are filled in before the buff handler receives the same UnitInfo. Attack and
    // cooldown stay 0 here; range, critical values and slope rate come from the commander's data.
    _unitInfo->Initialize(UnitStat { .Attack = 0,
        .AttackRange = data.AttackRange,
        .CoolDown = 0,
        .CriticalChance = data.CriticalChance,
        .CriticalDamage = data.CriticalDmg,
        .SlopRate = data.SlopRate });
    if (const auto buffs = GetComponent<UnitBuffHandler>())
        buffs->Initialize(GetUnitInfo());
    _key = poolKey;
    // Comes last so that the spawn state finds the key, stats and calculator of this setup rather
    // than those of an earlier use.
    _fsm->ChangeState<CaptainState_Spawn>();
}

void CaptainController::SetPosition(const glm::vec3& position)
{
    GetNode().SetPosition(position);
}

Engine::Ref<UnitInfo> CaptainController::GetUnitInfo() const
{
    return Engine::Ref<UnitInfo>(_unitInfo);
}

Engine::Ref<Engine::Node> CaptainController::GetFacingTarget() const
{
    return _animationController ? _animationController->FacingTarget() : Engine::Ref<Engine::Node>();
}

// Without an animation controller the caller gets a fallback event that nothing here raises. The
// choice is made at call time, so a subscription to the fallback does not move to a controller
// assigned later.
Engine::Event<>& CaptainController::OnFacingChanged()
{
    return _animationController ? _animationController->OnFacingChanged : _noFacingChanged;
}

int32_t CaptainController::OwnerPlayerIndex() const
{
    return _mover ? _mover->PlayerIndex() : -1;
}

bool CaptainController::IsMoving() const
{
    return _fsm && _fsm->IsInState<CaptainState_Moving>();
}

void CaptainController::LinkQuantumEntity(Lockstep::EntityHandle entity, int32_t playerIndex)
{
    _entityRef = entity;
    // The mover has to know its player before the fire point is refreshed, because
    // OwnerPlayerIndex reads the index from it.
    if (_mover)
        _mover->LinkEntity(entity, playerIndex);
    RefreshFirePointTeam();
    // Dropping the subscription first keeps it single when the captain is linked again. It covers
    // view positions that become ready later, while the direct call above covers those already set
    // up.
    ViewPositionHelper::OnInitialized.Unsubscribe(this, &CaptainController::RefreshFirePointTeam);
    ViewPositionHelper::OnInitialized.Subscribe(this, &CaptainController::RefreshFirePointTeam);
}

void CaptainController::RefreshFirePointTeam()
{
    // A fire point that is the captain's own node is left alone, since changing its local position
    // would shift the whole captain.
    if (!_firePoint || _firePoint == NodeRef() || !ViewPositionHelper::IsInitialized())
        return;
    glm::vec3 local = _firePoint->LocalPosition();
    // Taking the absolute value first makes repeated calls harmless: with a direction of -1, a
    // height of 0.5 becomes -0.5 and stays -0.5 on the next call instead of flipping back.
    local.y = std::abs(local.y) * FirePointHelper::GetTeamDirectionY(OwnerPlayerIndex());
    _firePoint->SetLocalPosition(local);
}

// Claims the cell without moving the node. A null cell or one held by another unit is refused
// before anything changes; the captain's own cell is accepted.
bool CaptainController::TakeCell(const Engine::Ref<MapCell>& cell)
{
    if (!cell)
        return false;
    const Engine::Ref<ICellPlaceable> self = Engine::RefCast<ICellPlaceable>(static_cast<Engine::Object*>(this));
    const Engine::Ref<ICellPlaceable> occupant = cell->Occupant();
    if (occupant && occupant != self)
        return false;
    // The old cell is emptied before the new one is filled. When both are the same cell, the
    // reverse order would leave it without its occupant.
    if (_currentCell)
        _currentCell->Remove();
    cell->Place(self);
    _currentCell = cell;
    return true;
}

bool CaptainController::PlaceOnCell(const Engine::Ref<MapCell>& cell)
{
    if (!TakeCell(cell))
        return false;
    SetPosition(cell->ViewPosition());
    return true;
}

// Occupancy changes at once while the node is still walking, so the target cell is already
// reserved during the move.
bool CaptainController::MoveToCell(const Engine::Ref<MapCell>& cell)
{
    if (!TakeCell(cell))
        return false;
    const glm::vec3 target = cell->ViewPosition();
    // Compares the current x with the target's, so it must run before the walk changes the
    // position. A result of 0 keeps the present facing.
    const int32_t facing = FacingHelper::ComputeDirectionX(GetNode().Position().x, target.x);
    if (facing != 0 && _animationController)
        _animationController->SetFacing(facing);
    _moveAnimator->StartMove(target, [self = Engine::Ref<CaptainController>(this)] {
        if (self)
            self->HandleMoveCompleted();
    });
    _fsm->ChangeState<CaptainState_Moving>();
    return true;
}

void CaptainController::HandleMoveCompleted()
{
    _fsm->ChangeState<CaptainState_Idle>();
}

void CaptainController::OnDragBegin()
{
    if (_mover)
        _mover->Pause();
}

void CaptainController::Select()
{
    if (MatchSessionType::IsPvpMatch() || !_attackRangeIndicator)
        return;
    // Without a calculator the range from the commander's data is shown unmodified.
    const float range = _statCalculator
        ? _statCalculator->GetInGameCommanderRange(_commanderData.AttackRange, OwnerPlayerIndex())
        : _commanderData.AttackRange;
    _attackRangeIndicator->Show(range);
}

void CaptainController::Deselect()
{
    if (_attackRangeIndicator)
        _attackRangeIndicator->Hide();
}

void CaptainController::PlayAttackAnimation(ESpellElement element, Lockstep::EntityHandle targetEntity)
{
    if (GameResultHandler::IsEnded() || IsMoving() || !_animationController)
        return;
    // An attack without a target entity still plays, in the current facing. Turning comes before
    // the clip starts.
    if (targetEntity) {
        const int32_t facing = FacingHelper::ComputeDeterministicX(_entityRef, targetEntity);
        if (facing != 0)
            _animationController->SetFacing(facing);
    }
    _animationController->PlayAttack(element);
}

void CaptainController::PlayDieAnimation()
{
    _moveAnimator->Stop();
    if (_animationController)
        _animationController->PlayDie();
}

void CaptainController::SnapToDeadPose()
{
    _moveAnimator->Stop();
    if (_animationController)
        _animationController->SnapToDieEnd();
}

glm::vec3 CaptainController::GetAnchorPosition() const
{
    return _anchor ? _anchor->Position() : GetNode().Position();
}

glm::vec3 CaptainController::GetFirePointWorldPosition() const
{
    return FirePointHelper::GetTeamAwareWorldPosition(NodeRef(), _firePoint, OwnerPlayerIndex());
}

} // namespace Morvane::Template

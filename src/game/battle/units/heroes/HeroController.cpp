/*
 * Runs the view side of one hero: its stats, the cell it stands on, walking, facing, selection,
 * and the start of its attacks. OnCreate builds the parts that Setup relies on; Setup resets the
 * hero for new data, and LinkQuantumEntity then ties it to a simulation entity and player.
 * PlaceOnCell and MoveToCell both claim their cell through TakeCell, so cell and hero agree on who
 * stands where. The idle and moving states decide whether ExecuteAttack may act, which offers the
 * attack to the skill handler before the basic attack handler.
 */
#include "game/battle/units/heroes/HeroController.h"

#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/flow/GameResultHandler.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/match/EMatchType.h"
#include "game/battle/rules/match/MatchSessionType.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/battle/rules/view/FacingHelper.h"
#include "game/battle/rules/view/FirePointHelper.h"
#include "game/battle/rules/view/ViewPositionHelper.h"
#include "game/battle/skills/HeroCooldownSyncer.h"
#include "game/battle/skills/HeroSkillHandler.h"
#include "game/battle/skills/buffs/UnitBuffHandler.h"
#include "game/battle/units/common/AttackRangeIndicator.h"
#include "game/battle/units/common/UnitInfo.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/battle/units/heroes/HeroAnimationController.h"
#include "game/battle/units/heroes/HeroAttackHandler.h"
#include "game/battle/units/heroes/states/HeroState_Idle.h"
#include "game/battle/units/heroes/states/HeroState_Moving.h"
#include "lockstep/Frame.h"
#include "simulation/state/PentagramShamanComponent.h"

#include <cmath>

namespace Morvane::Template {

REGISTER_COMPONENT(HeroController);

// Attack, range and cooldown come from the calculator when there is one, else from the hero's
// table data; the critical values and slop rate always come from the table.
UnitStat HeroController::BuildOutGameBaseStat(
    const HeroDefData& data, const Engine::Ref<StatCalculator>& statCalculator, int32_t ownerSlot)
{
    UnitStat stat;
    stat.Attack = statCalculator ? int32_t(statCalculator->GetOutGameHeroAttack(data.HeroIdx, ownerSlot)) : data.Attack;
    stat.AttackRange = statCalculator ? statCalculator->GetHeroAttackRange(data, ownerSlot) : data.AttackRange;
    stat.CoolDown = statCalculator ? statCalculator->GetOutGameHeroCoolDown(data.HeroIdx, ownerSlot) : data.Cooldown;
    stat.CriticalChance = data.CriticalChance;
    stat.CriticalDamage = data.CriticalDmg;
    stat.SlopRate = data.SlopRate;
    return stat;
}

void HeroController::OnCreate()
{
    Engine::Node& node = GetNode();
    // Kept so that Setup can undo any scaling left over from an earlier use of the node.
    _initialScale = node.LocalScale();
    _attackRangeIndicator = node.GetComponentInChildren<AttackRangeIndicator>(true);
    // An animation controller that is already assigned wins over the search among the children.
    if (!_animationController)
        _animationController = node.GetComponentInChildren<HeroAnimationController>(true);
    _unitInfo = Engine::New<UnitInfo>();
    _moveAnimator.emplace(NodeRef(), _moveSpeed);
    _visualToggle.emplace(NodeRef());
    _fsm.AddSharedState<HeroState_Idle>();
    _fsm.AddSharedState<HeroState_Moving>();
}

void HeroController::OnUpdate()
{
    _fsm.Update();
}

// Leaves the cell so that another hero can take it, and unsubscribes from the static event, which
// would otherwise still call into the destroyed hero.
void HeroController::OnDestroy()
{
    if (_currentCell)
        _currentCell->RemoveIfOccupiedBy(Self());
    _currentCell.Reset();
    CancelMovementLock();
    if (_cooldownSyncer)
        _cooldownSyncer->Dispose();
    ViewPositionHelper::OnInitialized.Unsubscribe(this, &HeroController::RefreshFirePointTeam);
    ViewPositionHelper::OnInitialized.Unsubscribe(this, &HeroController::RefreshCellPosition);
}

// Cells hold their occupants as ICellPlaceable, so the hero has to present itself in that form to
// be compared with them.
Engine::Ref<ICellPlaceable> HeroController::Self() const
{
    return Engine::RefCast<ICellPlaceable>(Engine::Ref<Engine::Object>(const_cast<HeroController*>(this)));
}

// Has to run after OnCreate, which makes the unit info used here. The owner is passed in because
// _playerIndex is set only by LinkQuantumEntity.
void HeroController::Setup(const HeroDefData& data, const Engine::Ref<StatCalculator>& statCalculator,
    const std::string& poolKey, int32_t ownerPlayerIndex)
{
    _currentCell.Reset();
    _isBenched = false;
    GetNode().SetLocalScale(_initialScale);
    _heroData = data;
    _entityRef = {};
    // The count also advances in LinkQuantumEntity, so a value read earlier no longer matches once
    // the hero is set up or linked again.
    ++_linkChanges;
    _attackRangeMultiplier = 1;
    _unitInfo->Initialize(BuildOutGameBaseStat(data, statCalculator, ownerPlayerIndex));
    // Without a calculator there are no slot sources to wait for, so the setup counts as complete.
    _isSetupWithSlotSources = !statCalculator || statCalculator->HasSlotSources(ownerPlayerIndex);
    const Engine::Ref<UnitBuffHandler> buffs = GetComponent<UnitBuffHandler>();
    // The buff handler receives the fresh unit info before the cooldown syncer is reset with that
    // handler.
    if (buffs)
        buffs->Initialize(Engine::Ref<UnitInfo>(_unitInfo));
    if (!_cooldownSyncer)
        _cooldownSyncer = Engine::New<HeroCooldownSyncer>(Engine::Ref<HeroController>(this));
    _cooldownSyncer->Reset(buffs, true);
    _key = poolKey;
    if (_animationController) {
        _animationController->Setup(data);
        // The rate is an addition to normal speed: 0.25 plays attacks at 1.25 times the speed, and
        // no calculator means 1.
        _animationController->SetAttackSpeedMultiplier(
            statCalculator ? 1 + statCalculator->GetHeroAttackSpeedRate(data, ownerPlayerIndex) : 1.0f);
    }
    _fsm.ChangeState<HeroState_Idle>();
}

void HeroController::SetPosition(const glm::vec3& position)
{
    GetNode().SetPosition(position);
}

float HeroController::BaseAttackRange() const
{
    return _unitInfo->BaseStat().AttackRange;
}

// The whole stat block is copied and written back with one field changed, so the other base stats
// survive. An equal range skips the write.
void HeroController::SetBaseAttackRange(float range)
{
    if (_unitInfo->BaseStat().AttackRange == range)
        return;
    UnitStat stat = _unitInfo->BaseStat();
    stat.AttackRange = range;
    _unitInfo->SetBaseStat(stat);
}

// Affects only the indicator: a base range of 3 with a multiplier of 1.5 shows 4.5, or 9 in a
// dungeon, while BaseAttackRange stays 3.
float HeroController::GetDisplayAttackRange() const
{
    const float dungeon = MatchSessionType::Current() == EMatchType::Dungeon ? 2.0f : 1.0f;
    return BaseAttackRange() * dungeon * _attackRangeMultiplier;
}

// Rebuilds the base stats for the linked player, so it depends on _playerIndex being set. Without
// a calculator the stats fall back to the table, and the slot source flag and animation speed stay
// as they were.
void HeroController::RefreshOutGameBaseStat(const Engine::Ref<StatCalculator>& statCalculator)
{
    UnitStat stat = BuildOutGameBaseStat(_heroData, statCalculator, _playerIndex);
    // The current range is carried over, because SetBaseAttackRange may have changed it since
    // Setup.
    stat.AttackRange = _unitInfo->BaseStat().AttackRange;
    _unitInfo->SetBaseStat(stat);
    if (!statCalculator)
        return;
    _isSetupWithSlotSources = statCalculator->HasSlotSources(_playerIndex);
    if (_animationController)
        _animationController->SetAttackSpeedMultiplier(
            1 + statCalculator->GetHeroAttackSpeedRate(_heroData, _playerIndex));
}

void HeroController::RefreshSkillGaugeRequirements()
{
    if (_skillHandler)
        _skillHandler->RefreshGaugeRequirements();
}

void HeroController::ResyncCooldownBuff()
{
    if (_cooldownSyncer)
        _cooldownSyncer->ResyncWithSimulation();
}

Engine::Ref<UnitInfo> HeroController::GetUnitInfo() const
{
    return Engine::Ref<UnitInfo>(_unitInfo);
}

Engine::Ref<Engine::Node> HeroController::GetFacingTarget() const
{
    return _animationController ? _animationController->FacingTarget() : Engine::Ref<Engine::Node>();
}

// The result is a reference, so a hero without an animation controller needs a real event to
// return; nothing here raises that one.
Engine::Event<>& HeroController::OnFacingChanged()
{
    return _animationController ? _animationController->OnFacingChanged : _noFacingChanged;
}

glm::vec3 HeroController::GetFirePointWorldPosition() const
{
    return FirePointHelper::GetTeamAwareWorldPosition(NodeRef(), _firePoint, _playerIndex);
}

// The player index is stored before the fire point is refreshed, since its side depends on that
// index.
void HeroController::LinkQuantumEntity(Lockstep::EntityHandle entity, int32_t playerIndex)
{
    _entityRef = entity;
    _playerIndex = playerIndex;
    ++_linkChanges;
    RefreshFirePointTeam();
    if (_cooldownSyncer)
        _cooldownSyncer->OnEntityLinked();
    // Unsubscribing first keeps a hero that is linked again from being called twice for each
    // initialization.
    ViewPositionHelper::OnInitialized.Unsubscribe(this, &HeroController::RefreshFirePointTeam);
    ViewPositionHelper::OnInitialized.Unsubscribe(this, &HeroController::RefreshCellPosition);
    ViewPositionHelper::OnInitialized.Subscribe(this, &HeroController::RefreshFirePointTeam);
    ViewPositionHelper::OnInitialized.Subscribe(this, &HeroController::RefreshCellPosition);
}

void HeroController::SetupAttackHandler(Engine::Owned<HeroAttackHandler> handler)
{
    _attackHandler = std::move(handler);
}

// Does nothing until the view is initialized, which is why LinkQuantumEntity also subscribes it to
// that event. A fire point that is the hero's own node is left alone, since shifting it would move
// the hero.
void HeroController::RefreshFirePointTeam()
{
    if (!_firePoint || _firePoint == NodeRef() || !ViewPositionHelper::IsInitialized())
        return;
    glm::vec3 local = _firePoint->LocalPosition();
    // Taking the absolute value first makes repeated calls harmless: with a direction of -1, both
    // 0.5 and -0.5 end at -0.5.
    local.y = std::abs(local.y) * FirePointHelper::GetTeamDirectionY(_playerIndex);
    _firePoint->SetLocalPosition(local);
}

// A walking hero is given a new destination instead of being snapped to it, so the walk ends at
// the cell's updated position.
void HeroController::RefreshCellPosition()
{
    if (!_currentCell)
        return;
    const glm::vec3 target = _currentCell->ViewPosition();
    if (IsMoving())
        _moveAnimator->Retarget(target);
    else
        SetPosition(target);
}

// A cell held by someone else is refused before anything changes, so the hero keeps its old cell.
// Taking its own cell again is allowed.
bool HeroController::TakeCell(const Engine::Ref<MapCell>& cell)
{
    if (!cell)
        return false;
    const Engine::Ref<ICellPlaceable> self = Self();
    const Engine::Ref<ICellPlaceable> occupant = cell->Occupant();
    if (occupant && occupant != self)
        return false;
    if (_currentCell && _currentCell != cell)
        _currentCell->RemoveIfOccupiedBy(self);
    cell->Place(self);
    _currentCell = cell;
    // Runs after the cell is recorded, so listeners to the bench event already see the new cell.
    RefreshBenchState(cell);
    return true;
}

// The event is raised only on a real change; moving from one bench cell to another stays silent.
void HeroController::RefreshBenchState(const Engine::Ref<MapCell>& cell)
{
    const bool benched = cell && cell->IsBench();
    if (benched == _isBenched)
        return;
    _isBenched = benched;
    OnBenchStateChanged.Raise(Engine::Ref<HeroController>(this), benched);
}

bool HeroController::PlaceOnCell(const Engine::Ref<MapCell>& cell)
{
    if (!TakeCell(cell))
        return false;
    SetPosition(cell->ViewPosition());
    return true;
}

// The target cell is claimed before the walk starts, so no other hero can take it meanwhile.
// Facing is worked out from the position before the move.
bool HeroController::MoveToCell(const Engine::Ref<MapCell>& cell)
{
    if (!TakeCell(cell))
        return false;
    const glm::vec3 target = cell->ViewPosition();
    const int32_t facing = FacingHelper::ComputeDirectionX(GetNode().Position().x, target.x);
    if (facing != 0)
        SetFacing(facing);
    if (_animationController)
        _animationController->NotifySkillCancelled();
    // Arrival returns the hero to idle; until then IsMoving holds and ExecuteAttack refuses to
    // act.
    _moveAnimator->StartMove(target, [self = Engine::Ref<HeroController>(this)] {
        if (self)
            self->_fsm.ChangeState<HeroState_Idle>();
    });
    _fsm.ChangeState<HeroState_Moving>();
    return true;
}

void HeroController::OnDragBegin()
{
    // The walk is cut short at its target; the hero stands there and may attack again.
    const bool wasMoving = IsMoving();
    // Only the walk ends here; the cell claimed by MoveToCell stays occupied by this hero.
    _moveAnimator->Stop();
    if (wasMoving)
        _fsm.ChangeState<HeroState_Idle>();
}

bool HeroController::IsMoving() const
{
    return _fsm.IsInState<HeroState_Moving>();
}

void HeroController::Select()
{
    if (_attackRangeIndicator)
        _attackRangeIndicator->Show(GetDisplayAttackRange());
    if (_skillHandler)
        _skillHandler->SetUIVisible(true);
    OnSelectionChanged.Raise(true);
}

void HeroController::Deselect()
{
    if (_attackRangeIndicator)
        _attackRangeIndicator->Hide();
    if (_skillHandler)
        _skillHandler->SetUIVisible(false);
    OnSelectionChanged.Raise(false);
}

// Unlike Select, this neither shows the skill UI nor raises the selection event.
void HeroController::SelectInfoOnly()
{
    if (_attackRangeIndicator)
        _attackRangeIndicator->Show(GetDisplayAttackRange());
}

// A result of 0 means that the facing should stay as it is. Targets with a
// PentagramShamanComponent are judged by their positions in the scene, all others by the
// simulation entities.
int32_t HeroController::ComputeFacing(const Engine::Ref<IEnemy>& target) const
{
    if (!target)
        return 0;
    const Lockstep::Frame* frame = QuantumViewFrame::Predicted();
    const Lockstep::EntityHandle targetEntity = target->EntityRef();
    if (frame && frame->Exists(targetEntity) && frame->TryGet<PentagramShamanComponent>(targetEntity)) {
        const Engine::Ref<Engine::Node> targetNode = target->GetTransform();
        if (!targetNode)
            return 0;
        return FacingHelper::ComputeDirectionX(GetNode().Position().x, targetNode->Position().x);
    }
    return FacingHelper::ComputeDeterministicX(_entityRef, targetEntity);
}

// Nothing happens once the game has ended, while the hero walks, is suppressed or benched, or
// while a skill animation plays.
void HeroController::ExecuteAttack(const Engine::Ref<IEnemy>& target, int32_t skillIndex)
{
    if (GameResultHandler::IsEnded() || IsMoving() || _isAttackSuppressed || _isBenched)
        return;
    if (_animationController && _animationController->IsSkillPlaying())
        return;
    const int32_t facing = ComputeFacing(target);
    if (facing != 0)
        SetFacing(facing);
    int32_t animationIndex = skillIndex;
    // 0 means that the skill handler left the attack alone, so the basic projectile is fired. Any
    // other value replaces that projectile, and a positive one also picks the animation: with
    // skill index 0, a 2 plays animation 2, while -1 still plays 0.
    const int32_t taken = _skillHandler ? _skillHandler->OnBasicAttack(target) : 0;
    if (taken != 0) {
        if (taken > 0)
            animationIndex = taken;
    } else if (_attackHandler) {
        _attackHandler->Execute(target);
    }
    if (_animationController)
        _animationController->Play(animationIndex);
}

// Indices below 1 are ignored. Unlike ExecuteAttack, this does not check for walking, the bench or
// a skill already playing.
void HeroController::PlaySkillAnimation(int32_t skillIndex)
{
    if (skillIndex >= 1 && !GameResultHandler::IsEnded() && _animationController)
        _animationController->Play(skillIndex);
}

int32_t HeroController::GetFacing() const
{
    return _animationController ? _animationController->GetFacing() : 0;
}

void HeroController::SetFacing(int32_t direction)
{
    if (direction != 0 && _animationController)
        _animationController->SetFacing(direction);
}

void HeroController::CancelMovementLock()
{
    if (!_movementLockCts)
        return;
    _movementLockCts->Cancel();
    _movementLockCts.reset();
}

void HeroController::SetMovementLocked(bool locked)
{
    CancelMovementLock();
    // The new generation keeps a timed lock that is still winding down from overwriting the flag
    // set here.
    ++_movementLockGeneration;
    _isMovementLocked = locked;
}

// A duration of zero or less leaves any current lock untouched. A new lock replaces the old one
// even if it is shorter: 1 second requested during a 3-second lock ends 1 second from now.
void HeroController::LockMovement(float seconds)
{
    if (seconds <= 0)
        return;
    CancelMovementLock();
    // Linked to the destroy token, so the wait also ends when the hero is destroyed.
    _movementLockCts = Engine::CancellationSource::Linked({ DestroyToken() });
    const int32_t generation = ++_movementLockGeneration;
    _isMovementLocked = true;
    RunMovementLock(int32_t(seconds * 1000), generation, _movementLockCts->Token()).Forget();
}

// Cancellation ends the wait just as the elapsed time does, and the generation then decides: a
// lock started as 4 does not clear the flag once a newer one has raised the count to 5.
Engine::Task<> HeroController::RunMovementLock(
    int32_t milliseconds, int32_t generation, Engine::CancellationToken token)
{
    const Engine::Ref<HeroController> self(this);
    try {
        co_await Engine::Delay(milliseconds / 1000.0, token);
    } catch (const Engine::OperationCanceled&) {
    }
    // A lock that was replaced leaves the flag to the one that replaced it.
    if (self && self->_movementLockGeneration == generation)
        self->_isMovementLocked = false;
}

bool HeroController::IsAnimationLocked() const
{
    return _animationController && _animationController->IsSkillPlaying();
}

bool HeroController::IsSkillResultPending() const
{
    return _skillHandler && _skillHandler->HasPendingResult();
}

// Resets skills, indicator and animation only; the cell, the entity link and the movement lock are
// not touched.
void HeroController::Clear()
{
    if (_skillHandler)
        _skillHandler->Clear();
    if (_attackRangeIndicator)
        _attackRangeIndicator->Hide();
    if (_animationController)
        _animationController->Clear();
    // Shows the visuals again, so that a hero cleared while hidden does not stay invisible.
    SetVisualHidden(false);
}

void HeroController::SetVisualHidden(bool hidden)
{
    // The toggle exists only after OnCreate; earlier calls have no effect.
    if (_visualToggle)
        _visualToggle->SetHidden(hidden);
}

} // namespace Morvane::Template

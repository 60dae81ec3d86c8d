/*
 * Takes a skill from cast to strike by way of the simulation. On a cast event the slot's authority
 * rolls cells and sends them as a command; on the targets event each listening client reads the
 * cells back from the verified frame and runs the countdown. The authority too starts its
 * countdown from that event and not from its own roll, so it works with the same cells as the
 * others. Derived classes supply the strike and may replace the forewarn hooks.
 */
#include "game/battle/units/enemies/skills/CellTargetEnemySkillBase.h"

#include "engine/base/Random.h"
#include "engine/base/Rounding.h"
#include "engine/base/Waits.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/map/IMapService.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "game/battle/units/captain/ICaptain.h"
#include "game/battle/units/enemies/skills/EnemySkillCellCodec.h"
#include "game/battle/units/heroes/HeroController.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/util/GameSpeedHelper.h"
#include "lockstep/Frame.h"
#include "lockstep/Runner.h"
#include "simulation/commands/EnemySkillTargetsCommand.h"
#include "simulation/events/SimulationEvents.h"
#include "simulation/state/EnemySkillComponent.h"

#include <algorithm>

namespace Morvane::Template {

// Looked up on first need and then kept. A failed lookup is tried again on the next call, so
// callers must handle an empty result.
Engine::Ref<IMapService> CellTargetEnemySkillBase::MapService()
{
    if (!_mapService)
        if (SceneServiceLocator* locator = SceneServiceLocator::Instance())
            _mapService = locator->Get<IMapService>();
    return _mapService;
}

Engine::Ref<HeroController> CellTargetEnemySkillBase::GetStationaryHero(const MapCell& cell)
{
    // The cast gives nothing for an empty cell or another kind of occupant, so both count as no
    // hero.
    const auto hero = Engine::RefCast<HeroController>(cell.Occupant());
    if (!hero || hero->IsMoving() || hero->IsMovementLocked() || hero->IsAnimationLocked())
        return {};
    return hero;
}

void CellTargetEnemySkillBase::OnActivate()
{
    // The pool is built on the first activation and reused by later ones.
    if (!_omens)
        _omens.emplace(_omenPrefab, GlobalServiceLocator::Instance().Get<IPoolService>());
    Lockstep::EventDispatcher& events = QuantumViewFrame::Events();
    Engine::Ref<CellTargetEnemySkillBase> self(this);
    Listen(events.Subscribe<EventEnemySkillCastEvent>([self](const EventEnemySkillCastEvent& e) {
        if (self)
            self->HandleCast(e);
    }));
    Listen(events.Subscribe<EventEnemySkillTargetsEvent>([self](const EventEnemySkillTargetsEvent& e) {
        if (self && self->IsMine(e.Entity))
            self->HandleTargets(e.PlayerIndex);
    }));
}

void CellTargetEnemySkillBase::HandleCast(const EventEnemySkillCastEvent& e)
{
    // Only one client picks the cells: the one that acts for the slot the enemy walks on.
    if (IsMine(e.Entity) && IsExecutionAuthority(e.PlayerIndex))
        SelectAndSendTargets(e.PlayerIndex);
}

void CellTargetEnemySkillBase::OnDeactivate()
{
    // The base has already cancelled the lifetime token by now. The omens are hidden here
    // directly, without relying on the cancelled forewarn to resume and do it.
    if (_forewarnCts)
        _forewarnCts->Cancel();
    _forewarnCts.reset();
    _candidateBuffer.clear();
    if (_omens)
        _omens->HideAll();
}

bool CellTargetEnemySkillBase::SelectAndSendTargets(int ownerSlot)
{
    if (!HasLocalPlayer())
        return false;
    const auto map = MapService();
    if (!map)
        return false;
    _candidateBuffer.clear();
    for (const auto& cell : map->GetCellsForArea(ownerSlot)) {
        if (!cell || cell->IsBench())
            continue;
        // Bench cells and a captain's cell are left out, while empty cells and those with other
        // occupants stay in the draw.
        if (Engine::RefCast<ICaptain>(cell->Occupant()))
            continue;
        _candidateBuffer.push_back(cell);
    }
    if (_candidateBuffer.empty())
        return false;
    // `Value[0]` is the number of cells, rounded half to even and capped at 8: 2.5 gives 2, 3.5
    // gives 4. A missing value reads as 0 and sends nothing.
    const int count = std::min(Engine::RoundHalfEvenToInt(GetSkillValue(0)), MaxTargets);
    if (count <= 0)
        return false;
    auto command = std::make_unique<EnemySkillTargetsCommand>();
    command->Target = _context.Entity;
    int picked = 0;
    while (picked < count && !_candidateBuffer.empty()) {
        const int index = Engine::Random::Shared().Range(0, static_cast<int32_t>(_candidateBuffer.size()));
        command->PackedCells[static_cast<size_t>(picked++)]
            = EnemySkillCellCodec::Encode(_candidateBuffer[static_cast<size_t>(index)]->GridPosition());
        // The last candidate takes the picked one's place, so no entry is drawn twice: picking
        // index 1 of A, B, C, D leaves A, D, C. With fewer candidates than `count` the loop ends
        // early and `CellCount` holds the smaller number.
        _candidateBuffer[static_cast<size_t>(index)] = _candidateBuffer.back();
        _candidateBuffer.pop_back();
    }
    command->CellCount = picked;
    UnitOpCommandSender::Send(std::move(command));
    return true;
}

void CellTargetEnemySkillBase::HandleTargets(int ownerSlot)
{
    const auto* skill = VerifiedSkillComponent();
    const auto map = MapService();
    if (!skill || !map)
        return;
    std::vector<Engine::Ref<MapCell>> cells;
    // The clamp keeps the loop inside the `TargetCells` array whatever count the component holds.
    const int count = std::clamp(skill->TargetCellCount, 0, static_cast<int32_t>(skill->TargetCells.size()));
    for (int i = 0; i < count; ++i)
        if (const auto cell
            = map->GetCellInArea(ownerSlot, EnemySkillCellCodec::Decode(skill->TargetCells[static_cast<size_t>(i)])))
            cells.push_back(cell);
    // Returning before the cancel below lets a running forewarn go on when no cell could be
    // resolved.
    if (cells.empty())
        return;
    if (_forewarnCts)
        _forewarnCts->Cancel();
    // Linked to the activation, so the countdown ends either when new targets replace it or when
    // the skill is deactivated; in both cases it strikes nothing.
    _forewarnCts
        = std::make_unique<Engine::CancellationSource>(Engine::CancellationSource::Linked({ LifetimeToken() }));
    RunForewarnAsync(std::move(cells), ownerSlot, _forewarnCts->Token()).Forget();
}

Engine::Task<> CellTargetEnemySkillBase::RunForewarnAsync(
    std::vector<Engine::Ref<MapCell>> cells, int ownerSlot, Engine::CancellationToken token)
{
    OnForewarnStarted(cells);
    // A missing or negative `Value[1]` becomes 0: the loop is skipped and the strike follows at
    // once.
    const float duration = std::max(GetSkillValue(1), 0.0f);
    float elapsed = 0;
    while (elapsed < duration) {
        if (token.IsCancellationRequested()) {
            OnForewarnEnded(cells);
            co_return;
        }
        // Time is added before the wait, so with 2 s and steps of 0.5 s the progress runs 0.25,
        // 0.5, 0.75, 1, and the strike comes a frame after 1.
        elapsed += GameSpeedHelper::DeltaTime();
        OnForewarnProgress(duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f);
        try {
            co_await Engine::NextFrame(token);
        } catch (const Engine::OperationCanceled&) {
            // Each way out calls `OnForewarnEnded`, so a derived class can undo there what it
            // began in `OnForewarnStarted`.
            OnForewarnEnded(cells);
            co_return;
        }
    }
    OnForewarnEnded(cells);
    // Authority is asked for again after the countdown, so the client that holds it now strikes,
    // even if another one rolled the cells.
    if (IsExecutionAuthority(ownerSlot))
        for (const auto& cell : cells)
            if (cell)
                ExecuteOnCell(cell, ownerSlot);
}

void CellTargetEnemySkillBase::OnForewarnStarted(const std::vector<Engine::Ref<MapCell>>& cells)
{
    if (!_omens)
        return;
    for (const auto& cell : cells)
        if (cell)
            _omens->Show(cell->ViewPosition());
}

void CellTargetEnemySkillBase::OnForewarnProgress(float progress)
{
    if (_omens)
        _omens->SetProgress(progress);
}

void CellTargetEnemySkillBase::OnForewarnEnded(const std::vector<Engine::Ref<MapCell>>&)
{
    if (_omens)
        _omens->HideAll();
}

} // namespace Morvane::Template

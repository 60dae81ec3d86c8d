/*
 * Queues what the presentation reports during a frame and sends it to the simulation in batches of
 * limited size. Unit operations and the five kinds of entries have separate lists, and each send
 * takes from their fronts, so order is kept within a list but not between lists. A send that finds
 * the session not running puts everything back and is tried again on the next step. Any other
 * result uses the items up. Trimming bounds the entries but never discards a unit operation.
 */
#include "game/battle/rules/session/FrameBatchService.h"

#include "engine/base/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/core/RLog.h"
#include "lockstep/Runner.h"

#include <fmt/format.h>
#include <stdexcept>
#include <string>

namespace Morvane::Template {
REGISTER_COMPONENT(FrameBatchService);

namespace {

/// Removes the first items of a list up to the budget, lowering it; nothing when the budget or list is empty.
template <typename T> std::vector<T> TakeFront(std::deque<T>& list, int32_t& budget)
{
    // The budget is passed by reference so that several lists can share it. With 128 left and 100
    // items, all 100 are taken and 28 remain for the next list; if that one holds 50, it gives 28
    // and keeps 22.
    std::vector<T> taken;
    if (budget <= 0 || list.empty())
        return taken;
    const size_t count = std::min(size_t(budget), list.size());
    taken.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        taken.push_back(std::move(list.front()));
        list.pop_front();
    }
    budget -= int32_t(count);
    return taken;
}

/// Puts taken items back at the front, in the order they had.
template <typename T> void RestoreFront(std::deque<T>& list, std::vector<T>& taken)
{
    // Walks backwards because each push lands in front of the last: for taken A, B the pushes are
    // B, then A, and the list again starts A, B.
    for (auto item = taken.rbegin(); item != taken.rend(); ++item)
        list.push_front(std::move(*item));
    taken.clear();
}

// Removes up to count of the oldest items and returns how many went, so the caller can carry the
// rest of its excess to the next list.
template <typename T> size_t DropFront(std::deque<T>& list, size_t count)
{
    const size_t dropped = std::min(count, list.size());
    list.erase(list.begin(), list.begin() + std::ptrdiff_t(dropped));
    return dropped;
}

} // namespace

void FrameBatchService::EnqueueDamage(Lockstep::EntityHandle target, Lockstep::Fixed damage, bool isCritical,
    Lockstep::Fixed hitX, Lockstep::Fixed hitY, int32_t attackerPlayerIndex, Lockstep::EntityHandle attackerEntity)
{
    if (target == Lockstep::EntityHandle {})
        return;
    _damages.push_back({ target, damage, isCritical, { hitX, hitY }, attackerPlayerIndex, attackerEntity });
}

void FrameBatchService::EnqueueDebuff(Lockstep::EntityHandle target, uint8_t debuffType, Lockstep::Fixed duration,
    Lockstep::Fixed value0, Lockstep::Fixed value1, int32_t stack, int32_t maxStack)
{
    // A default handle means no target, so the debuff is dropped silently, as with damage.
    if (target == Lockstep::EntityHandle {})
        return;
    _debuffs.push_back({ target, debuffType, duration, value0, value1, stack, maxStack });
}

void FrameBatchService::EnqueueSpawn(int32_t projectileId, int32_t skillIndex, Lockstep::FixedVector2 spawnPosition,
    Lockstep::FixedVector2 direction, Lockstep::Fixed speed)
{
    _spawns.push_back({ projectileId, skillIndex, spawnPosition, direction, speed });
}

void FrameBatchService::EnqueueRedirect(
    int32_t projectileId, Lockstep::FixedVector2 position, Lockstep::FixedVector2 direction)
{
    _redirects.push_back({ projectileId, position, direction });
}

void FrameBatchService::EnqueueDespawn(int32_t projectileId)
{
    _despawns.push_back({ projectileId });
}

void FrameBatchService::EnqueueUnitOp(std::unique_ptr<Lockstep::Command> command)
{
    // Checked on entry, so an unsupported type fails at the caller that queued it rather than
    // later during a send.
    if (FrameBatchCommand::GetUnitOpTag(command.get()) == 0)
        throw std::invalid_argument(
            fmt::format("UnitOp 미지원 커맨드 타입: {} - FrameBatchCommand 태그 매핑에 추가 필요",
                command ? command->Name() : "null"));
    _unitOps.push_back(std::move(command));
}

void FrameBatchService::ClearPending()
{
    _unitOps.clear();
    _damages.clear();
    _debuffs.clear();
    _spawns.clear();
    _redirects.clear();
    _despawns.clear();
}

void FrameBatchService::Clear()
{
    ClearPending();
    // With the send time back at zero, the next step need not wait out an interval begun before
    // the clear.
    _lastSendTime = 0;
    _pendingOverflowLogged = false;
}

void FrameBatchService::OnLateUpdate()
{
    SendStep(Engine::Time::UnscaledTime());
}

void FrameBatchService::SendStep(double now)
{
    // Returns without touching the send time, so the first item after a quiet spell of 0.05 s or
    // more leaves on the next step.
    if (_unitOps.empty() && PendingEntries() == 0)
        return;
    if (!LocalPlayerSlotResolver::IsResolved()) {
        TrimOverflow();
        return;
    }
    if (now - _lastSendTime < SendIntervalSeconds)
        return;
    // Kept so that a send that did not happen can give its interval back below.
    const double previousSendTime = _lastSendTime;
    _lastSendTime = now;

    Lockstep::Runner* game = QuantumViewFrame::RunningGame();
    if (!game) {
        // With no running game there is no simulation to receive the items, so they are dropped
        // rather than kept for a later one.
        ClearPending();
        return;
    }

    // Unit operations have their own budget, so a flood of hits can't crowd them out. The entry
    // kinds share one in the order below: 128 waiting damages fill the batch, and debuffs and
    // projectile reports stay for a later one.
    int32_t unitOpBudget = MaxUnitOpsPerCommand;
    int32_t entryBudget = MaxEntriesPerCommand;
    auto unitOps = TakeFront(_unitOps, unitOpBudget);
    auto damages = TakeFront(_damages, entryBudget);
    auto debuffs = TakeFront(_debuffs, entryBudget);
    auto spawns = TakeFront(_spawns, entryBudget);
    auto redirects = TakeFront(_redirects, entryBudget);
    auto despawns = TakeFront(_despawns, entryBudget);

    FrameBatchCommand batch;
    // Each count is read before its vector is moved from, as the move leaves the vector without
    // its items.
    batch.UnitOpCount = int32_t(unitOps.size());
    batch.UnitOps = std::move(unitOps);
    batch.DamageCount = int32_t(damages.size());
    batch.Damages = std::move(damages);
    batch.DebuffCount = int32_t(debuffs.size());
    batch.Debuffs = std::move(debuffs);
    batch.SpawnCount = int32_t(spawns.size());
    batch.Spawns = std::move(spawns);
    batch.RedirectCount = int32_t(redirects.size());
    batch.Redirects = std::move(redirects);
    batch.DespawnCount = int32_t(despawns.size());
    batch.Despawns = std::move(despawns);

    if (game->Send(LocalPlayerSlotResolver::UserSlot(), batch) != Lockstep::SendResult::NotRunning) {
        // Sent, or refused for good (too large, spectating): the taken items are gone either way. Entries reported
        // faster than the batches carry them wait no longer than the cap allows, as before the slot resolves: past it
        // the oldest go, so that hits land within a fraction of a second and the lists do not grow for the rest of the
        // match.
        TrimOverflow();
        return;
    }

    // The vectors were moved into the batch, so the items are recovered from there and go ahead of
    // those still waiting.
    RestoreFront(_unitOps, batch.UnitOps);
    RestoreFront(_damages, batch.Damages);
    RestoreFront(_debuffs, batch.Debuffs);
    RestoreFront(_spawns, batch.Spawns);
    RestoreFront(_redirects, batch.Redirects);
    RestoreFront(_despawns, batch.Despawns);
    // Without this the retry would wait a full interval although nothing was sent.
    _lastSendTime = previousSendTime;
    TrimOverflow();
}

void FrameBatchService::TrimOverflow()
{
    // Unit operations count towards the cap but only entries are dropped for it. With 10 unit
    // operations, 900 damages and 200 spawns the total is 1110, so the 86 oldest damages go and
    // the spawns stay.
    const size_t total = _unitOps.size() + PendingEntries();
    if (total <= size_t(MaxPendingEntries)) {
        _pendingOverflowLogged = false;
        return;
    }
    const bool firstOfEpisode = !_pendingOverflowLogged;
    _pendingOverflowLogged = true;
    size_t excess = total - size_t(MaxPendingEntries);
    excess -= DropFront(_damages, excess);
    excess -= DropFront(_debuffs, excess);
    excess -= DropFront(_spawns, excess);
    excess -= DropFront(_redirects, excess);
    excess -= DropFront(_despawns, excess);
    // Excess is left only when every entry list has been emptied and the unit operations alone
    // exceed the cap. The flag keeps a lasting overflow from logging on every trim, and falls once
    // a trim finds the total within the cap.
    if (firstOfEpisode && excess > 0)
        RLog::LogError(
            fmt::format("[FrameBatch] UnitOp 누적이 상한({})을 초과 - 폐기하지 않고 유지 (unitOps={}, total={})",
                MaxPendingEntries, _unitOps.size(), total),
            "Network");
}

} // namespace Morvane::Template

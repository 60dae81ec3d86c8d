#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "lockstep/EntityHandle.h"
#include "lockstep/Fixed.h"
#include "lockstep/FixedVector2.h"
#include "simulation/commands/FrameBatchCommand.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace Morvane::Template {

/// Collects the presentation's unit operations and its hit, debuff and projectile reports, and sends them as at
/// most one `FrameBatchCommand` in each 0.05 s of the match's ticks, late in the frame, from the local player's slot.
/// The batches keep to the ticks, not to the frames' clock: what was reported by a tick lands on the same later tick
/// however fast the frames come or however long one of them took. Nothing leaves before the local player is in the
/// simulation; until then items wait, the entries trimmed to 1024. Once it is, the entries left after each send are
/// trimmed to 1024 as well, the oldest first, so that what is reported faster than the batches carry it (2,560
/// entries a second) neither waits ever longer nor piles up.
class FrameBatchService final : public Engine::Component {
    FIELDS(FrameBatchService)

public:
    static constexpr double SendIntervalSeconds = 0.05;
    /// The 0.05 s periods in a second: 20 batches a second, two in every three ticks.
    static constexpr int64_t SendPeriodsPerSecond = 20;
    static_assert(SendIntervalSeconds * SendPeriodsPerSecond == 1.0);
    static constexpr int32_t MaxEntriesPerCommand = 128;
    static constexpr int32_t MaxUnitOpsPerCommand = 16;
    static constexpr int32_t MaxPendingEntries = 1024;

    /// Raw fixed-point hit position; a null target is ignored.
    void EnqueueDamage(Lockstep::EntityHandle target, Lockstep::Fixed damage, bool isCritical, Lockstep::Fixed hitX,
        Lockstep::Fixed hitY, int32_t attackerPlayerIndex, Lockstep::EntityHandle attackerEntity);
    void EnqueueDebuff(Lockstep::EntityHandle target, uint8_t debuffType, Lockstep::Fixed duration,
        Lockstep::Fixed value0, Lockstep::Fixed value1, int32_t stack, int32_t maxStack);
    void EnqueueSpawn(int32_t projectileId, int32_t skillIndex, Lockstep::FixedVector2 spawnPosition,
        Lockstep::FixedVector2 direction, Lockstep::Fixed speed);
    void EnqueueRedirect(int32_t projectileId, Lockstep::FixedVector2 position, Lockstep::FixedVector2 direction);
    void EnqueueDespawn(int32_t projectileId);
    /// Only command types with a unit-op tag; others throw `std::invalid_argument`.
    void EnqueueUnitOp(std::unique_ptr<Lockstep::Command> command);

    void ClearPending();
    void Clear();

    /// One send step, as run late in every frame: a batch leaves once the running match's latest tick has entered
    /// another 0.05 s period than the tick of the last batch.
    void SendStep();
    /// The 0.05 s period of the match's time that a tick begins in.
    static int64_t SendPeriodOf(int32_t tick);

    size_t PendingUnitOps() const { return _unitOps.size(); }
    size_t PendingEntries() const
    {
        return _damages.size() + _debuffs.size() + _spawns.size() + _redirects.size() + _despawns.size();
    }

protected:
    void OnLateUpdate() override;

private:
    void TrimOverflow();

    std::deque<std::unique_ptr<Lockstep::Command>> _unitOps;
    std::deque<FrameBatchCommand::DamageEntry> _damages;
    std::deque<FrameBatchCommand::DebuffEntry> _debuffs;
    std::deque<ProjectileSpawnEntry> _spawns;
    std::deque<ProjectileRedirectEntry> _redirects;
    std::deque<ProjectileDespawnEntry> _despawns;
    /// The period of the tick that the last batch left at; nothing before the first.
    std::optional<int64_t> _lastSendPeriod;
    bool _pendingOverflowLogged = false;
};

} // namespace Morvane::Template

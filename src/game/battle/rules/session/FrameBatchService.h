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
#include <vector>

namespace Morvane::Template {

/// Collects the presentation's unit operations and its hit, debuff and projectile reports, and sends them as at
/// most one `FrameBatchCommand` every 0.05 s of real time, late in the frame, from the local player's slot. Nothing
/// leaves before the local player is in the simulation; until then items wait, the entries trimmed to 1024. Once it is,
/// the entries left after each send are trimmed to 1024 as well, the oldest first, so that what is reported faster than
/// the batches carry it (2,560 entries a second) neither waits ever longer nor piles up.
class FrameBatchService final : public Engine::Component {
    FIELDS(FrameBatchService)

public:
    static constexpr double SendIntervalSeconds = 0.05;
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

    /// One send step, as run late in every frame; `now` is unscaled real time in seconds.
    void SendStep(double now);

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
    double _lastSendTime = 0;
    bool _pendingOverflowLogged = false;
};

} // namespace Morvane::Template

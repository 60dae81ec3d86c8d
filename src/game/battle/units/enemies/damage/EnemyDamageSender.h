#pragma once

#include "engine/base/Ref.h"
#include "lockstep/EntityHandle.h"

#include <cstdint>

namespace Lockstep {
class Runner;
}

namespace Morvane::Template {

class EnemyDamageBatchService;
class HpRatioFloatingTracker;
struct DamageInfo;

/// Whom a hit's damage names as its attacker: the owner's slot (`OwnerSlotOf`) and, when the owner is a hero, its
/// entity, which the simulation credits with the kill.
struct DamageAttacker {
    int32_t Slot = -1;
    Lockstep::EntityHandle Entity {};

    bool operator==(const DamageAttacker&) const = default;
};

/// The attacker of a hit, as its owner stands now.
DamageAttacker AttackerOf(const DamageInfo& info);

/// Sends one priced hit to the simulation: into the scene's frame batch, or as a command of its own when the scene
/// has no batch service.
class EnemyDamageSender final {
public:
    explicit EnemyDamageSender(HpRatioFloatingTracker& hpRatioTracker)
        : _hpRatioTracker(hpRatioTracker)
    {
    }

    void Send(Lockstep::Runner& game, Lockstep::EntityHandle entity, const DamageInfo& info, int64_t finalDamage,
        bool isCritical, int32_t attackerSlot);
    /// The same for an attacker the caller has already looked up.
    void Send(Lockstep::Runner& game, Lockstep::EntityHandle entity, const DamageInfo& info, int64_t finalDamage,
        bool isCritical, const DamageAttacker& attacker);

private:
    HpRatioFloatingTracker& _hpRatioTracker;
    Engine::Ref<EnemyDamageBatchService> _batchService;
};

} // namespace Morvane::Template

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

private:
    HpRatioFloatingTracker& _hpRatioTracker;
    Engine::Ref<EnemyDamageBatchService> _batchService;
};

} // namespace Morvane::Template

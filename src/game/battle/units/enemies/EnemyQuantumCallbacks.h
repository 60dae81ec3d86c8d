#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/battle/units/enemies/RemoteDebuffOwner.h"
#include "lockstep/EventDispatcher.h"

#include <array>
#include <cstdint>
#include <vector>

struct EventDebuffAppliedEvent;

namespace Morvane::Template {

class DpmEventChannel;
class EnemyEventChannel;
class IBountyService;
class IEnemyService;
class IUnit;

/// Turns the simulation's enemy and life events into calls on the enemy service and the enemy channels, and mirrors
/// debuffs that other players laid onto this client's enemy views.
class EnemyQuantumCallbacks final : public Engine::Component {
public:
    FIELDS(EnemyQuantumCallbacks)

    static constexpr int32_t RemoteOwnerCount = 5;

    /// The stand-in owner of another player's debuffs; empty outside 0 to 4.
    Engine::Ref<IUnit> GetRemoteDebuffOwner(int32_t playerIndex);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<IEnemyService> EnemyService();
    /// The scene's bounty service, looked up at each use; none in scenes without bounties.
    static Engine::Ref<IBountyService> BountyService();
    void HandleDebuffApplied(const EventDebuffAppliedEvent& event);

    Engine::Ref<EnemyEventChannel> _enemyEventChannel;
    Engine::Ref<DpmEventChannel> _dpmEventChannel;
    Engine::Ref<IEnemyService> _enemyService;
    std::array<Engine::Owned<RemoteDebuffOwner>, RemoteOwnerCount> _remoteOwners;
    std::vector<Lockstep::Subscription> _subscriptions;
};

} // namespace Morvane::Template

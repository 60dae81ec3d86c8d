#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/battle/rules/economy/EResourceKind.h"
#include "game/battle/rules/economy/LocalLockedSpellSync.h"
#include "lockstep/EventDispatcher.h"

#include <cstdint>
#include <map>
#include <vector>

struct EventHeroSummonedEvent;
struct EventSlotControlModeChanged;

namespace Morvane::Template {

class PlayerEventChannel;
class UserInGameModel;

/// Keeps the local player's spells in the in-battle model equal to the simulation's where they can drift: after a
/// bot played the local slot, after a bot summon for it, and on request once no spend is pending. Reconciles at most
/// once per simulation frame.
class LocalSpellInventorySync final : public Engine::Object {
public:
    static constexpr uint8_t CONTROL_MODE_HUMAN = 0;

    void Initialize(Engine::Ref<UserInGameModel> userInGameModel, Engine::Ref<PlayerEventChannel> playerEventChannel);
    void Dispose();
    /// Reconciles now.
    void SyncFromSimulation();
    /// Reconciles now, or once no spend is pending.
    void RequestReconcile();

    void HandlePendingChanged(const EResourceKind& kind);

private:
    void HandleSlotControlModeChanged(const EventSlotControlModeChanged& e);
    void HandleHeroSummoned(const EventHeroSummonedEvent& e);
    bool IsOwnSlotHuman() const;

    Engine::Ref<UserInGameModel> _userInGameModel;
    Engine::Ref<PlayerEventChannel> _playerEventChannel;
    std::vector<Lockstep::Subscription> _subscriptions;
    int32_t _lastReconciledFrame = -1;
    bool _pendingTakeoverReconcile = false;
    bool _pendingSpendReconcile = false;
    std::map<int32_t, int32_t> _simCounts;
    std::vector<int32_t> _modelSpellIndices;
    LocalLockedSpellSync _lockedSpellSync;
};

} // namespace Morvane::Template

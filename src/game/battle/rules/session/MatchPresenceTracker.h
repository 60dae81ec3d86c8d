#pragma once

#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/battle/bots/config/BotProfileResolver.h"
#include "game/matchmaking/EMatchPhase.h"
#include "lockstep/EventDispatcher.h"
#include "relay/RelayClient.h"

#include <map>
#include <memory>
#include <optional>
#include <set>

namespace Morvane::Template {

class MapController;
class PvpBotOwnerStore;
class QuantumSessionService;

/// Hands a missing player's slot to a bot, on the room's master client: a player inactive in the relay room, or one
/// who joined the simulation and whose actor is gone from the room, first has the slot marked absent (bot control in
/// 30 s unless the player comes back), and after 30 s of absence, or at once when the player left for good, the slot
/// goes to bot control, the room closes to newcomers and a bot brain plays it here. It also keeps this client's bots
/// right when the master changes, when a slot returns to its human and when this client goes to the background.
class MatchPresenceTracker final : public Engine::Component, public Relay::RelayCallbacks {
    FIELDS(MatchPresenceTracker)

public:
    static constexpr float INACTIVE_POLL_INTERVAL = 1.0f; // real seconds
    /// How long a missing player's slot waits for him before a bot plays it; whole seconds.
    static constexpr float INACTIVE_TAKEOVER_GRACE_SECONDS = 30.0f;
    static constexpr float PVP_BOT_OWNER_WAIT_SECONDS = 10.0f;

    /// After the session started, in matches with a relay client. Without a resolver no bot can take over (logged
    /// when one would).
    void Initialize(Engine::Ref<QuantumSessionService> session, Engine::Ref<Relay::RelayClient> client,
        Engine::Ref<MapController> mapController, Engine::Ref<PvpBotOwnerStore> pvpBotOwnerStore,
        std::shared_ptr<const BotProfileResolver> profileResolver);

    /// The zero-based global slot of a room actor, -1 when it has none.
    int ResolveSlot(int32_t actorNumber) const;
    bool HasLocalBot(int slot) const;

    void OnPlayerLeftRoom(const Relay::PlayerInfo& player) override;
    void OnMasterClientSwitched(const Relay::PlayerInfo& newMaster) override;

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    bool IsIdle() const;
    bool IsMaster() const;
    void Poll(float step);
    void SweepDeparted(float step);
    void MarkAbsent(int slot);
    void DispatchBotTakeover(int slot);
    Engine::Task<> AttachBotAsync(int slot);
    void ReattachBotSlots();
    void RemoveLocalBot(int slot);
    /// Removes the bot of a slot its human has taken back. A speed the bot's membership raised and that still runs
    /// goes back to 1x with it: the boost was the bot's, not the returning player's.
    void HandBackToHuman(int slot);
    void HandleSlotControlModeChanged(int32_t slot, uint8_t mode);
    void HandleBackgroundEntered(const EMatchPhase& phase);
    void HandleForegroundResumed(const EMatchPhase& phase, const double& seconds);
    void HandleUserSlotResolvedForRejoin();
    void Unsubscribe();
    bool SendSwitchToBot(int slot, int32_t delaySeconds) const;

    std::shared_ptr<const BotProfileResolver> _profileResolver;
    Engine::Ref<QuantumSessionService> _session;
    Engine::Ref<PvpBotOwnerStore> _pvpBotOwnerStore;
    Engine::Ref<MapController> _mapController;
    Engine::Ref<Relay::RelayClient> _client;
    Lockstep::Subscription _slotModeSubscription;
    float _inactivePollElapsed = 0.0f;
    std::map<int32_t, float> _inactiveElapsedByActor;
    std::set<int> _departedSweepHandled;
    std::set<int> _botAttachInFlight;
    std::map<int, float> _departedElapsedBySlot;
    std::set<int> _absentMarkedSlots;
    bool _isSelfInBackground = false;
};

} // namespace Morvane::Template

#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/DateTime.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/battle/rules/session/SelfSlotReclaimGuardian.h"
#include "game/matchmaking/EMatchPhase.h"

#include <cstdint>

namespace Morvane::Template {

class NetworkLifecycleEventChannel;
class PlayerEventChannel;
class QuantumSessionService;

/// Turns the application's pause, focus and reachability changes into the match's reactions: while the app is away
/// during gameplay the own slot goes to a bot, on return it is asked back for the human, the disconnect is kept in
/// the network session for a later rejoin, and every change is told on the lifecycle channel. When the player leaves
/// an online battle, the own slot goes to a bot at once; so it does when a block's popup stops the game for good, and
/// the device then goes off the relay. While the match runs in the foreground, its network session is marked alive now
/// and then, so that a rejoin after a crash is measured from then.
class MatchLifecycleHandler final : public Engine::Component {
    FIELDS(MatchLifecycleHandler)

public:
    static constexpr float REACHABILITY_POLL_INTERVAL = 2.0f;
    static constexpr uint8_t BOT_TAKEOVER_DELAY_SECONDS = 30;
    static constexpr float FOCUS_LOST_GRACE_SECONDS = 30.0f;
    static constexpr double RECLAIM_WINDOW_SECONDS = 15.0;
    static constexpr double RECLAIM_INTERVAL_SECONDS = 0.5;
    static constexpr float ALIVE_MARK_INTERVAL = 30.0f; // seconds, unscaled, between marks of the match as running
    static constexpr double BLOCKED_SWITCH_WAIT_SECONDS = 5.0; // unscaled, for the match to take the own slot's bot

    bool IsInBackground() const noexcept { return _isInBackground; }
    bool IsFocusLostPending() const noexcept { return _focusLostPending; }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnPause(bool isPaused) override;
    void OnFocus(bool hasFocus) override;
    void OnDestroy() override;

private:
    void EnterBackground(uint8_t takeoverDelaySeconds);
    void ResumeFromBackground();
    void HandleForceKill();
    /// Hands the own slot to a bot at once in an online match's gameplay; false where there is none.
    bool LeaveForGood();
    void LeaveBlockedMatch();
    Engine::Task<> GoOffRelayOnceSwitchedAsync(int32_t globalSlot, Engine::CancellationToken token);
    void MarkSessionAlive(float delta);
    void StartReclaimLoop();
    void CancelReclaimLoop();
    Engine::Task<> ReclaimLoop(int32_t globalSlot, int32_t localSlot, Engine::CancellationToken token);
    Engine::Ref<QuantumSessionService> Session();

    Engine::Ref<NetworkLifecycleEventChannel> _channel;
    Engine::Ref<PlayerEventChannel> _playerChannel;
    Engine::Ref<QuantumSessionService> _session;
    Engine::DateTime _backgroundEnteredAtUtc;
    double _backgroundEnteredAtRealTime = 0; // the device's real clock, which also runs through a sleep
    bool _isInBackground = false;
    float _reachabilityPollElapsed = 0;
    bool _wasReachable = true;
    bool _focusLostPending = false;
    float _focusLostElapsed = 0;
    float _aliveMarkElapsed = 0;
    Engine::CancellationSource _reclaimCts;
    bool _reclaimRunning = false;
    bool _hasLeft = false; // the player left the battle: the slot stays with its bot
    SelfSlotReclaimGuardian _reclaimGuardian;
};

} // namespace Morvane::Template

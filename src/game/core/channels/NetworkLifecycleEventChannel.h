/*
 * Relays what happens to the match connection, from losing the foreground to the outcome of a
 * reconnect. Each method raises its own event and no other, and no connection state is kept. The
 * order of the steps is therefore up to the callers, and a listener that needs the current state
 * has to track it from the events.
 */
#pragma once

#include "engine/base/Ref.h"
#include "game/core/events/ChannelEvent.h"
#include "game/core/events/EventChannel_Base.h"
#include "game/matchmaking/EMatchPhase.h"
#include "relay/Protocol.h"

#include <cstdint>
#include <string>

namespace Morvane::Template {

/// The match connection's lifecycle: background and foreground, reachability, disconnects and reconnects.
class NetworkLifecycleEventChannel final : public EventChannel_Base {
public:
    ChannelEvent<EMatchPhase> OnBackgroundEntered;
    // The match phase, then the elapsed time in seconds.
    ChannelEvent<EMatchPhase, double> OnForegroundResumed;
    ChannelEvent<> OnInternetReachabilityLost;
    ChannelEvent<> OnInternetReachabilityRecovered;
    ChannelEvent<Relay::DisconnectCause> OnLocalDisconnected;
    ChannelEvent<> OnLocalReconnectAttempt;
    // Raising this does not raise `OnReconnectConfirmed`; success and confirmation are reported by
    // separate calls.
    ChannelEvent<> OnLocalReconnectSucceeded;
    // Carries the reason as text.
    ChannelEvent<std::string> OnLocalReconnectFailed;
    ChannelEvent<> OnReconnectConfirmed;
    ChannelEvent<> OnReturnToLobbyRequested;
    // Carries the frame dump as text, so a listener can record it without asking for more.
    ChannelEvent<std::string> OnDesyncDetected;

    void BackgroundEntered(EMatchPhase phase) const { OnBackgroundEntered.Raise(phase); }
    void ForegroundResumed(EMatchPhase phase, double elapsedSeconds) const
    {
        OnForegroundResumed.Raise(phase, elapsedSeconds);
    }
    void InternetReachabilityLost() const { OnInternetReachabilityLost.Raise(); }
    void InternetReachabilityRecovered() const { OnInternetReachabilityRecovered.Raise(); }
    void LocalDisconnected(Relay::DisconnectCause cause) const { OnLocalDisconnected.Raise(cause); }
    void LocalReconnectAttempt() const { OnLocalReconnectAttempt.Raise(); }
    void LocalReconnectSucceeded() const { OnLocalReconnectSucceeded.Raise(); }
    void LocalReconnectFailed(const std::string& reason) const { OnLocalReconnectFailed.Raise(reason); }
    void ReconnectConfirmed() const { OnReconnectConfirmed.Raise(); }
    void ReturnToLobbyRequested() const { OnReturnToLobbyRequested.Raise(); }
    void DesyncDetected(const std::string& frameDump) const { OnDesyncDetected.Raise(frameDump); }
};

} // namespace Morvane::Template

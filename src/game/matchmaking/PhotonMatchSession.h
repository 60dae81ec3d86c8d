#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "relay/RelayClient.h"

namespace Morvane::Template {

/// The relay connection held for the current online match, from matchmaking until the result is left, and whether
/// the match is being rejoined after an interruption. It keeps the client alive while the lobby that found the match
/// unloads and before the battle's runner takes it over.
class PhotonMatchSession final {
public:
    static const Engine::Ref<Relay::RelayClient>& Client() noexcept { return _client; }
    static bool IsRejoinSession() noexcept { return _isRejoinSession; }
    static bool IsActive() noexcept { return static_cast<bool>(_client); }

    static void SetClient(Engine::Ref<Relay::RelayClient> client)
    {
        _held = client ? Engine::Owned<Relay::RelayClient>(client.Get()) : Engine::Owned<Relay::RelayClient> {};
        _client = std::move(client);
    }
    static void SetRejoinSession(bool isRejoin) noexcept { _isRejoinSession = isRejoin; }
    /// Forgets the client (without disconnecting it) and the rejoin mark.
    static void Clear() noexcept
    {
        _client = {};
        _held = {};
        _isRejoinSession = false;
    }

private:
    static inline Engine::Ref<Relay::RelayClient> _client;
    static inline Engine::Owned<Relay::RelayClient> _held;
    static inline bool _isRejoinSession = false;
};

} // namespace Morvane::Template

#pragma once

#include "engine/base/Ref.h"
#include "relay/RelayClient.h"

namespace Morvane::Template {

/// The relay connection held for the current online match, from matchmaking until the result is left, and whether
/// the match is being rejoined after an interruption.
class PhotonMatchSession final {
public:
    static const Engine::Ref<Relay::RelayClient>& Client() noexcept { return _client; }
    static bool IsRejoinSession() noexcept { return _isRejoinSession; }

    static void SetClient(Engine::Ref<Relay::RelayClient> client) noexcept { _client = std::move(client); }
    static void SetRejoinSession(bool isRejoin) noexcept { _isRejoinSession = isRejoin; }
    /// Forgets the client (without disconnecting it) and the rejoin mark.
    static void Clear() noexcept
    {
        _client = {};
        _isRejoinSession = false;
    }

private:
    static inline Engine::Ref<Relay::RelayClient> _client;
    static inline bool _isRejoinSession = false;
};

} // namespace Morvane::Template

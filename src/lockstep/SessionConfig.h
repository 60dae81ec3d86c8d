#pragma once

#include <cstdint>

namespace Lockstep {

/// The per-match settings a game hands to a session. Every client holds the same copy; the simulation only reads it.
class SessionConfig {
public:
    virtual ~SessionConfig() = default;
    /// Seeds the match's random stream.
    virtual int32_t RandomSeed() const = 0;
};

/// One player's record, handed over when the player is added and readable by every client's simulation.
class PlayerData {
public:
    virtual ~PlayerData() = default;
};

} // namespace Lockstep

#pragma once

#include "lockstep/SessionConfig.h"

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace Lockstep {

/// The wire form of a game's session settings and player records, so that an online session can hand them to every
/// client. Decoding reads bytes from peers: it returns nothing for bytes that do not fit, and never throws.
class SessionCodec {
public:
    virtual ~SessionCodec() = default;
    virtual std::vector<std::byte> EncodeConfig(const SessionConfig& config) const = 0;
    virtual std::shared_ptr<const SessionConfig> DecodeConfig(std::span<const std::byte> bytes) const = 0;
    virtual std::vector<std::byte> EncodePlayer(const PlayerData& player) const = 0;
    virtual std::shared_ptr<const PlayerData> DecodePlayer(std::span<const std::byte> bytes) const = 0;
};

} // namespace Lockstep

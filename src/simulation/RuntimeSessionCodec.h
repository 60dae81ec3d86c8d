#pragma once

#include "lockstep/SessionCodec.h"

#include <cstddef>
#include <cstdint>

/// The wire form of `RuntimeConfig` and `RuntimePlayer`, with which the client that starts an online match hands its
/// settings and each player's record to every client. Every length and count read is checked against what is left of
/// the input and against a ceiling, so that a truncated, padded or oversized input decodes to nothing.
class RuntimeSessionCodec final : public Lockstep::SessionCodec {
public:
    /// The largest encoded config or player accepted.
    static constexpr size_t MaxBytes = 1 << 20;
    /// The largest element count of any list.
    static constexpr int32_t MaxCount = 4096;

    std::vector<std::byte> EncodeConfig(const Lockstep::SessionConfig& config) const override;
    std::shared_ptr<const Lockstep::SessionConfig> DecodeConfig(std::span<const std::byte> bytes) const override;
    std::vector<std::byte> EncodePlayer(const Lockstep::PlayerData& player) const override;
    std::shared_ptr<const Lockstep::PlayerData> DecodePlayer(std::span<const std::byte> bytes) const override;
};

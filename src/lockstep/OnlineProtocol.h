#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Lockstep {

/// The messages between an online runner and the relay room plugin that keeps the match's clock. The plugin numbers
/// the ticks, orders every command into one of them and hands the same list to every client; clients simulate what
/// it confirmed and predict past it.
namespace Online {

constexpr int32_t MaxPlayers = 6;
constexpr size_t MaxCommandBytes = 32 * 1024;
constexpr size_t MaxConfigBytes = 1024 * 1024;
constexpr size_t MaxPlayerBytes = 64 * 1024;
constexpr size_t MaxSnapshotBytes = 6 * 1024 * 1024;
/// Commands one player may have waiting for their ticks at the plugin.
constexpr size_t MaxQueuedCommands = 1024;

enum class MessageType : uint8_t {
    // client to plugin
    Start = 1,
    AddPlayer,
    Command,
    Checksum,
    Snapshot,
    // plugin to client
    Welcome = 16,
    Ticks,
    Confirm,
    ChecksumReport,
    SnapshotRequest,
    Refused,
};

enum class WelcomeMode : uint8_t {
    /// Simulate from tick 0, showing every event: a client that comes late to a new match.
    Replay = 0,
    /// Load a peer's snapshot; nothing before the present is shown.
    Snapshot = 1,
    /// Simulate from tick 0 without showing anything before the present: a rejoin with no peer to ask.
    SilentReplay = 2,
};

enum class EntryKind : uint8_t { Command = 0, AddPlayer = 1 };

/// One thing that happens at a tick: a player's command, or a player joining.
struct Entry {
    int32_t Tick = 0;
    uint8_t Player = 0;
    EntryKind Kind = EntryKind::Command;
    uint32_t Sequence = 0;
    int32_t Actor = 0;
    uint8_t LocalSlot = 0;
    std::vector<std::byte> Bytes;
};

/// A player of the match: who brought it and its record. It stays after its client left.
struct Seat {
    uint8_t Player = 0;
    int32_t Actor = 0;
    std::string ClientId;
    uint8_t LocalSlot = 0;
    int32_t AddedTick = -1;
    std::vector<std::byte> Data;
};

struct Message {
    MessageType Type = MessageType::Start;
    bool Rejoin = false;
    std::vector<std::byte> Config;
    uint8_t LocalSlot = 0;
    uint8_t Player = 0;
    uint32_t Sequence = 0;
    std::vector<std::byte> Bytes;
    int32_t Tick = 0;
    uint64_t Checksum = 0;
    uint32_t RequestId = 0;
    int32_t Actor = 0;
    WelcomeMode Mode = WelcomeMode::Replay;
    int32_t ServerTick = 0;
    std::vector<Seat> Seats;
    std::vector<Entry> Entries;
    std::string Reason;
};

std::vector<std::byte> Encode(const Message& message);
/// Nothing for bytes that are not one well-formed message within the bounds above.
std::optional<Message> Decode(std::span<const std::byte> bytes);
/// The bytes an entry takes in a Ticks message, for chunking long catch-ups.
size_t EncodedSize(const Entry& entry);

} // namespace Online
} // namespace Lockstep

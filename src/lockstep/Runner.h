#pragma once

#include "lockstep/Command.h"
#include "lockstep/EventDispatcher.h"
#include "lockstep/Frame.h"
#include "lockstep/GameDefinition.h"
#include "lockstep/SessionConfig.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Lockstep {

/// What Send answers. Only Sent means the command will reach the simulation.
enum class SendResult : int32_t {
    Sent = 0,
    Spectating = 1, // the local slot has no player
    TooLarge = 2, // the encoded command exceeds MaxCommandBytes, or a field cannot be written
    NotRunning = 3, // no session is running (yet, or any more); the caller may retry later
};

/// A running session as the presentation sees it, local or online: the verified and predicted frames, command
/// sending from local player slots, players joining, and the events of the simulation.
///
/// A device has local player slots (0 for its human, 1 for the local bot of a bot match); each is given a player
/// number (0..5) when its player is added. The simulation delivers at most one command per player and tick: further
/// commands wait, in order, for the following ticks and are never dropped or overwritten. Sending also works while
/// ticks stand still.
class Runner {
public:
    /// A full frame batch reaches about 15 KB.
    static constexpr size_t MaxCommandBytes = 32 * 1024;
    static constexpr int32_t MaxLocalSlots = Frame::MaxPlayers;

    explicit Runner(std::shared_ptr<EventDispatcher> dispatcher);
    virtual ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    virtual bool IsRunning() const = 0;
    virtual bool IsOnline() const = 0;
    /// The latest tick that every client agrees on; nothing before the session starts.
    virtual const Frame* Verified() const = 0;
    /// The latest tick simulated here, with this device's own unconfirmed commands; in a local session it is the
    /// verified frame.
    virtual const Frame* Predicted() const = 0;
    /// Advances the session by `seconds` of real time (or of whatever clock the caller drives it with).
    virtual void Service(double seconds) = 0;
    virtual void Shutdown() = 0;

    /// Queues a command from a local player slot.
    SendResult Send(int32_t localSlot, const Command& command);
    /// Adds a player for a local slot; the player joins the simulation at the next tick and OnLocalPlayerAdded then
    /// confirms it. False when the slot already has a player or all six player numbers are taken.
    virtual bool AddPlayer(int32_t localSlot, std::shared_ptr<const PlayerData> data) = 0;
    /// The player number of a local slot once its player is added.
    std::optional<int32_t> PlayerOf(int32_t localSlot) const;
    /// Local slots in order, with their player numbers; -1 for a slot without a player.
    const std::array<int32_t, MaxLocalSlots>& LocalPlayers() const { return _localPlayers; }

    EventDispatcher& Events() { return *_dispatcher; }
    const std::shared_ptr<EventDispatcher>& SharedEvents() const { return _dispatcher; }
    const CommandRegistry& Commands() const;

    /// (local slot, player number) once a local player is in the simulation.
    std::function<void(int32_t, int32_t)> OnLocalPlayerAdded;
    /// (tick, local checksum, remote checksum): verified frames of two clients disagree. There is no repair.
    std::function<void(int32_t, uint64_t, uint64_t)> OnChecksumError;
    /// Each tick, for each local slot with a player: the input of this tick is empty, everything travels as commands.
    std::function<void(int32_t)> OnPollInput;
    /// (player number, reason): a command that could not be decoded, dropped alike on every client.
    std::function<void(int32_t, const std::string&)> OnCommandDropped;

protected:
    /// The definition of the game being run; set by the concrete runner.
    virtual const GameDefinition& Game() const = 0;
    /// Called after a command was queued, so an online runner can send it on at once.
    virtual void OnCommandQueued(int32_t localSlot) { }
    /// Takes the oldest waiting command of a local slot; nothing when none waits.
    std::optional<std::vector<std::byte>> TakeQueued(int32_t localSlot);
    void ClearQueues();

    std::array<int32_t, MaxLocalSlots> _localPlayers;

private:
    std::shared_ptr<EventDispatcher> _dispatcher;
    std::array<std::deque<std::vector<std::byte>>, MaxLocalSlots> _queues;
    BitStream _encoder = BitStream::ForWriting();
};

} // namespace Lockstep

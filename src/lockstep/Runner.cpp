/*
 * Holds each local slot's outgoing commands as encoded bytes until the concrete runner wants them.
 * `Send` checks the session, the slot and the size, queues the bytes and calls `OnCommandQueued`;
 * the subclass drains them, oldest first, through `TakeQueued`.
 */
#include "lockstep/Runner.h"

namespace Lockstep {

Runner::Runner(std::shared_ptr<EventDispatcher> dispatcher)
    : _dispatcher(dispatcher ? std::move(dispatcher) : std::make_shared<EventDispatcher>())
{
    // Player number 0 is valid, so an empty slot must be negative; zeroes would make every slot
    // look occupied.
    _localPlayers.fill(-1);
}

Runner::~Runner() = default;

const CommandRegistry& Runner::Commands() const
{
    return Game().Commands();
}

SendResult Runner::Send(int32_t localSlot, const Command& command)
{
    if (!IsRunning())
        return SendResult::NotRunning;
    if (localSlot < 0 || localSlot >= MaxLocalSlots || _localPlayers[size_t(localSlot)] < 0)
        return SendResult::Spectating;
    _encoder.ClearForWriting();
    if (!Game().Commands().Encode(command, _encoder) || _encoder.Bytes().size() > MaxCommandBytes)
        return SendResult::TooLarge;
    // These bytes belong to the shared encoder, which the next `Send` clears, so the queue stores
    // its own copy.
    const auto bytes = _encoder.Bytes();
    _queues[size_t(localSlot)].emplace_back(bytes.begin(), bytes.end());
    OnCommandQueued(localSlot);
    return SendResult::Sent;
}

std::optional<int32_t> Runner::PlayerOf(int32_t localSlot) const
{
    if (localSlot < 0 || localSlot >= MaxLocalSlots || _localPlayers[size_t(localSlot)] < 0)
        return std::nullopt;
    return _localPlayers[size_t(localSlot)];
}

std::optional<std::vector<std::byte>> Runner::TakeQueued(int32_t localSlot)
{
    auto& queue = _queues[size_t(localSlot)];
    if (queue.empty())
        return std::nullopt;
    auto bytes = std::move(queue.front());
    queue.pop_front();
    return bytes;
}

void Runner::ClearQueues()
{
    for (auto& queue : _queues)
        queue.clear();
}

} // namespace Lockstep

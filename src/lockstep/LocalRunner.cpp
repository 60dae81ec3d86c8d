/*
 * Runs a match on one device by turning serviced time into whole ticks. Start builds the frame at
 * tick 0; Service then calls Tick, which gathers joins and commands through TakeInput, steps the
 * live frame in place and delivers its events. Joins wait in a bit mask between AddPlayer and the
 * next tick. With CheckDeterminism set, Tick also copies the frame before stepping, and Check
 * replays recent ticks from that history and repeats the newest one in a second simulator.
 */
#include "lockstep/LocalRunner.h"

namespace Lockstep {

LocalRunner::LocalRunner(std::shared_ptr<const GameDefinition> game, std::shared_ptr<const SessionConfig> config,
    LocalRunnerOptions options, std::shared_ptr<EventDispatcher> dispatcher)
    : Runner(std::move(dispatcher))
    , _options(options)
{
    if (!game || !config)
        throw std::invalid_argument("a local session needs a game and its settings");
    // This simulator takes copies of the pointers, so it has to be built before they are moved
    // into the main one.
    if (_options.CheckDeterminism)
        _freshSimulator = std::make_unique<Simulator>(game, config);
    _simulator = std::make_unique<Simulator>(std::move(game), std::move(config));
    // -1 stands for no slot, since 0 is a valid slot.
    _pendingAddSlots.fill(-1);
}

LocalRunner::~LocalRunner() = default;

void LocalRunner::Start()
{
    if (_running)
        return;
    _frame = std::make_unique<Frame>(_simulator->CreateFrame());
    _events.Clear();
    _simulator->Initialize(*_frame, &_events);
    // Set before delivery, so Verified() already returns the frame while the initialisation events
    // go out.
    _running = true;
    _delivery.DeliverVerified(_frame->Number(), _events, Events());
}

// The frame object stays, but Verified() hides it once _running is false. The history has to go,
// or Check would replay ticks of the old match after a new Start.
void LocalRunner::Shutdown()
{
    _running = false;
    _accumulated = 0;
    ClearQueues();
    _history.clear();
}

bool LocalRunner::AddPlayer(int32_t localSlot, std::shared_ptr<const PlayerData> data)
{
    if (localSlot < 0 || localSlot >= MaxLocalSlots || _localPlayers[size_t(localSlot)] >= 0)
        return false;
    // Takes the lowest player index that has neither a record nor a waiting join: with 0 and 1
    // taken, the new player becomes 2.
    int32_t player = 0;
    while (
        player < Frame::MaxPlayers && (_simulator->GetPlayerData(player) != nullptr || (_pendingAdds >> player) & 1u))
        ++player;
    if (player == Frame::MaxPlayers)
        return false;
    _simulator->SetPlayerData(player, data);
    // The second simulator needs the same record, or its repeated tick could differ from the live
    // one.
    if (_freshSimulator)
        _freshSimulator->SetPlayerData(player, data);
    _localPlayers[size_t(localSlot)] = player;
    _pendingAdds |= 1u << player;
    _pendingAddSlots[size_t(player)] = localSlot;
    return true;
}

void LocalRunner::Service(double seconds)
{
    // Written as a negation so that NaN is turned away as well.
    if (!_running || !(seconds > 0))
        return;
    constexpr double tickSeconds = 1.0 / Frame::TicksPerSecond;
    _accumulated += seconds;
    int32_t ticks = 0;
    // At 30 ticks per second, 0.05 seconds runs one tick and leaves about 0.017 for the next call.
    // _running is tested again because a callback inside Tick may shut the session down.
    while (_accumulated >= tickSeconds && _running) {
        _accumulated -= tickSeconds;
        Tick();
        if (++ticks >= _options.MaxTicksPerService) {
            // The rest of the backlog is dropped, not caught up later: with a limit of 300, a 60
            // second stall advances the game by 10 seconds.
            _accumulated = 0;
            break;
        }
    }
}

TickInput LocalRunner::TakeInput()
{
    TickInput input;
    input.AddedPlayers = _pendingAdds;
    for (int32_t slot = 0; slot < MaxLocalSlots; ++slot) {
        const int32_t player = _localPlayers[size_t(slot)];
        if (player < 0)
            continue;
        // Polled just before the queue is read, so a command queued by the callback still makes
        // this tick.
        if (OnPollInput)
            OnPollInput(slot);
        auto bytes = TakeQueued(slot);
        if (!bytes)
            continue;
        auto decoded = Game().Commands().Decode(*bytes);
        // A command that does not decode leaves the player's input empty; the tick still runs.
        if (!decoded.Value && OnCommandDropped)
            OnCommandDropped(player, decoded.Error);
        input.Commands[size_t(player)] = std::move(decoded.Value);
    }
    return input;
}

void LocalRunner::Tick()
{
    if (!_running)
        return;
    const uint32_t added = _pendingAdds;
    TickInput input = TakeInput();
    _pendingAdds = 0;

    std::optional<Frame> before;
    // Step changes the frame in place, so the state before the tick must be copied first.
    if (_options.CheckDeterminism)
        before.emplace(*_frame);

    _events.Clear();
    _simulator->Step(*_frame, input, &_events, false);

    if (_options.CheckDeterminism)
        Check(*before, input);

    // Joins are announced after the step, when the frame has already processed them.
    for (int32_t player = 0; player < Frame::MaxPlayers; ++player) {
        if (((added >> player) & 1u) == 0)
            continue;
        const int32_t slot = _pendingAddSlots[size_t(player)];
        _pendingAddSlots[size_t(player)] = -1;
        if (OnLocalPlayerAdded && slot >= 0)
            OnLocalPlayerAdded(slot, player);
    }
    _delivery.DeliverVerified(_frame->Number(), _events, Events());
}

void LocalRunner::Check(const Frame& before, const TickInput& input)
{
    const int32_t tick = _frame->Number();
    const uint64_t expected = _frame->Checksum();

    _history.push_back({ before, input });
    // The current tick is already in the list, and keeping at least one entry makes front() valid
    // below. With RollbackTicks 8, tick 20 replays ticks 13 to 20.
    while (int32_t(_history.size()) > std::max(_options.RollbackTicks, 1))
        _history.pop_front();

    // Roll back to the oldest kept tick and simulate forward again, as a prediction would be.
    if (!_scratch)
        _scratch = std::make_unique<Frame>(_history.front().Before);
    else
        *_scratch = _history.front().Before;
    EventSink discarded;
    for (const auto& entry : _history) {
        discarded.Clear();
        _simulator->Step(*_scratch, entry.Input, &discarded, true);
    }
    if (_scratch->Checksum() != expected) {
        const auto field = Frame::FirstDifference(*_frame, *_scratch);
        throw DesyncError(tick, field.value_or("the checksum only"), "re-simulation");
    }

    // Save the state before this tick, restore it in a fresh session, and simulate the tick there.
    const auto bytes = before.Save();
    Frame restored = _freshSimulator->CreateFrame();
    if (!restored.Restore(bytes))
        throw DesyncError(tick, "the snapshot", "restoring");
    if (restored.Checksum() != before.Checksum()) {
        const auto field = Frame::FirstDifference(before, restored);
        // The saved state belongs to the end of the previous tick, hence tick - 1.
        throw DesyncError(tick - 1, field.value_or("the checksum only"), "save and restore");
    }
    _freshSimulator->Step(restored, input, nullptr, false);
    if (restored.Checksum() != expected) {
        const auto field = Frame::FirstDifference(*_frame, restored);
        throw DesyncError(tick, field.value_or("the checksum only"), "a restored session");
    }
    ++_checkedTicks;
}

} // namespace Lockstep

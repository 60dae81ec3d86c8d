/*
 * Runs the game's systems over a frame that the caller owns, one tick per `Step`. Frames from
 * `CreateFrame` share one context with the schema, settings and player records, and need
 * `Initialize` before their first step.
 */
#include "lockstep/Simulator.h"

namespace Lockstep {

Simulator::Simulator(std::shared_ptr<const GameDefinition> game, std::shared_ptr<const SessionConfig> config)
    : _game(std::move(game))
    , _context(std::make_shared<FrameContext>())
{
    _context->Schema = &_game->Schema();
    _context->Config = std::move(config);
    // `config` has been moved from by now, so the systems are built from the context's copy.
    _systems = _game->CreateSystems(*_context->Config);
}

Simulator::~Simulator() = default;

void Simulator::SetPlayerData(int32_t player, std::shared_ptr<const PlayerData> data)
{
    if (player >= 0 && player < Frame::MaxPlayers)
        _context->Players[size_t(player)] = std::move(data);
}

const PlayerData* Simulator::GetPlayerData(int32_t player) const
{
    if (player < 0 || player >= Frame::MaxPlayers)
        return nullptr;
    return _context->Players[size_t(player)].get();
}

Frame Simulator::CreateFrame() const
{
    return Frame(_context);
}

void Simulator::Initialize(Frame& frame, EventSink* events) const
{
    frame.ResetState(_context->Config->RandomSeed());
    // `Step` and `Initialize` are const but the observer interface is not; the cast lets removals
    // during the tick reach `OnComponentRemoved`, which forwards them to every system.
    frame.SetRemovalObserver(const_cast<Simulator*>(this));
    frame.BeginTick({}, events, false);
    for (const auto& system : _systems)
        system->OnInit(frame);
    frame.EndTick();
}

void Simulator::Step(Frame& frame, const TickInput& input, EventSink* events, bool predicted) const
{
    frame.SetRemovalObserver(const_cast<Simulator*>(this));
    frame.BeginTick(input.Commands, events, predicted);
    frame.AdvanceNumber();
    for (int32_t player = 0; player < Frame::MaxPlayers; ++player) {
        // One bit per player: `AddedPlayers` 5 (binary 101) adds players 0 and 2. A player already
        // in the frame is skipped, so a repeated add does not run `OnPlayerAdded` again.
        if ((input.AddedPlayers & (1u << player)) == 0 || frame.IsPlayerAdded(player))
            continue;
        frame.MarkPlayerAdded(player);
        for (const auto& system : _systems)
            system->OnPlayerAdded(frame, player);
    }
    // Joins are handled first, so a new player already takes part in this tick's updates.
    for (const auto& system : _systems)
        system->Update(frame);
    frame.EndTick();
}

void Simulator::OnComponentRemoved(Frame& frame, EntityHandle entity, int32_t kind)
{
    for (const auto& system : _systems)
        system->OnComponentRemoved(frame, entity, kind);
}

} // namespace Lockstep

#pragma once

#include "lockstep/Frame.h"
#include "lockstep/GameDefinition.h"

#include <array>
#include <memory>
#include <vector>

namespace Lockstep {

/// Everything that decides one tick: at most one command per player and the players who join at it. Kept by the
/// runners for re-simulation.
struct TickInput {
    std::array<std::shared_ptr<const Command>, Frame::MaxPlayers> Commands {};
    uint32_t AddedPlayers = 0;
};

/// Runs a game's systems over frames. It is shared by the local and online runners, the determinism check and any
/// tool that replays a match: the same frame and input always give the same next frame.
class Simulator final : ComponentRemovalObserver {
public:
    Simulator(std::shared_ptr<const GameDefinition> game, std::shared_ptr<const SessionConfig> config);
    ~Simulator() override;

    const GameDefinition& Game() const { return *_game; }
    const std::vector<std::unique_ptr<System>>& Systems() const { return _systems; }

    /// Gives the player's record to every frame of this session; it becomes readable from the tick that adds the
    /// player.
    void SetPlayerData(int32_t player, std::shared_ptr<const PlayerData> data);
    const PlayerData* GetPlayerData(int32_t player) const;

    /// A frame of this session, not yet initialised.
    Frame CreateFrame() const;
    /// Zeroes the state, seeds the random stream and runs every system's initialisation (tick 0).
    void Initialize(Frame& frame, EventSink* events) const;
    /// Simulates the next tick on `frame`. Events go to `events` (none: they are dropped).
    void Step(Frame& frame, const TickInput& input, EventSink* events, bool predicted) const;

private:
    void OnComponentRemoved(Frame& frame, EntityHandle entity, int32_t kind) override;

    std::shared_ptr<const GameDefinition> _game;
    std::shared_ptr<FrameContext> _context;
    std::vector<std::unique_ptr<System>> _systems;
};

} // namespace Lockstep

#pragma once

#include "engine/base/Ref.h"
#include "lockstep/EntityHandle.h"
#include "lockstep/FixedVector2.h"

#include <optional>
#include <vector>

namespace Morvane::Template {

class BotContext;
class HeroController;
class MapCell;

/// Carries recorded board positions over to the bot's own area and moves its heroes there. A recorded cell is found
/// by its row and column: in co-op in the other area (where the recording player sat), in PvP in the first lane
/// that holds it; the bot then uses the cell at the same row and column of its own area.
class BotReplayMoveExecutor final {
public:
    static constexpr int MaxPlacementAttempts = 50;
    static constexpr int PvpLaneCount = 4;

    /// A recorded summon whose hero should end up on a recorded cell.
    struct PendingPlacement {
        int HeroIndex = 0;
        int GridX = 0;
        int GridY = 0;
        int Attempts = 0;
    };

    Engine::Ref<MapCell> MapToBotCell(BotContext& context, int gridX, int gridY);
    /// True when the entry is done (sent, or nothing can be done); false to retry.
    bool ExecuteHeroMove(BotContext& context, int destX, int destY, int originX, int originY);
    void EnqueueSummonPlacement(int heroIndex, int gridX, int gridY);
    /// Once per replay tick: moves summoned heroes onto their recorded cells, giving each up after 51 tries.
    void TickPendingPlacements(BotContext& context);
    size_t PendingCount() const { return _pendingPlacements.size(); }

    /// A cell's world position in fixed point, by the engine's direct conversion (truncated).
    static Lockstep::FixedVector2 PositionOf(const MapCell& cell);
    /// The entity of a hero or captain standing on the cell; none otherwise.
    static Lockstep::EntityHandle OccupantEntity(const MapCell& cell);
    static const HeroController* OccupantHero(const MapCell& cell);

private:
    void DumpAreas(BotContext& context);

    std::vector<PendingPlacement> _pendingPlacements;
    bool _areaDumpLogged = false;
};

} // namespace Morvane::Template

#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"

#include <cstdint>

namespace Morvane::Template {

class IMapService;
class MapCell;

/// Reads the co-op slots' unlock state from the simulation (the verified frame, else the predicted one) and
/// applies it to the map's cells. Cells are named by their place in their area's order. Applying only ever unlocks.
class MapCellUnlockSyncer final : public Engine::Object {
public:
    static constexpr int CELLS_PER_SLOT = 64;
    static constexpr int COOP_SLOT_COUNT = 2;

    /// Unlocks made so far by the area's player; 0 without a frame and for any area but 0 and 1.
    int GetRound(int area) const;
    /// The last request id the simulation processed for the area's player.
    uint8_t GetLastRequestId(int area) const;
    /// The cell's place in its area's order, -1 when it has none.
    int GetCellIndex(const Engine::Ref<MapCell>& cell, int area) const;
    /// As `GetCellIndex`, but also -1 (logged) for a place past the 64 the protocol names.
    int ResolveCellIndex(const Engine::Ref<MapCell>& cell, int area) const;
    Engine::Ref<MapCell> GetCellByIndex(int area, int index) const;

    void SendUnlockRequest(int cellIndex, int64_t magicStoneCost, int successPercent, uint8_t requestId) const;
    /// `playerIndex` is one-based: the answer's slot + 1.
    void ApplyUnlocked(int playerIndex, int cellIndex) const;
    void ApplyUnlockFailed(int playerIndex, int cellIndex) const;

    /// Unlocks every locked cell whose flag the simulation holds; false while there is no frame or map yet.
    bool TryRestoreFromSnapshot() const;
    bool TryRestoreNow();
    void ResyncFromSnapshot();
    /// Tries once per frame until the restore succeeds or `token` ends it.
    Engine::Task<> RestoreWhenReadyAsync(Engine::CancellationToken token);
    bool IsRestored() const noexcept { return _isRestored; }
    void MarkRestored() noexcept { _isRestored = true; }

private:
    static Engine::Ref<IMapService> MapService();

    bool _isRestored = false;
};

} // namespace Morvane::Template

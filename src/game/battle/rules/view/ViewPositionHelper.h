#pragma once

#include "engine/base/Event.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

namespace Morvane::Template {

/// The one mapping between simulation positions and view positions. In co-op each player sees his own board at the
/// bottom, so the second player's view is the first player's mirrored about a horizontal line (units about the
/// players' midpoint, cells about the cells' midpoint). In PvP each player sees his own lane in the first column, so
/// lane contents are shifted between lane columns and nothing is mirrored. Before initialisation, and after
/// `Reset`, every mapping is the identity. Process-wide, main thread only.
class ViewPositionHelper final {
public:
    /// Co-op set-up. A NaN `cellCenterY` makes cells mirror about the players' midpoint.
    static void Initialize(bool isLocalPlayer1, float player0Y, float player1Y, float cellCenterY);
    /// PvP set-up with the local simulation lane (0..3) and the X of each lane's centre, by simulation lane; fewer
    /// than four centres leave X unchanged.
    static void InitializePvp(int32_t myLane, std::optional<std::vector<float>> laneCentersX);
    /// Back to the identity mapping; drops every `OnInitialized` subscriber.
    static void Reset();

    static bool IsInitialized() noexcept { return _isInitialized; }
    static bool IsFlipped() noexcept { return _isFlipped; }
    static bool IsPvpMode() noexcept { return _isPvpMode; }
    static int32_t MyLane() noexcept { return _myLane; }

    /// Unit, enemy, projectile and path positions; each mapping is its own inverse in co-op.
    static glm::vec3 QuantumToView(float x, float y);
    static glm::vec3 ViewToQuantum(float x, float y);
    /// Board-cell positions; the second form shifts by the cell's known lane in PvP.
    static glm::vec3 CellToView(float x, float y);
    static glm::vec3 CellToView(int32_t lane, float x, float y);
    /// A touched view position back to cell coordinates in the simulation.
    static glm::vec3 ViewToCellQuantum(float x, float y);
    static glm::vec3 FlipDirection(glm::vec3 direction);

    static int32_t ViewSlotForLane(int32_t simLane);
    static int32_t LaneForViewSlot(int32_t viewSlot);
    static float LaneOffsetX(int32_t simLane);
    /// The lane whose centre is nearest; the lower index on equal distance; 0 with fewer than two centres.
    static int32_t NearestLane(float x);
    static float SimToViewX(float x);
    static float ViewToSimX(float x);

    /// Raised at the end of each initialisation.
    static inline Engine::Event<> OnInitialized;

private:
    static bool HasLaneCenters() noexcept;

    static inline bool _isFlipped = false;
    static inline float _centerY = 0;
    static inline float _cellCenterY = 0;
    static inline bool _isInitialized = false;
    static inline bool _isPvpMode = false;
    static inline int32_t _myLane = 0;
    static inline std::optional<std::vector<float>> _laneCentersX;
};

} // namespace Morvane::Template

#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "lockstep/FixedVector2.h"

#include <cstdint>
#include <vector>

namespace Engine {
class Node;
}

namespace Morvane::Template {

/// A co-op map's two enemy paths, one per board area, converted once to simulation fixed point so that the match
/// configuration and the view-side path queries use the same values. Player 0's enemies walk the area B path and
/// every other player's the area A path.
class EnemyPathData final : public Engine::Component {
    FIELDS(EnemyPathData, _areaAPath, _areaBPath)

public:
    /// The waypoints of a player's enemies: area B's for player 0, area A's for anyone else.
    const std::vector<Engine::Ref<Engine::Node>>& GetPath(int32_t playerIndex) const
    {
        return playerIndex == 0 ? _areaBPath : _areaAPath;
    }
    const std::vector<Lockstep::FixedVector2>& GetAreaAPathFP() const noexcept { return _cachedAreaAPath; }
    const std::vector<Lockstep::FixedVector2>& GetAreaBPathFP() const noexcept { return _cachedAreaBPath; }

protected:
    void OnCreate() override;

private:
    std::vector<Engine::Ref<Engine::Node>> _areaAPath;
    std::vector<Engine::Ref<Engine::Node>> _areaBPath;
    std::vector<Lockstep::FixedVector2> _cachedAreaAPath;
    std::vector<Lockstep::FixedVector2> _cachedAreaBPath;
};

} // namespace Morvane::Template

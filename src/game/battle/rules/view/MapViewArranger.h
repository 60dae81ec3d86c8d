#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/battle/rules/session/PlayerSlot.h"

namespace Engine {
class Node;
}

namespace Morvane::Template {

class QuantumSessionService;

/// Turns the board for the local player once the simulation confirms him: in co-op the second player of a match
/// with a human partner sees the view mirrored, so that each sees his own area at the bottom; in PvP each sees his
/// own lane in the first column. `_areaA` and `_areaB` mark the two players' areas; units mirror about their
/// midpoint.
class MapViewArranger final : public Engine::Component {
    FIELDS(MapViewArranger, _areaA, _areaB)

public:
    void HandleLocalPlayerAdded(int32_t localSlot, PlayerNumber player);
    /// Arranges the view for the confirmed one-based player.
    void Arrange(PlayerNumber player);
    bool IsArranged() const noexcept { return _initialized; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::Node> _areaA;
    Engine::Ref<Engine::Node> _areaB;
    Engine::Ref<QuantumSessionService> _session;
    bool _initialized = false;
};

} // namespace Morvane::Template

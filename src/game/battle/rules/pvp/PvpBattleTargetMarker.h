#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace Engine {
class Collider2D;
}

namespace Morvane::Template {

/// A tappable mark over a lane that a battle-point attack may strike; a press inside its collider, not over a
/// popup or a world-following control, reports its lane.
class PvpBattleTargetMarker final : public Engine::Component {
    FIELDS(PvpBattleTargetMarker)

public:
    Engine::Event<int> OnClicked;

    void Setup(int lane) { _lane = lane; }
    void ClearListeners() { OnClicked.Clear(); }
    int Lane() const noexcept { return _lane; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::Ref<Engine::Collider2D> _collider;
    int _lane = -1;
};

} // namespace Morvane::Template

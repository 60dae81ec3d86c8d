#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace Engine::UI {
class RectTransform;
}

namespace Morvane::Template {

/// Keeps a strip of the battle HUD that stands just above the board (the heroes nearest to being summoned, the
/// battle-wide buffs) in sight while a menu of the board is open: the menu container slides open over it, so the
/// strip rides on the container's top edge as far as the two would overlap, and comes down with it as it closes. A
/// strip placed beside the container, as a wide window places the heroes, stays where it is. Main thread only.
class UI_MenuBoardClearance final : public Engine::Component {
public:
    FIELDS(UI_MenuBoardClearance, _menuContainer)

    /// How far the strip stands lifted, in its parent's units.
    float Lift() const noexcept { return _lift; }

protected:
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    void SetLift(float lift);

    Engine::Ref<Engine::UI::RectTransform> _menuContainer;
    float _lift = 0;
};

} // namespace Morvane::Template

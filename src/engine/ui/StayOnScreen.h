#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace Engine::UI {

/// Moves its node's rectangle sideways, by its anchored position, as far as it must to stay within the canvas's
/// width, `_margin` units inside its edges. A panel that opens beside what it belongs to can so open the same way
/// wherever that stands: near an edge it slides back onto the screen. Vertical placement is left alone; a rectangle
/// wider than the room is kept at the left edge. Main thread only.
class StayOnScreen final : public Component {
public:
    FIELDS(StayOnScreen, _margin)

    /// How far, in parent units, the rectangle is moved from where its template put it.
    float Shift() const { return _shift; }

protected:
    void OnEnable() override;
    void OnLateUpdate() override;

private:
    void Follow();

    float _margin = 12; // canvas units
    float _shift = 0;
};

} // namespace Engine::UI

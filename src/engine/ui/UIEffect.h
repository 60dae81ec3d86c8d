#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Component.h"

namespace Engine::UI {

class Graphic;

/// A switchable look on the graphic of its node: an outline and a glow that, with `pulse` above 0, swells and fades
/// once every `pulse` seconds of unscaled time. Enabling it is the highlight, disabling it takes every trace away
/// (a button to claim, a card to pick). Unsafe: main thread only.
class UIEffect final : public Component {
public:
    FIELDS(UIEffect, _outlineWidth, _outlineColor, _glow, _pulse)

    void SetOutline(float width, const Color& color);
    /// The glow drawn now, after pulsing.
    float CurrentGlow() const { return _current; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    Graphic* Target() const;
    void Apply(float glow);

    float _outlineWidth = 0;
    Color _outlineColor = Color::White();
    float _glow = 1.5f; // as "_OverlayGlow": lightens by 0.15 × the value
    float _pulse = 0; // seconds a swell takes; 0 holds the glow steady
    float _time = 0;
    float _current = 0;
};

} // namespace Engine::UI

#pragma once

#include "engine/base/Color.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Trail.h"
#include "engine/scene/Component.h"

namespace Engine {

/// The trail its node leaves as it moves: the scene's face of Trail, recorded after the frame's moves (late
/// update) in scaled time. A pooled object calls Clear when it is reused, or it draws a streak from its old place.
/// Draws only while a Renderer exists at enable time. Main thread only.
class TrailRenderer final : public Component {
public:
    FIELDS(TrailRenderer, _time, _headWidth, _tailWidth, _headColor, _tailColor, _additive, _emitting, _layer, _order)

    TrailRenderer();

    Trail& GetTrail() { return _trail; }
    void Clear() { _trail.Clear(); }
    void SetEmitting(bool emitting);
    bool IsEmitting() const { return _emitting; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    float _time = 0.4f;
    float _headWidth = 24, _tailWidth = 0;
    Color _headColor, _tailColor = Color::White().WithAlpha(0);
    bool _additive = false;
    bool _emitting = true;
    int _layer = 0;
    int _order = 0;
    Trail _trail;
};

} // namespace Engine

#pragma once

#include "engine/base/Color.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Trail.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace Engine {

/// The trail its node leaves as it moves: the scene's face of Trail, recorded after the frame's moves (late
/// update) in scaled time. A pooled object calls Clear when it is reused, or it draws a streak from its old place.
/// Draws only while a Renderer exists at enable time. Main thread only.
///
/// Its late update only puts it on a list; once every late update has run, the trails on it read their nodes' places
/// in one walk that asks memory for them a few ahead, as a crowd of projectiles lies all over memory. A trail that is
/// cleared, changed or switched off before that takes its place first, so it keeps the order of a late update.
class TrailRenderer final : public Component {
public:
    FIELDS(TrailRenderer, _time, _headWidth, _tailWidth, _headColor, _tailColor, _additive, _emitting, _layer, _order)

    TrailRenderer();

    ~TrailRenderer() override;

    Trail& GetTrail()
    {
        CatchUp();
        return _trail;
    }
    void Clear()
    {
        CatchUp();
        _trail.Clear();
    }
    void SetEmitting(bool emitting);
    bool IsEmitting() const { return _emitting; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    /// Records the place of a late update that still waits for the walk.
    void CatchUp();
    /// The walk: every trail whose late update ran this frame records where its node is now.
    static void RecordAll();

    float _time = 0.4f;
    float _headWidth = 24, _tailWidth = 0;
    Color _headColor, _tailColor = Color::White().WithAlpha(0);
    bool _additive = false;
    bool _emitting = true;
    int _layer = 0;
    int _order = 0;
    Trail _trail;
    int32_t _waiting = -1; // its place on the list of late updates waiting for the walk
    // The node's parent when it was enabled, only ever to ask memory for it ahead of the walk's read, which makes the
    // node's world from the parent's.
    const Node* _parentHint = nullptr;
};

} // namespace Engine

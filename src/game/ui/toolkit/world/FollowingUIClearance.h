#pragma once

#include "engine/base/Ref.h"
#include "engine/render/Geometry.h"
#include "engine/scene/Component.h"
#include "game/ui/toolkit/ActiveObjectList.h"

#include <vector>

namespace Morvane::Template {

/// Marks a rectangle of the battle's HUD that stands over the world (the board at the bottom of the screen): a world
/// element set below its target that would reach under it stands above its target instead, so that a hero's button
/// by the HUD's edge stays whole and can be tapped. Main thread only.
class FollowingUIClearance final : public Engine::Component {
public:
    /// The marks now enabled, in the order they came.
    static const std::vector<Engine::Ref<FollowingUIClearance>>& Active() { return _active.Items(); }
    /// The marked rectangle in window pixels.
    Engine::Rect ScreenRect() const;
    /// Whether `element` (in window pixels) reaches under one of the enabled marks.
    static bool Covers(const Engine::Rect& element);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline ActiveObjectList<FollowingUIClearance> _active;
};

} // namespace Morvane::Template

#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <glm/vec2.hpp>
#include <optional>

namespace Engine::UI {

/// Places its node's rectangle one of two ways by the shape of the canvas: as its template sets it, or, once the
/// canvas is at least `wideFrom` times as wide as it is high, by the wide anchors, pivot, position and size. A strip
/// that must lie over the content of a narrow screen can so move to the room a wider one leaves beside it; a grid
/// on the node lays its cells out again in the new shape. Main thread only.
class AspectPlacement final : public Component {
public:
    FIELDS(AspectPlacement, _wideFrom, _wideAnchorMin, _wideAnchorMax, _widePivot, _widePosition, _wideSize)

    /// Whether the wide placement is in use, as of the last frame or enabling.
    bool IsWide() const { return _wide; }

protected:
    void OnEnable() override;
    void OnLateUpdate() override;

private:
    struct Placement {
        glm::vec2 anchorMin, anchorMax, pivot, position, size;
    };
    /// Takes the placement that the canvas's shape asks for, when it is not the one in use.
    void Follow();

    float _wideFrom = 0.7f;
    glm::vec2 _wideAnchorMin { 0.5f, 0.5f }, _wideAnchorMax { 0.5f, 0.5f }, _widePivot { 0.5f, 0.5f };
    glm::vec2 _widePosition { 0, 0 }, _wideSize { 100, 100 };
    /// The template's placement, taken when the wide one is first put in its place.
    std::optional<Placement> _authored;
    bool _wide = false;
};

} // namespace Engine::UI

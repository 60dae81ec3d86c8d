#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/GlmTypes.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <glm/vec2.hpp>

namespace Engine::UI {
class RawImage;
}

namespace Morvane::Template {

/// Scrolls a tiled background without end: the raw image shows its rectangle's worth of tiles of `_tileSize` units
/// and moves its texture by `_scrollSpeed` texture widths a second of unscaled time.
class UIRawImageScroll final : public Engine::Component {
public:
    FIELDS(UIRawImageScroll, _targetImage, _tileSize, _scrollSpeed)

    const glm::vec2& Tiling() const noexcept { return _tiling; }
    const glm::vec2& ScrollOffset() const noexcept { return _scrollOffset; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnRectSizeChanged() override;

private:
    void UpdateTiling();
    void Apply();

    Engine::Ref<Engine::UI::RawImage> _targetImage;
    float _tileSize = 370; // units of one tile on screen
    glm::vec2 _scrollSpeed { 0.1f, 0.1f }; // texture widths per second, unscaled
    glm::vec2 _tiling { 1, 1 };
    glm::vec2 _scrollOffset { 0, 0 }; // each in 0 to 1
};

} // namespace Morvane::Template

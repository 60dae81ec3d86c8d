#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Engine {
class SpriteRenderer;
}

namespace Morvane::Template {

/// Lets a clip drive a sprite renderer's frame through one number: `frameIndex` picks one of `frames`.
class SpriteFrameSwapper final : public Engine::Component {
public:
    FIELDS(SpriteFrameSwapper, frameIndex, frames, _renderer)

    float frameIndex = 0; // driven by a clip's "frameIndex" float
    std::vector<std::string> frames; // sprite keys

    /// Shows the frame of the index when it changed, when the renderer shows another one, or when forced.
    void ApplyFrame(bool force);
    int32_t CurrentIndex() const { return IndexFor(frameIndex, frames.size()); }
    /// clamp(floor(index), 0, count − 1); -1 without frames. Shared with the UI image's swapper.
    static int32_t IndexFor(float frameIndex, size_t count);

protected:
    void OnEnable() override;
    void OnLateUpdate() override;

private:
    Engine::Ref<Engine::SpriteRenderer> _renderer;
    int32_t _lastIndex = -1;
};

} // namespace Morvane::Template

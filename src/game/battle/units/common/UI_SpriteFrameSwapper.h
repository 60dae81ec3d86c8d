#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Engine::UI {
class Image;
}

namespace Morvane::Template {

/// Lets a clip drive a UI image's sprite through one number: `frameIndex` picks one of `frames`.
class UI_SpriteFrameSwapper final : public Engine::Component {
public:
    FIELDS(UI_SpriteFrameSwapper, frameIndex, frames, _image)

    float frameIndex = 0;
    std::vector<std::string> frames; // sprite keys

    void Apply(bool force);
    /// The index shown for `frameIndex`; -1 without frames.
    int32_t CurrentIndex() const;

protected:
    void OnEnable() override;
    void OnLateUpdate() override;

private:
    Engine::Ref<Engine::UI::Image> _image;
    int32_t _lastIndex = -1;
};

} // namespace Morvane::Template

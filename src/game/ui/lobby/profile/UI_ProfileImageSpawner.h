#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace Engine::UI {
class Image;
} // namespace Engine::UI

namespace Morvane::Template {

/// Shows a profile item's picture (an icon or a frame) by its profile index; 0 clears it.
class UI_ProfileImageSpawner final : public Engine::Component {
public:
    FIELDS(UI_ProfileImageSpawner, _image)

    void SetProfile(int index);
    int ShownIndex() const noexcept { return _shownIndex; }

private:
    Engine::Ref<Engine::UI::Image> _image;
    int _shownIndex = 0;
};

} // namespace Morvane::Template

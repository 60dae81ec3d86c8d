#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <memory>

namespace Engine::UI {
class Image;
}

namespace Morvane::Template {

class ITextureService;
class SpecData_UserProfile;

/// The title beside a nickname, drawn from the title item's sprite; no title, or the empty one, hides it.
class UI_ProfileTitleImage final : public Engine::Component {
    FIELDS(UI_ProfileTitleImage, _image)

public:
    void SetTitle(int titleIndex);
    void Hide();
    bool HasVisual() const noexcept { return _hasVisual; }

private:
    void EnsureInit();

    Engine::Ref<Engine::UI::Image> _image;
    std::shared_ptr<SpecData_UserProfile> _specProfile;
    Engine::Ref<ITextureService> _textureService;
    bool _initialized = false;
    bool _hasVisual = false;
};

} // namespace Morvane::Template

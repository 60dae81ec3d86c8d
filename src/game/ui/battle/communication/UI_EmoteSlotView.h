#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>

namespace Engine::UI {
class Button;
class Image;
} // namespace Engine::UI

namespace Morvane::Template {

/// One emoticon of the emote list; a click names its id.
class UI_EmoteSlotView final : public Engine::Component {
public:
    FIELDS(UI_EmoteSlotView, _button, _iconImage)

    Engine::Event<int32_t> OnClicked;

    void SetData(int32_t emoticonId, const std::string& sprite);

protected:
    void OnCreate() override;

private:
    void HandleClicked() { OnClicked.Raise(_emoticonId); }

    Engine::Ref<Engine::UI::Button> _button;
    Engine::Ref<Engine::UI::Image> _iconImage;
    int32_t _emoticonId = 0;
};

} // namespace Morvane::Template

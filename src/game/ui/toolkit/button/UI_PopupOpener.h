#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/ui/toolkit/EPopupType.h"

namespace Engine::UI {
class Button;
}

namespace Morvane::Template {

class PopupEventChannel;

/// Opens a popup type when the button on its node is clicked; with `closeIfOpened` a click on an open one closes it.
class UI_PopupOpener final : public Engine::Component {
public:
    FIELDS(UI_PopupOpener, _popupType, _closeIfOpened)

    /// Whether a live popup of the type is on screen.
    static bool IsPopupOpen(EPopupType type);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleClick();

    EPopupType _popupType = EPopupType::None;
    bool _closeIfOpened = false;
    Engine::Ref<Engine::UI::Button> _button;
    Engine::Ref<PopupEventChannel> _popupEventChannel;
};

} // namespace Morvane::Template

#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/core/patterns/Callback.h"
#include "game/ui/toolkit/EPopupType.h"

#include <utility>

namespace Engine::UI {
class Button;
}

namespace Morvane::Template {

class PopupBase;
class PopupEventChannel;

/// Opens a popup type when the button on its node is clicked; with `closeIfOpened` a click on an open one closes it.
/// A screen that has something to hand the popup sets a step that runs on it once it is open.
class UI_PopupOpener final : public Engine::Component {
public:
    FIELDS(UI_PopupOpener, _popupType, _closeIfOpened)

    /// Whether a live popup of the type is on screen.
    static bool IsPopupOpen(EPopupType type);

    /// Run on the popup each click opens, when it has opened; unset, the popup is asked for with no step.
    void SetOnOpened(Callback<void(Engine::Ref<PopupBase>)> onOpened) { _onOpened = std::move(onOpened); }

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
    Callback<void(Engine::Ref<PopupBase>)> _onOpened;
};

} // namespace Morvane::Template

#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace Engine::UI {
class Button;
}

namespace Morvane::Template {

class PopupBase;
class PopupEventChannel;
class UserDataManager;

/// The lobby's way to the stage info popup: a click on the button of its node opens `Popup_StageInfo` and shows the
/// stage of the difficulty the next battle is played on.
class UI_StageInfoOpener final : public Engine::Component {
    FIELDS(UI_StageInfoOpener)

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleClick();
    void HandlePopupOpened(Engine::Ref<PopupBase> popup);

    Engine::Ref<Engine::UI::Button> _button;
    Engine::Ref<PopupEventChannel> _popupEventChannel;
    Engine::Ref<UserDataManager> _userDataManager;
};

} // namespace Morvane::Template

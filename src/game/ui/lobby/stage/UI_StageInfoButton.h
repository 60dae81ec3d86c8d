#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace Morvane::Template {

class PopupBase;
class UserDataManager;

/// The lobby's button to the stage info popup: the popup opener beside it on its node opens `Popup_StageInfo`, and
/// this shows there the stage of the difficulty the next battle is played on.
class UI_StageInfoButton final : public Engine::Component {
    FIELDS(UI_StageInfoButton)

protected:
    void OnCreate() override;

private:
    void HandlePopupOpened(Engine::Ref<PopupBase> popup);

    Engine::Ref<UserDataManager> _userDataManager;
};

} // namespace Morvane::Template

#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/scene/Component.h"
#include "game/ui/lobby/pvp/PvpPopupOpener.h"

namespace Morvane::Template {

class CustomButton;
class PopupEventChannel;

/// Opens the PvP popup with the player's rank already fetched when the button on its node is clicked, behind the
/// PvP entry gate and the maintenance check; a click while the rank is on its way or the popup is open does nothing.
class UI_PvpPreloadOpener final : public Engine::Component {
public:
    FIELDS(UI_PvpPreloadOpener)

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleClick();
    Engine::Task<> OpenAsync();

    Engine::Ref<CustomButton> _button;
    Engine::Ref<PopupEventChannel> _popupEventChannel;
    Engine::Owned<PvpPopupOpener> _popupOpener = Engine::New<PvpPopupOpener>();
    bool _isOpening = false;
};

} // namespace Morvane::Template

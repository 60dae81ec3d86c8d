#pragma once

#include "engine/base/Task.h"
#include "game/ui/lobby/pvp/PvpPopupOpener.h"
#include "game/ui/toolkit/button/CustomButton.h"

namespace Morvane::Template {

/// A button that opens the PvP popup with the player's rank already fetched, behind the PvP entry gate.
class UI_PvpPreloadOpener final : public CustomButton {
    FIELDS(UI_PvpPreloadOpener)

public:
    void HandleClickButton() override;

private:
    Engine::Task<> OpenAsync();

    Engine::Owned<PvpPopupOpener> _popupOpener = Engine::New<PvpPopupOpener>();
    bool _isOpening = false;
};

} // namespace Morvane::Template

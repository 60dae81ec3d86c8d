#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/tables/enums/ECurrencyType.h"

#include <vector>

namespace Morvane::Template {

class IHudControl;

/// A lobby page. `Initialize` runs once, right after the page is first made; `Setup` at every showing, after it is
/// switched on and before the HUD is set. A page is switched off whenever another tab is chosen.
class UI_LobbyPage_Base : public Engine::Component {
    FIELDS(UI_LobbyPage_Base, _hudCurrencyArray, _hudVisibleProfile, _hudVisibleSettingMenu, _hudVisibleRankingEnabled)

public:
    virtual void Initialize() = 0;
    virtual void Setup() = 0;
    void InitializeHUD(IHudControl& hud) const;

protected:
    UI_LobbyPage_Base() = default;

    std::vector<ECurrencyType> _hudCurrencyArray { ECurrencyType::Energy, ECurrencyType::Gold, ECurrencyType::Gem };
    bool _hudVisibleProfile = true;
    bool _hudVisibleSettingMenu = true;
    bool _hudVisibleRankingEnabled = true;
};

} // namespace Morvane::Template

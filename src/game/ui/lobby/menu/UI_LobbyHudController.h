#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/ui/lobby/menu/IHudControl.h"

namespace Engine {
class Node;
}

namespace Morvane::Template {

class UI_CurrencyText;
class UI_LobbyHudEnergySlot;

/// The lobby's top bar: the currencies the shown page asks for (energy with its maximum and recharge timer), the
/// profile, the settings menu and the ranking.
class UI_LobbyHudController final : public Engine::Component, public IHudControl {
    FIELDS(UI_LobbyHudController, _currencyList, _energySlot, _profilePanel, _settingMenuPanel, _rankingPanel)

public:
    void UpdateCurrency(const std::vector<ECurrencyType>& currencies) override;
    void VisibleProfile(bool visible) override;
    void VisibleSettingMenu(bool visible) override;
    void VisibleRanking(bool visible) override;
    const Engine::Ref<UI_LobbyHudEnergySlot>& EnergySlot() const { return _energySlot; }

private:
    std::vector<Engine::Ref<UI_CurrencyText>> _currencyList;
    Engine::Ref<UI_LobbyHudEnergySlot> _energySlot;
    Engine::Ref<Engine::Node> _profilePanel;
    Engine::Ref<Engine::Node> _settingMenuPanel;
    Engine::Ref<Engine::Node> _rankingPanel;
};

} // namespace Morvane::Template

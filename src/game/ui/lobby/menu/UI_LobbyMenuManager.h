#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/ui/lobby/menu/ILobbyMenuService.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class StageEventChannel;
class UI_LobbyHudController;
class UI_LobbyPage_Base;
class UI_MenuTabButtonController;

/// The frame around the lobby's pages: the tab bar at the bottom, the HUD at the top, and one page at a time
/// between them. A page is made from its tab's template through the pool on first use and kept; one switch runs at
/// a time and requests during it are dropped.
class UI_LobbyMenuManager final : public Engine::Component, public ILobbyMenuService {
    FIELDS(UI_LobbyMenuManager, _pageContainer, _menuBar, _tabButtons, _hud, _defaultTabIndex)

public:
    Engine::Task<> Initialize(Engine::Ref<IPoolService> poolService) override;
    void SelectTab(int index) override;
    void UnlockTab(int index) override;

    void HandleTabButtonClicked(const Engine::Ref<UI_MenuTabButtonController>& tab);
    void HandleStageStart(const int32_t& difficulty);
    const Engine::Ref<UI_LobbyPage_Base>& CurrentPage() const { return _currentPage; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Task<> SelectAsync(Engine::Ref<UI_MenuTabButtonController> tab);
    Engine::Task<> SwitchPageAsync(Engine::Ref<UI_MenuTabButtonController> tab);

    Engine::Ref<Engine::Node> _pageContainer;
    Engine::Ref<Engine::Node> _menuBar;
    std::vector<Engine::Ref<UI_MenuTabButtonController>> _tabButtons;
    Engine::Ref<UI_LobbyHudController> _hud;
    int _defaultTabIndex = 0;

    Engine::Ref<IPoolService> _poolService;
    Engine::Ref<StageEventChannel> _stageEventChannel;
    Engine::Ref<UI_MenuTabButtonController> _currentSelectedTab;
    Engine::Ref<UI_LobbyPage_Base> _currentPage;
    bool _isSwitching = false;
    std::map<std::string, std::string> _pagePoolKeyCache;
};

} // namespace Morvane::Template

#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <vector>

namespace Morvane::Template {

class PopupEventChannel;
class UI_MenuBoardView;
class UI_MenuBountyController;
class UI_MenuBountyPvPController;
class UI_MenuHeroController;

/// Opens, switches and closes the board's menu container: one menu panel at a time, sliding open above the tabs.
/// Nothing is accepted while the container moves. A tap on the world outside the interface closes it.
class UI_MenuBoardController final : public Engine::Component {
public:
    FIELDS(UI_MenuBoardController, _view, _menuHeroController, _menuBountyController, _menuBountyPvPController)

    /// The opened menu index, or -1 when the board closes.
    Engine::Event<int> OnMenuStateChanged;
    Engine::Event<std::vector<int32_t>> OnRecipeFocusRequested;
    Engine::Event<std::vector<int32_t>> OnBookmarkRecipeChanged;

    Engine::Task<> Initialize();
    void SelectMenu(int32_t index);
    void OpenMenu(int32_t index);
    void SwitchMenu(int32_t index);
    void CloseMenu();
    void CloseMenuImmediate();
    void HandleWorldEmptyClicked();

    int32_t ActiveMenuIndex() const noexcept { return _activeMenuIndex; }
    bool IsAnimating() const noexcept { return _isAnimating; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleOpened();
    void HandleClosed();
    void HandleBountySummoned();
    void HandleHeroSummoned();
    void HandleHeroRecipeFocusRequested(const std::vector<int32_t>& spellIndices);
    void HandleHeroBookmarkRecipeChanged(const std::vector<int32_t>& spellIndices);

    Engine::Ref<UI_MenuBoardView> _view;
    Engine::Ref<UI_MenuHeroController> _menuHeroController;
    Engine::Ref<UI_MenuBountyController> _menuBountyController;
    Engine::Ref<UI_MenuBountyPvPController> _menuBountyPvPController; // the bounty menu of a duel
    Engine::Ref<PopupEventChannel> _popupEventChannel;
    int32_t _activeMenuIndex = -1;
    bool _isAnimating = false;
};

} // namespace Morvane::Template

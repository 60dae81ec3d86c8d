/*
 * Declares a component that holds references to the other battle UI parts and keeps just two lists
 * of its own. Those lists are separate so that ending a focus can bring the bookmarked recipe back
 * without asking for it again. The handlers are the targets of events raised by the tabs, the menu
 * board and the hero preview.
 */
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <vector>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class UI_HeroPreviewController;
class UI_MenuBoardController;
class UI_MenuTabButtonController;
class UI_SpellBoardController;

/// The lower half of the battle screen: starts the board in a fixed order, turns tab taps into menu selections,
/// swaps the header row while the upgrade menu is open, and routes recipe highlights to the spell board.
class UI_InGameBoardController final : public Engine::Component {
public:
    // Names the references to other parts; the two index lists stay out, as the event handlers
    // fill them while the battle runs.
    FIELDS(UI_InGameBoardController, _spellBoardController, _menuBoardController, _heroPreviewController,
        _defaultHeader, _speedButton, _missionPanel, _globalBuffHeader, _communicationPanel, _chanceHeader,
        _bountyButton, _heroButton, _upgradeButton, _miningButton)

    void HandleTabClicked(const Engine::Ref<UI_MenuTabButtonController>& tab);
    // The index counts in the order of Tabs(); a value that matches no tab leaves them all in the
    // normal state.
    void HandleMenuStateChanged(const int& activeIndex);
    void ToggleUpgradeHeader(bool isUpgradeActive);
    void HandleRecipeFocusRequested(const std::vector<int32_t>& spellIndices);
    void HandleBookmarkRecipeChanged(const std::vector<int32_t>& spellIndices);
    void RefreshRecipeFocus();

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    Engine::Task<> StartBoardAsync();
    std::vector<Engine::Ref<UI_MenuTabButtonController>> Tabs() const;

    Engine::Ref<UI_SpellBoardController> _spellBoardController;
    Engine::Ref<UI_MenuBoardController> _menuBoardController;
    Engine::Ref<UI_HeroPreviewController> _heroPreviewController;
    Engine::Ref<Engine::Node> _defaultHeader;
    Engine::Ref<Engine::Node> _speedButton;
    Engine::Ref<Engine::Node> _missionPanel;
    Engine::Ref<Engine::Node> _globalBuffHeader;
    Engine::Ref<Engine::Node> _communicationPanel;
    Engine::Ref<Engine::Node> _chanceHeader;
    Engine::Ref<UI_MenuTabButtonController> _bountyButton;
    Engine::Ref<UI_MenuTabButtonController> _heroButton;
    Engine::Ref<UI_MenuTabButtonController> _upgradeButton;
    Engine::Ref<UI_MenuTabButtonController> _miningButton;
    // Last focus request from either the menu board or the hero preview; a new one replaces it,
    // and an empty one ends it.
    std::vector<int32_t> _focusIndices;
    // Kept even while a focus hides it, so it can be shown again afterwards.
    std::vector<int32_t> _bookmarkIndices;
};

} // namespace Morvane::Template

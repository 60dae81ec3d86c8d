/*
 * Connects four tab buttons, the menu board, the hero preview, the spell board and the header row
 * of the battle screen. A tab tap is turned into an index and passed to the menu board, and the
 * tabs and headers change when the menu board reports its new state. Recipe highlights arrive as
 * lists of spell indices from the menu board and the hero preview, are stored here and reach the
 * spell board through one refresh. Subscriptions last from OnEnable to OnDisable, while the
 * one-time setup runs from OnStart.
 */
#include "game/ui/battle/UI_InGameBoardController.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/ui/battle/UI_HeroPreviewController.h"
#include "game/ui/battle/UI_InGameChanceHeaderController.h"
#include "game/ui/battle/UI_MenuBoardController.h"
#include "game/ui/battle/UI_SpellBoardController.h"
#include "game/ui/lobby/menu/UI_MenuTabButtonController.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_InGameBoardController);

namespace {

void Show(const Engine::Ref<Engine::Node>& node, bool shown)
{
    if (node)
        node->SetActive(shown);
}

} // namespace

// The order is the contract between tabs and menus: the position here is the index passed to
// SelectMenu and compared with the active index, so bounty is 0, hero 1, upgrade 2 and mining 3.
// Entries can be null, and callers check each one.
std::vector<Engine::Ref<UI_MenuTabButtonController>> UI_InGameBoardController::Tabs() const
{
    return { _bountyButton, _heroButton, _upgradeButton, _miningButton };
}

void UI_InGameBoardController::OnEnable()
{
    for (const auto& tab : Tabs())
        if (tab)
            tab->OnTabButtonClicked.Subscribe(this, &UI_InGameBoardController::HandleTabClicked);
    if (_menuBoardController) {
        _menuBoardController->OnMenuStateChanged.Subscribe(this, &UI_InGameBoardController::HandleMenuStateChanged);
        _menuBoardController->OnRecipeFocusRequested.Subscribe(
            this, &UI_InGameBoardController::HandleRecipeFocusRequested);
        _menuBoardController->OnBookmarkRecipeChanged.Subscribe(
            this, &UI_InGameBoardController::HandleBookmarkRecipeChanged);
    }
    if (_heroPreviewController)
        _heroPreviewController->OnRecipeFocusRequested.Subscribe(
            this, &UI_InGameBoardController::HandleRecipeFocusRequested);
}

// Mirrors OnEnable pair by pair; a subscription added there needs its counterpart here, or it
// outlives the disabled state.
void UI_InGameBoardController::OnDisable()
{
    for (const auto& tab : Tabs())
        if (tab)
            tab->OnTabButtonClicked.Unsubscribe(this, &UI_InGameBoardController::HandleTabClicked);
    if (_menuBoardController) {
        _menuBoardController->OnMenuStateChanged.Unsubscribe(this, &UI_InGameBoardController::HandleMenuStateChanged);
        _menuBoardController->OnRecipeFocusRequested.Unsubscribe(
            this, &UI_InGameBoardController::HandleRecipeFocusRequested);
        _menuBoardController->OnBookmarkRecipeChanged.Unsubscribe(
            this, &UI_InGameBoardController::HandleBookmarkRecipeChanged);
    }
    if (_heroPreviewController)
        _heroPreviewController->OnRecipeFocusRequested.Unsubscribe(
            this, &UI_InGameBoardController::HandleRecipeFocusRequested);
}

void UI_InGameBoardController::OnStart()
{
    StartBoardAsync().Forget();
}

Engine::Task<> UI_InGameBoardController::StartBoardAsync()
{
    // Tabs are set up and the chance header is hidden before the menu board initializes, so a
    // state change raised during that step meets prepared tabs and its choice of header is not
    // undone afterwards.
    for (const auto& tab : Tabs())
        if (tab)
            tab->Setup();
    Show(_chanceHeader, false);
    if (_chanceHeader)
        if (const auto chances = _chanceHeader->GetComponent<UI_InGameChanceHeaderController>())
            chances->Initialize();
    if (_menuBoardController)
        co_await _menuBoardController->Initialize();
}

// Tabs are matched by the object they refer to. If the third one is tapped, i is 2 and
// SelectMenu(2) is called; the tab's own look changes in HandleMenuStateChanged.
void UI_InGameBoardController::HandleTabClicked(const Engine::Ref<UI_MenuTabButtonController>& tab)
{
    if (!_menuBoardController)
        return;
    const auto tabs = Tabs();
    for (size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i] && tab && tabs[i].TryGet() == tab.TryGet())
            _menuBoardController->SelectMenu(static_cast<int32_t>(i));
}

void UI_InGameBoardController::HandleMenuStateChanged(const int& activeIndex)
{
    const auto tabs = Tabs();
    for (size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i])
            tabs[i]->SetState(static_cast<int>(i) == activeIndex ? EMenuTabState::Selected : EMenuTabState::Normal);
    // 2 is the position of _upgradeButton in Tabs(), so reordering that list means changing this
    // number too.
    ToggleUpgradeHeader(activeIndex == 2);
}

void UI_InGameBoardController::ToggleUpgradeHeader(bool isUpgradeActive)
{
    Show(_defaultHeader, !isUpgradeActive);
    Show(_speedButton, !isUpgradeActive);
    Show(_missionPanel, !isUpgradeActive);
    Show(_globalBuffHeader, !isUpgradeActive);
    Show(_communicationPanel, !isUpgradeActive);
    Show(_chanceHeader, isUpgradeActive);
}

void UI_InGameBoardController::HandleRecipeFocusRequested(const std::vector<int32_t>& spellIndices)
{
    _focusIndices = spellIndices;
    RefreshRecipeFocus();
}

void UI_InGameBoardController::HandleBookmarkRecipeChanged(const std::vector<int32_t>& spellIndices)
{
    _bookmarkIndices = spellIndices;
    RefreshRecipeFocus();
}

// A requested focus outranks the bookmark. With focus {4, 7} and bookmark {2}, the board shows {4,
// 7} with false; once an empty focus list arrives it falls back to {2} with true, and with both
// empty the highlight is cleared.
void UI_InGameBoardController::RefreshRecipeFocus()
{
    if (!_spellBoardController)
        return;
    if (!_focusIndices.empty())
        _spellBoardController->ShowRecipeFocus(_focusIndices, false);
    else if (!_bookmarkIndices.empty())
        _spellBoardController->ShowRecipeFocus(_bookmarkIndices, true);
    else
        _spellBoardController->ClearRecipeFocus();
}

} // namespace Morvane::Template

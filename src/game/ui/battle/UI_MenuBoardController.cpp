/*
 * Opens, switches and closes the panels of one shared menu board and tells listeners which is
 * active. Two fields hold the state: the active index, negative when closed, and a flag that
 * blocks menu selection while the board opens or closes. Taps go through SelectMenu, a click on
 * empty world closes with a tween, and a summoned hero or bounty closes at once. Recipe events of
 * the hero menu are passed on to the board's own listeners.
 */
#include "game/ui/battle/UI_MenuBoardController.h"

#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/ui/battle/UI_MenuBoardView.h"
#include "game/ui/battle/UI_MenuBountyController.h"
#include "game/ui/battle/UI_MenuBountyPvPController.h"
#include "game/ui/battle/UI_MenuHeroController.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_MenuBoardController);

Engine::Task<> UI_MenuBoardController::Initialize()
{
    _activeMenuIndex = -1;
    _isAnimating = false;
    _popupEventChannel = EventHub::Instance()->GetEvent<PopupEventChannel>();
    if (_popupEventChannel) {
        // Removed first, so that a second start never subscribes twice.
        _popupEventChannel->OnWorldEmptyClicked.Unsubscribe(this, &UI_MenuBoardController::HandleWorldEmptyClicked);
        _popupEventChannel->OnWorldEmptyClicked.Subscribe(this, &UI_MenuBoardController::HandleWorldEmptyClicked);
    }
    if (_view) {
        _view->HideAllMenuPanels();
        _view->SetHeightImmediate(0);
    }
    // The board is already reset and hidden before this wait, so it does not show an old state
    // while the hero menu loads.
    if (_menuHeroController)
        co_await _menuHeroController->Initialize();
    // The other menus of the panels start themselves; the board only waits a frame for them.
    co_await Engine::NextFrame(DestroyToken());
}

void UI_MenuBoardController::OnEnable()
{
    if (_menuHeroController) {
        _menuHeroController->OnRecipeFocusRequested.Subscribe(
            this, &UI_MenuBoardController::HandleHeroRecipeFocusRequested);
        _menuHeroController->OnBookmarkRecipeChanged.Subscribe(
            this, &UI_MenuBoardController::HandleHeroBookmarkRecipeChanged);
        _menuHeroController->OnHeroSummoned.Subscribe(this, &UI_MenuBoardController::HandleHeroSummoned);
    }
    if (_menuBountyController)
        _menuBountyController->OnBountySummoned.Subscribe(this, &UI_MenuBoardController::HandleBountySummoned);
    if (_menuBountyPvPController)
        _menuBountyPvPController->OnBountySummoned.Subscribe(this, &UI_MenuBoardController::HandleBountySummoned);
    // The channel is fetched in Initialize, so an enable before that skips this block and
    // Initialize subscribes instead. On a later enable the channel is known and is subscribed
    // here.
    if (_popupEventChannel) {
        _popupEventChannel->OnWorldEmptyClicked.Unsubscribe(this, &UI_MenuBoardController::HandleWorldEmptyClicked);
        _popupEventChannel->OnWorldEmptyClicked.Subscribe(this, &UI_MenuBoardController::HandleWorldEmptyClicked);
    }
}

void UI_MenuBoardController::OnDisable()
{
    if (_menuHeroController) {
        _menuHeroController->OnRecipeFocusRequested.Unsubscribe(
            this, &UI_MenuBoardController::HandleHeroRecipeFocusRequested);
        _menuHeroController->OnBookmarkRecipeChanged.Unsubscribe(
            this, &UI_MenuBoardController::HandleHeroBookmarkRecipeChanged);
        _menuHeroController->OnHeroSummoned.Unsubscribe(this, &UI_MenuBoardController::HandleHeroSummoned);
    }
    if (_menuBountyController)
        _menuBountyController->OnBountySummoned.Unsubscribe(this, &UI_MenuBoardController::HandleBountySummoned);
    if (_menuBountyPvPController)
        _menuBountyPvPController->OnBountySummoned.Unsubscribe(this, &UI_MenuBoardController::HandleBountySummoned);
    if (_popupEventChannel)
        _popupEventChannel->OnWorldEmptyClicked.Unsubscribe(this, &UI_MenuBoardController::HandleWorldEmptyClicked);
}

// From closed, selecting 2 opens it, selecting 1 then switches, and selecting 1 again closes the
// board. Selections made during a tween are dropped, not queued.
void UI_MenuBoardController::SelectMenu(int32_t index)
{
    if (_isAnimating)
        return;
    if (index == _activeMenuIndex)
        CloseMenu();
    else if (_activeMenuIndex < 0)
        OpenMenu(index);
    else
        SwitchMenu(index);
}

void UI_MenuBoardController::OpenMenu(int32_t index)
{
    // Index and flag are set before the event goes out, so a listener that calls SelectMenu in
    // response is ignored instead of starting a second change.
    _activeMenuIndex = index;
    _isAnimating = true;
    OnMenuStateChanged.Raise(index);
    if (!_view) {
        // No tween will call HandleOpened without a view, so the flag is cleared here; left set,
        // it would block every later selection.
        _isAnimating = false;
        return;
    }
    _view->ShowMenuPanel(index);
    _view->TweenOpen(Callback<void()>(this, &UI_MenuBoardController::HandleOpened));
}

void UI_MenuBoardController::HandleOpened()
{
    _isAnimating = false;
}

// The board is already open, so only the panel changes: there is no tween, and the flag stays
// clear.
void UI_MenuBoardController::SwitchMenu(int32_t index)
{
    _activeMenuIndex = index;
    OnMenuStateChanged.Raise(index);
    if (_view)
        _view->ShowMenuPanel(index);
}

void UI_MenuBoardController::CloseMenu()
{
    _isAnimating = true;
    // Listeners hear -1 as the close begins, while the active index keeps its value until
    // HandleClosed.
    OnMenuStateChanged.Raise(-1);
    if (!_view) {
        HandleClosed();
        return;
    }
    _view->TweenClose(Callback<void()>(this, &UI_MenuBoardController::HandleClosed));
}

// Panels are hidden only after the closing tween, so their content stays in sight while the board
// shrinks.
void UI_MenuBoardController::HandleClosed()
{
    if (_view)
        _view->HideAllMenuPanels();
    _isAnimating = false;
    _activeMenuIndex = -1;
}

// Unlike CloseMenu this also works in the middle of a tween, as it does not look at the flag. With
// no active menu it returns without raising an event.
void UI_MenuBoardController::CloseMenuImmediate()
{
    if (_activeMenuIndex < 0)
        return;
    if (_view) {
        _view->HideAllMenuPanels();
        _view->SetHeightImmediate(0);
    }
    _isAnimating = false;
    _activeMenuIndex = -1;
    // Raised last, when the state is already closed, so a listener may select a menu again from
    // its handler.
    OnMenuStateChanged.Raise(-1);
}

void UI_MenuBoardController::HandleBountySummoned()
{
    CloseMenuImmediate();
}

void UI_MenuBoardController::HandleHeroSummoned()
{
    CloseMenuImmediate();
}

void UI_MenuBoardController::HandleHeroRecipeFocusRequested(const std::vector<int32_t>& spellIndices)
{
    OnRecipeFocusRequested.Raise(spellIndices);
}

void UI_MenuBoardController::HandleHeroBookmarkRecipeChanged(const std::vector<int32_t>& spellIndices)
{
    OnBookmarkRecipeChanged.Raise(spellIndices);
}

void UI_MenuBoardController::HandleWorldEmptyClicked()
{
    // The flag is tested here because CloseMenu does not check it, and a second click during the
    // tween would start another close.
    if (_activeMenuIndex >= 0 && !_isAnimating)
        CloseMenu();
}

} // namespace Morvane::Template

/*
 * Links one slot's view to the select popup: view clicks become slot events, and the popup's calls
 * for title, frame and lock go down to the view. Without a view the slot still keeps its
 * difficulty and lock state.
 */
#include "game/ui/lobby/difficulty/UI_DifficultySelectSlot.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/ui/lobby/difficulty/UI_DifficultySelectSlotView.h"
#include "game/ui/lobby/main/UI_LobbyDifficultyController.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_DifficultySelectSlot);

void UI_DifficultySelectSlot::OnEnable()
{
    // The same view is subscribed here and unsubscribed in OnDisable, so a disabled slot forwards
    // no clicks.
    if (!_view)
        return;
    _view->OnSlotClick.Subscribe(this, &UI_DifficultySelectSlot::HandleSlotClick);
    _view->OnInfoClick.Subscribe(this, &UI_DifficultySelectSlot::HandleInfoClick);
}

void UI_DifficultySelectSlot::OnDisable()
{
    if (!_view)
        return;
    _view->OnSlotClick.Unsubscribe(this, &UI_DifficultySelectSlot::HandleSlotClick);
    _view->OnInfoClick.Unsubscribe(this, &UI_DifficultySelectSlot::HandleInfoClick);
}

std::string UI_DifficultySelectSlot::GetTitleKey(EDifficultyLevel difficulty)
{
    // One table of titles serves the lobby's label and these slots.
    return UI_LobbyDifficultyController::GetTitleKey(difficulty);
}

void UI_DifficultySelectSlot::Setup()
{
    if (_view)
        _view->UpdateTitle(GetTitleKey(_difficulty));
}

void UI_DifficultySelectSlot::UpdateSelected(bool selected)
{
    if (_view)
        _view->UpdateSelected(selected);
}

void UI_DifficultySelectSlot::SetLocked(bool isLocked)
{
    // Stored even without a view, because the popup's select handler asks IsLocked and not the
    // cover.
    _isLocked = isLocked;
    if (_view)
        _view->UpdateLocked(isLocked);
}

} // namespace Morvane::Template

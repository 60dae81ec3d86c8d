/*
 * Turns the clicks of a tile's two buttons into the view's own events and switches its title,
 * frame and cover on request. It keeps no state, so what it shows is whatever was set last.
 */
#include "game/ui/lobby/difficulty/UI_DifficultySelectSlotView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "game/core/localize/LocalizedText.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_DifficultySelectSlotView);

// OnDisable undoes these subscriptions one for one; both skip a button that is not set.
void UI_DifficultySelectSlotView::OnEnable()
{
    if (_slotButton)
        _slotButton->Clicked().Subscribe(this, &UI_DifficultySelectSlotView::HandleSlotClick);
    if (_infoButton)
        _infoButton->Clicked().Subscribe(this, &UI_DifficultySelectSlotView::HandleInfoClick);
}

void UI_DifficultySelectSlotView::OnDisable()
{
    if (_slotButton)
        _slotButton->Clicked().Unsubscribe(this, &UI_DifficultySelectSlotView::HandleSlotClick);
    if (_infoButton)
        _infoButton->Clicked().Unsubscribe(this, &UI_DifficultySelectSlotView::HandleInfoClick);
}

void UI_DifficultySelectSlotView::UpdateTitle(const std::string& titleKey)
{
    if (_titleText)
        _titleText->SetKey(titleKey);
}

void UI_DifficultySelectSlotView::UpdateSelected(bool isSelected)
{
    if (_selectedFrame)
        _selectedFrame->SetActive(isSelected);
}

void UI_DifficultySelectSlotView::UpdateLocked(bool isLocked)
{
    // Only the cover changes here: the button's subscription stays, and the lock flag lives in the
    // slot.
    if (_lockedCover)
        _lockedCover->SetActive(isLocked);
}

} // namespace Morvane::Template
